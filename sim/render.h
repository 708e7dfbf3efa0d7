#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/trace.h"

namespace sim
{

// A native call as read back from a trace: the init, its pushes and its call.
struct NativeCallRecord
{
    std::uint64_t timeMs;
    std::uint64_t hash;
    std::vector<hostOp::NativePush> pushes;
    std::uint64_t result;
};

// One argument as the native's signature reads it: a string as text, a float as a number, a
// weapon by name; a slot whose upper bytes are not clean shows as its raw 64 bits.
std::string describeArgument(const NativeCallRecord& call, std::size_t index);

// "NAME(arg, ...)": arguments decoded by the native's signature, with " -> answer" where the game
// answers. Decoding is exact: a slot whose upper bytes are not clean shows as its raw 64 bits.
std::string describeCall(const NativeCallRecord& call);

// A host operation as a person reads it: a native call folded from its init, pushes and call;
// any other single operation; or a breach of the host's calling protocol.
struct Operation
{
    std::uint64_t timeMs;
    const HostEvent* event;               // the single operation, or the call's nativeCall
    std::optional<NativeCallRecord> call; // for a native call
    std::string breach;                   // for a breach
};

std::vector<Operation> foldOperations(const std::vector<HostEvent>& events);

// Empty when the plug-in behaved; otherwise why the run ended, if the plug-in ended it, and how
// many operations are breaches.
std::string misbehaviour(const std::vector<HostEvent>& events);

struct RenderedLine
{
    std::uint64_t timeMs;
    std::string text;
};

// One line per host operation, native calls folded into one line each, and a line starting with
// "!!" wherever the plug-in broke the host's calling protocol or the run ended in failure.
std::vector<RenderedLine> renderOperations(const std::vector<HostEvent>& events);
std::vector<std::string> renderCalls(const std::vector<HostEvent>& events);

} // namespace sim

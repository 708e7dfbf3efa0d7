#pragma once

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
    std::vector<HostEvent> pushes;
    std::uint64_t result;
};

// "NAME(arg, ...)": arguments decoded by the native's signature, with " -> answer" where the game
// answers. Decoding is exact: a slot whose upper bytes are not clean shows as its raw 64 bits.
std::string describeCall(const NativeCallRecord& call);

// One line per host operation, native calls folded into one line each, and a line starting with
// "!!" wherever the plug-in broke the host's calling protocol or the run ended in failure.
std::vector<std::string> renderCalls(const std::vector<HostEvent>& events);

} // namespace sim

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/runModel.h"

namespace sim
{

// One argument as the native's signature reads it: a string as text, a float as a number, a
// weapon by name; a slot whose upper bytes are not clean shows as its raw 64 bits.
std::string describeArgument(const NativeCallRecord& call, std::size_t index);

// A weapon's slot as a person reads it: its code name, or its hash when the game has no such
// weapon; the raw 64 bits when the upper ones are not clean.
std::string describeWeapon(std::uint64_t slot);

// "NAME(arg, ...)": arguments decoded by the native's signature, with " -> answer" where the game
// answers. Decoding is exact: a slot whose upper bytes are not clean shows as its raw 64 bits.
std::string describeCall(const NativeCallRecord& call);

// Empty when the plug-in behaved; otherwise why the run ended, if the plug-in ended it, and how
// many operations are breaches.
std::string misbehaviour(const RunModel& run);

struct RenderedLine
{
    std::uint64_t timeMs;
    std::string text;
    bool loadStep = false; // made while the plug-in loaded: a settings read, the registration
    bool frameEnd = false; // the wait for the next frame that ends a main-loop iteration
};

// One line per host operation, native calls folded into one line each, and a line starting with
// "!!" wherever the plug-in broke the host's calling protocol or the run ended in failure.
std::vector<RenderedLine> renderOperations(const RunModel& run);
// The lines alone, of a trace read back.
std::vector<std::string> renderCalls(const std::vector<HostEvent>& events);

} // namespace sim

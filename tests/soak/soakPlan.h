#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/soak/behaviourModel.h"

namespace soak
{

// One soak run's plan: what the settings file says, the game's seed, how long it runs, and the
// command that runs it again.
struct RunPlan
{
    Settings settings;
    std::uint64_t gameSeed;
    std::uint64_t iterations;
    std::string replay;
};

// The plan of run RUN of the soak with seed SEED, from a soak program's arguments SEED RUN
// ITERATIONS REPLAY: every fourth run in mode 1, 2, 3 and an inactive one, the key and the weapon
// (with and without bit 31) at random. False, with a message on stderr, when they are not that.
bool planFromArguments(const std::vector<std::string>& arguments, const char* program,
                       RunPlan& plan);

} // namespace soak

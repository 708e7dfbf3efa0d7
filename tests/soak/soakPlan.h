#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/soak/behaviourModel.h"

namespace soak
{

// What the run's settings file holds: all three settings, or not one of them, or a section
// without its settings, or no file at all; what it leaves out takes its default.
struct SettingsFile
{
    bool exists = true;
    std::array<bool, 3> holds = {true, true, true}; // mode, key, weapon, in the plug-in's order
};

// One soak run's plan: the settings the plug-in must end up with, the file that gives them, the
// game's seed, how long it runs, and the command that runs it again.
struct RunPlan
{
    Settings settings;
    SettingsFile file;
    std::uint64_t gameSeed;
    std::uint64_t iterations;
    std::string replay;
};

// The plan of run RUN of the soak with seed SEED, from a soak program's arguments SEED RUN
// ITERATIONS REPLAY: every fourth run in mode 1, 2, 3 and an inactive one, the key and the weapon
// (with and without bit 31) at random; now and then a setting, a section or the whole file left
// out, so that the default applies. False, with a message on stderr, when they are not that.
bool planFromArguments(const std::vector<std::string>& arguments, const char* program,
                       RunPlan& plan);

} // namespace soak

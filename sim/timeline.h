#pragma once

#include <string>
#include <vector>

#include "sim/runModel.h"
#include "sim/runStory.h"

namespace sim
{

// The operations with their virtual times, each run of identical main-loop iterations folded
// into its first.
std::string renderTimeline(const RunModel& run);

// What the player would have seen, in words: the hotkey, animations, the weapon in hand, the
// drawn state and when weapon select was disabled.
std::string renderSummary(const RunStory& story);

} // namespace sim

#pragma once

#include <string>
#include <vector>

#include "sim/trace.h"

namespace sim
{

// The operations with their virtual times, each run of identical main-loop iterations folded
// into its first.
std::string renderTimeline(const std::vector<HostEvent>& events);

// What the player would have seen: the hotkey, animations, the weapon in hand, the drawn state
// and when weapon select was disabled.
std::string renderSummary(const std::vector<HostEvent>& events);

} // namespace sim

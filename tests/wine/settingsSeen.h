#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/trace.h"

// What the DLL showed of its three settings in one iteration with the hotkey it polls held down:
// the mode by the clip it played, the key it polled, and the weapon slot it asked about, as
// "mode 2, key 75, weapon 0x000000001B06D571".
std::string settingsSeen(const std::vector<sim::HostEvent>& events);

// A scenario of one iteration that holds the default key and, where it is a key code, key.
std::string scenarioHolding(const std::optional<std::int64_t>& key);

#pragma once

#include <string>
#include <vector>

#include "sim/scenario.h"
#include "sim/trace.h"

namespace sim
{

struct NativeRun
{
    std::vector<HostEvent> events;
    std::string failure; // empty when the plug-in behaved and the run ended as the scenario said
};

// Loads the native build of the plug-in in a child process, as the platform's loader would
// (static initialisation, then the attach notification, then any further notifications), runs
// the script it registered until the scenario's limit, and returns what it did.
NativeRun runNatively(const std::string& pluginPath, const Scenario& scenario,
                      const std::vector<unsigned>& laterNotifications = {});

} // namespace sim

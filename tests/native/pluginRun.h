#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/linux/nativeRunner.h"
#include "sim/render.h"
#include "sim/scenario.h"
#include "tests/common/expectedTrace.h"

// Runs the native build of the plug-in on a scenario written inline, with this Quendril.ini in
// the game folder (none: no file), and returns its host operations one line per call.
struct PluginRun
{
    std::vector<sim::HostEvent> events;
    std::vector<std::string> lines;
};

inline PluginRun runPlugin(const std::string& scenarioText,
                           const std::optional<std::string>& settingsFile = std::nullopt,
                           const std::vector<unsigned>& laterNotifications = {})
{
    sim::Scenario scenario = sim::parseScenario(scenarioText, "inline scenario");
    scenario.settingsFile = settingsFile;
    sim::NativeRun run = sim::runNatively(QUENDRIL_NATIVE_PLUGIN, scenario, laterNotifications);
    EXPECT_EQ(run.failure, "");
    return {run.events, sim::renderCalls(run.events)};
}

inline std::vector<std::string> scriptLines(const PluginRun& run)
{
    return expected::scriptLines(run.lines);
}

inline std::string mode(std::int32_t animation)
{
    return "[Settings]\r\nAnimation=" + std::to_string(animation) + "\r\n";
}

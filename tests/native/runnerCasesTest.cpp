// The cases that every runtime of the plug-in runs alike, here on the native build in the
// simulated host (tests/wine/runnerCasesTest.cpp: under Wine and on the emulator).
#include <gtest/gtest.h>

#include "sim/linux/nativeRunner.h"
#include "sim/render.h"
#include "tests/common/runnerCases.h"

namespace
{

class Native : public testing::TestWithParam<RunnerCase>
{
};

TEST_P(Native, RunsAsEveryRuntimeMust)
{
    const RunnerCase& c = GetParam();
    sim::Scenario scenario = sim::parseScenario(c.scenario, c.name);
    scenario.settingsFile = c.ini;
    const sim::NativeRun run = sim::runNatively(
        c.misbehaving ? QUENDRIL_MISBEHAVING_PLUGIN : QUENDRIL_NATIVE_PLUGIN, scenario);
    if (c.misbehaving)
    {
        EXPECT_NE(run.failure.find(c.failure), std::string::npos) << run.failure;
        return;
    }
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(comparedLines(c, sim::renderCalls(run.events)), c.lines);
}

std::string caseName(const testing::TestParamInfo<RunnerCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(RunnerCases, Native, testing::ValuesIn(runnerCases()), caseName);

} // namespace

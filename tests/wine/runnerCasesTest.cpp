// The cases that every runtime of the plug-in runs alike, here with the shipped DLL: in the
// simulated game under Wine, and on the emulated processor (tests/native/runnerCasesTest.cpp: the
// native build).
#include <gtest/gtest.h>

#include "sim/render.h"
#include "tests/common/runnerCases.h"
#include "tests/wine/wineRun.h"

namespace
{

class UnderWine : public testing::TestWithParam<RunnerCase>
{
};

TEST_P(UnderWine, RunsAsEveryRuntimeMust)
{
    const RunnerCase& c = GetParam();
    WineCase run{"Wine." + c.name, c.scenario, c.ini};
    if (c.misbehaving)
    {
        run.plugin = "misbehaving-plugin.asi";
        // Only the ending counts.
        run.json = false;
    }
    const WineRun result = runUnderWine(run);
    if (c.misbehaving)
    {
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.failure), std::string::npos) << result.err;
        return;
    }
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(comparedLines(c, result.lines), c.lines);
}

class Emulated : public testing::TestWithParam<RunnerCase>
{
};

TEST_P(Emulated, RunsAsEveryRuntimeMust)
{
    const RunnerCase& c = GetParam();
    const EmulatedRun run = runEmulated("Emulated." + c.name, c.scenario, c.ini);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(comparedLines(c, sim::renderCalls(run.events)), c.lines);
}

std::string caseName(const testing::TestParamInfo<RunnerCase>& info)
{
    return info.param.name;
}

// The emulator runs DLLs built as the shipped one is, without the C run-time that the
// misbehaving plug-in links.
std::vector<RunnerCase> shippedDllCases()
{
    std::vector<RunnerCase> cases;
    for (const RunnerCase& c : runnerCases())
    {
        if (!c.misbehaving)
        {
            cases.push_back(c);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RunnerCases, UnderWine, testing::ValuesIn(runnerCases()), caseName);
INSTANTIATE_TEST_SUITE_P(RunnerCases, Emulated, testing::ValuesIn(shippedDllCases()), caseName);

} // namespace

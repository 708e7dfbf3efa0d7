// The shipped Quendril.asi, loaded by the simulated game under Wine as the game would load it.
#include <gtest/gtest.h>

#include "tests/common/expectedTrace.h"
#include "tests/wine/wineRun.h"

using namespace expected;

namespace
{

WineRun run(const std::string& scenario)
{
    WineRun result = runUnderWine({currentTestName(), scenario});
    EXPECT_EQ(result.status, 0) << result.err;
    return result;
}

} // namespace

// What the run must show on every runtime is in tests/common/runnerCases.cpp; here, what is the
// simulated game's own under Wine.
TEST(EndToEnd, TheTraceBeginsWithTheLoad)
{
    const WineRun result = run("run 2 iterations");
    // Although the plug-in reads its settings and registers while it loads.
    ASSERT_GE(result.events.size(), 5u);
    EXPECT_TRUE(result.events.front().as<sim::hostOp::Load>());
    EXPECT_TRUE(result.events[4].as<sim::hostOp::Register>());
    EXPECT_TRUE(result.events.back().as<sim::hostOp::End>());
}

TEST(EndToEnd, ShippedScenariosShowWhatEachModeDoes)
{
    struct Shipped
    {
        const char* scenario;
        std::optional<std::string> ini;
        std::vector<const char*> shown;
    };
    const std::vector<Shipped> cases = {
        {"default.scenario",
         std::nullopt,
         {"     512  TASK_PLAY_ANIM(45, \"reaction@intimidation@1h\", \"intro\", 2.0, -2.0, 2500, "
          "0, 0.0, 0, 0, 0)\n",
          "    3044  ... the same iteration 60 more times, up to 3988 ms\n",
          "    4004  animation \"outro\" of \"reaction@intimidation@1h\" for 2500 ms\n",
          "    3012  holstered -> drawn: weapon select disabled\n",
          "Weapon select was disabled from:\n          3012 to 7004 ms\n"}},
        {"quick-draw.scenario",
         sourceFile("scenarios/quick-draw.ini"),
         {"     512  animation \"0\" of \"combat@reaction_aim@pistol\" for 485 ms\n",
          "    1012  weapon in hand: WEAPON_PISTOL\n", "    3504  IS_PED_ARMED(45, 4) -> 1\n",
          "Weapon select was never disabled.\n"}},
    };
    for (const Shipped& shipped : cases)
    {
        const WineRun result = runUnderWine(
            {currentTestName() + "." + shipped.scenario,
             sourceFile(std::string("scenarios/") + shipped.scenario), shipped.ini, false});
        ASSERT_EQ(result.status, 0) << result.err;
        for (const char* shown : shipped.shown)
        {
            EXPECT_NE(result.out.find(shown), std::string::npos) << shown << "\nin\n" << result.out;
        }
    }
}

TEST(EndToEnd, BadInputEndsWithAClearMessageAndStatusTwo)
{
    struct BadCase
    {
        std::string scenario;
        bool withPlugin;
        std::string message;
    };
    const std::vector<BadCase> cases = {
        {"run 10 ms\nat 5 key 73 pressed\n", true,
         "case.scenario:2: expected a key state, found 'pressed'"},
        {"at 5 IS_PED_FLYING = 1\n", true, "case.scenario:1: unknown native 'IS_PED_FLYING'"},
        {"run 10 ms\n", false, "Quendril.asi: no such file"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        WineCase c{currentTestName() + std::to_string(i), cases[i].scenario};
        c.plugin = cases[i].withPlugin ? "Quendril.asi" : "";
        const WineRun result = runUnderWine(c);
        EXPECT_EQ(result.status, 2) << cases[i].message;
        EXPECT_NE(result.err.find(cases[i].message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST(EndToEnd, MisbehavingPluginEndsTheRunWithAMessageAndStatusOne)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "the script returned"},
        {2, "1 line(s) of the timeline are marked !!"},
        {3, "the script made 100000 host operations without a scriptWait"},
        {4, "the plug-in crashed: exception 0xC0000005"},
        {5, "registered no script"},
    };
    for (const auto& [behaviour, message] : cases)
    {
        WineCase c{currentTestName() + std::to_string(behaviour), "run 10 ms\n",
                   "[Probe]\r\nBehaviour=" + std::to_string(behaviour) + "\r\n"};
        c.plugin = "misbehaving-plugin.asi";
        // Only the ending counts: the trace of a script that never waits is 100,000 lines long.
        c.json = false;
        const WineRun result = runUnderWine(c);
        EXPECT_EQ(result.status, 1) << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    }
}

// Each block of JSON lines that the README shows is a stretch of the default run's trace, byte
// for byte: a change to the trace's format or to what the plug-in does shows up there.
TEST(EndToEnd, TheReadmesJsonLinesAreTheDefaultRunsOwn)
{
    WineCase c{currentTestName(), sourceFile("scenarios/default.scenario")};
    const WineRun run = runUnderWine(c);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string readme = sourceFile("README.md");
    const std::string fence = "```\n{\"t\":";
    int blocks = 0;
    for (std::size_t at = readme.find(fence); at != std::string::npos;
         at = readme.find(fence, at + 1))
    {
        const std::size_t start = at + 4;
        const std::string block = readme.substr(start, readme.find("```", start) - start);
        EXPECT_NE(("\n" + run.out).find("\n" + block), std::string::npos) << block;
        ++blocks;
    }
    EXPECT_EQ(blocks, 2);
}

// The simulated host's own pieces: the scripted game, traces and their rendering.
#include <gtest/gtest.h>

#include "sim/game.h"
#include "sim/linux/nativeRunner.h"
#include "sim/nativeTable.h"
#include "sim/render.h"
#include "sim/scenario.h"
#include "sim/trace.h"

using namespace sim;

TEST(Game, AnswersFollowTheScenarioOverTimeAndCalls)
{
    const Scenario scenario = parseScenario("at 200 PLAYER_PED_ID = 7 8\n"
                                            "at 100 IS_PED_ARMED = 1\n"
                                            "at 150 IS_PED_ARMED 6 = 2\n"
                                            "at 100 key 73 down\nat 300 key 73 0x0001\n",
                                            "s");
    Game game(scenario);
    const NativeInfo& ped = *findNative("PLAYER_PED_ID");
    const NativeInfo& armed = *findNative("IS_PED_ARMED");
    EXPECT_EQ(game.answer(ped, {}), 45);
    EXPECT_EQ(game.answer(armed, {45, 6}), 0);
    EXPECT_EQ(game.keyState(73), 0);
    game.advanceTo(160);
    EXPECT_EQ(game.answer(armed, {45, 4}), 1);
    EXPECT_EQ(game.answer(armed, {45, 6}), 2);
    EXPECT_EQ(game.keyState(73), static_cast<std::int16_t>(0x8000));
    EXPECT_EQ(game.keyState(75), 0);
    game.advanceTo(300);
    EXPECT_EQ(game.answer(ped, {}), 7);
    EXPECT_EQ(game.answer(ped, {}), 8);
    EXPECT_EQ(game.answer(ped, {}), 8);
    EXPECT_EQ(game.keyState(73), 1);
}

TEST(Trace, JsonLinesRoundTrip)
{
    const std::vector<HostEvent> events = {
        {Op::Load, 0, 0x7F0000001000},
        {Op::ProfileRead, 0, 4294967295u, 73, "Keys", "Equip\"Strap", "./Quendril.ini"},
        {Op::Register, 0, 0x7F0000001000},
        {Op::Notify, 0, 1, 2},
        {Op::NativeInit, 16, 0xEA47FE3719165B94},
        {Op::NativePush, 16, 0x0000555500001234, 0, "reaction@intimidation@1h"},
        {Op::NativeCall, 16, 0xFFFFFFFF00000001},
        {Op::KeyPoll, 16, 0x8001, 73},
        {Op::Wait, 16, 1500},
        {Op::End, 1516, 0, 1, "the script returned"},
    };
    std::string text;
    for (const HostEvent& event : events)
    {
        text += toJson(event) + "\n";
    }
    const std::vector<HostEvent> back = parseTrace(text, "t");
    ASSERT_EQ(back.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(toJson(back[i]), toJson(events[i]));
    }
    EXPECT_THROW(parseTrace("{\"t\":0,\"op\":\"teleport\"}", "t"), TraceError);
    EXPECT_THROW(parseTrace("{\"t\":0,\"op\":\"scriptWait\"", "t"), TraceError);
}

TEST(Render, ArgumentsDecodeExactlyAndProtocolBreachesShow)
{
    static const char dict[] = "combat@reaction_aim@pistol";
    const std::vector<HostEvent> events = {
        {Op::NativeInit, 0, 0xADF692B254977C0C},
        {Op::NativePush, 0, 0x00000000FFFFFFFB},
        {Op::NativePush, 0, 0xFFFFFFFFA2719263},
        {Op::NativePush, 0, 1},
        {Op::NativeCall, 0, 0},
        {Op::NativeInit, 0, 0xEA47FE3719165B94},
        {Op::NativePush, 0, 45},
        {Op::NativePush, 0, reinterpret_cast<std::uint64_t>(dict), 0, dict},
        {Op::NativePush, 0, reinterpret_cast<std::uint64_t>(dict), 0, ""},
        {Op::NativePush, 0, 0x80000000},
        {Op::NativePush, 0, 0x3FC00000},
        {Op::Wait, 0, 0},
        {Op::NativeCall, 0, 0},
        {Op::NativePush, 0, 3},
        {Op::NativeInit, 0, 0x1234},
        {Op::NativeCall, 0, 0x5},
    };
    EXPECT_EQ(renderCalls(events),
              (std::vector<std::string>{
                  "SET_CURRENT_PED_WEAPON(-5, 0xFFFFFFFFA2719263, 1)",
                  "!! scriptWait inside a native call",
                  "scriptWait(0)",
                  "TASK_PLAY_ANIM(45, \"combat@reaction_aim@pistol\", \"\", -0.0, 1.5) !! 5 "
                  "arguments, the native takes 11",
                  "!! nativePush64(0x0000000000000003) outside a native call",
                  "0x0000000000001234() -> 5",
              }));
}

// Whatever the plug-in does, a run ends within its caps: a script that only waits a millisecond
// never finishes an iteration, and the run's game time is capped by its run line.
TEST(NativeRunner, AScriptThatNeverLetsAFramePassEndsAtTheCap)
{
    sim::Scenario scenario = sim::parseScenario("run 3 iterations\n", "inline scenario");
    scenario.profileAnswers = {{{"Probe", "Behaviour"}, 6}};
    const sim::NativeRun run = sim::runNatively(QUENDRIL_MISBEHAVING_PLUGIN, scenario);
    EXPECT_NE(
        run.failure.find("the run passed 12064 ms of game time, the cap for run 3 iterations"),
        std::string::npos)
        << run.failure;
}

// The simulated host's own pieces: the scripted game, traces and their rendering.
#include <gtest/gtest.h>

#include "sim/game.h"
#include "sim/linux/nativeRunner.h"
#include "sim/nativeTable.h"
#include "sim/render.h"
#include "sim/scenario.h"
#include "sim/trace.h"

using namespace sim;

// The scenario's lines stand out of time order, and each takes effect only once advanceTo reaches
// its time. Until then the game gives its own answers: 45 for the ped, 0 for the armed check and 0
// for the key.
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
    // From 150 on both IS_PED_ARMED entries are in force. The one with the argument 6 answers the
    // call {45, 6}, and {45, 4} falls back to the plain entry of time 100.
    EXPECT_EQ(game.answer(armed, {45, 4}), 1);
    EXPECT_EQ(game.answer(armed, {45, 6}), 2);
    // As a plain int 0x8000 is 32768. The cast gives -32768, the value of the same bits in a
    // signed 16-bit number.
    EXPECT_EQ(game.keyState(73), static_cast<std::int16_t>(0x8000));
    EXPECT_EQ(game.keyState(75), 0);
    game.advanceTo(300);
    // Several values after the equals sign answer one call each, in order, and the last one
    // repeats: 7, 8, 8.
    EXPECT_EQ(game.answer(ped, {}), 7);
    EXPECT_EQ(game.answer(ped, {}), 8);
    EXPECT_EQ(game.answer(ped, {}), 8);
    // An entry whose time equals the new time already counts, and a key can be given its raw bits
    // instead of the word down.
    EXPECT_EQ(game.keyState(73), 1);
}

// Events are written, parsed and written again, and the two texts are compared, so a value that
// parseTrace changes shows as a differing line.
TEST(Trace, JsonLinesRoundTrip)
{
    // Some values are chosen to be hard for JSON: a quote inside a key name, and 64-bit numbers
    // such as 0xFFFFFFFF00000001, which would lose their low bits if read through a double.
    const std::vector<HostEvent> events = {
        {0, hostOp::Load{0x7F0000001000}},
        {0, hostOp::ProfileRead{"Keys", "Equip\"Strap", 73, "./Quendril.ini", 4294967295u}},
        {0, hostOp::Register{0x7F0000001000}},
        {0, hostOp::Notify{2, 1}},
        {16, hostOp::NativeInit{0xEA47FE3719165B94}},
        {16, hostOp::NativePush{0x0000555500001234, "reaction@intimidation@1h"}},
        {16, hostOp::NativeCall{0xFFFFFFFF00000001}},
        {16, hostOp::KeyPoll{73, 0x8001}},
        {16, hostOp::Wait{1500}},
        {1516, hostOp::End{"the script returned", true}},
    };
    std::string text;
    for (const HostEvent& event : events)
    {
        text += toJson(event) + "\n";
    }
    const std::vector<HostEvent> back = parseTrace(text, "t");
    // This must stop the test on a mismatch, because the loop below indexes back by the positions
    // in events.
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
    // The pushes cover the ways a 64-bit argument is read: 0xFFFFFFFB is -5 in 32 bits, 0x80000000
    // and 0x3FC00000 are the float bits of -0.0 and 1.5, and the address of dict shows as the text
    // recorded with the event, even when that text is empty.
    const std::vector<HostEvent> events = {
        {0, hostOp::NativeInit{0xADF692B254977C0C}},
        {0, hostOp::NativePush{0x00000000FFFFFFFB, ""}},
        {0, hostOp::NativePush{0xFFFFFFFFA2719263, ""}},
        {0, hostOp::NativePush{1, ""}},
        {0, hostOp::NativeCall{0}},
        {0, hostOp::NativeInit{0xEA47FE3719165B94}},
        {0, hostOp::NativePush{45, ""}},
        {0, hostOp::NativePush{reinterpret_cast<std::uint64_t>(dict), dict}},
        {0, hostOp::NativePush{reinterpret_cast<std::uint64_t>(dict), ""}},
        {0, hostOp::NativePush{0x80000000, ""}},
        {0, hostOp::NativePush{0x3FC00000, ""}},
        {0, hostOp::Wait{0}},
        {0, hostOp::NativeCall{0}},
        {0, hostOp::NativePush{3, ""}},
        {0, hostOp::NativeInit{0x1234}},
        {0, hostOp::NativeCall{0x5}},
    };
    // A call's line appears when its NativeCall comes, so the wait between the pushes and the call
    // is reported before the TASK_PLAY_ANIM line. A hash with no known name is printed as 16 hex
    // digits.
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

// What reaches the host, slot by slot: packing, result reading and the calling protocol.
#include "tests/native/pluginRun.h"

#include <algorithm>
#include <set>

namespace
{

// The two lists run in parallel: nativeCalls appends to both for each push, so slots[i] and
// texts[i] describe the same argument.
struct Call
{
    std::string name;
    std::vector<std::uint64_t> slots;
    std::vector<std::string> texts;
};

// A hash without an entry gives "unknown", which is in neither pedTakingNatives nor the names the
// tests look up, so such a call is passed over.
std::string nameOf(const sim::NativeCallRecord& call)
{
    const sim::NativeInfo* native = sim::findNative(call.hash);
    return native ? std::string(native->name) : "unknown";
}

// The native calls of a run, in order, with their raw argument slots, as the simulator folds them.
std::vector<Call> nativeCalls(const PluginRun& run)
{
    std::vector<Call> calls;
    const sim::RunModel model(run.events);
    for (const sim::Operation& operation : model.operations())
    {
        // Operations without a call are skipped, so an index into the result is not an index into
        // the model's operations.
        if (operation.call)
        {
            Call& call = calls.emplace_back(Call{nameOf(*operation.call), {}, {}});
            for (const sim::hostOp::NativePush& push : operation.call->pushes)
            {
                call.slots.push_back(push.slot);
                call.texts.push_back(push.text);
            }
        }
    }
    return calls;
}

// Filters a fresh list and keeps its order, so [0] is the first call of that name in the run. No
// match gives an empty list, which a caller must rule out before indexing.
std::vector<Call> callsNamed(const PluginRun& run, const std::string& name)
{
    std::vector<Call> all = nativeCalls(run);
    std::erase_if(all, [&](const Call& call) { return call.name != name; });
    return all;
}

// The natives whose slot 0 must hold the player's ped; the tests below check that slot for these
// names alone.
const std::set<std::string> pedTakingNatives = {"IS_PED_IN_ANY_VEHICLE", "HAS_PED_GOT_WEAPON",
                                                "IS_PED_ARMED", "SET_CURRENT_PED_WEAPON",
                                                "TASK_PLAY_ANIM"};

// There is no line end at the close, so a test that adds a line puts it in front, with its own
// "\n".
const std::string drawOnce = "at 0 key 73 down\nrun 1 iterations";

} // namespace

TEST(NativeCall, WeaponSwitchToUnarmedIsZeroExtended)
{
    const std::vector<Call> switches = callsNamed(runPlugin(drawOnce), "SET_CURRENT_PED_WEAPON");
    ASSERT_EQ(switches.size(), 2u);
    // 0xA2719263 has bit 31 set: widened with its sign it would arrive as 0xFFFFFFFFA2719263. The
    // second hash has that bit clear and would look the same either way.
    EXPECT_EQ(switches[0].slots, (std::vector<std::uint64_t>{45, 0x00000000A2719263, 1}));
    EXPECT_EQ(switches[1].slots, (std::vector<std::uint64_t>{45, 0x000000001B06D571, 1}));
}

TEST(NativeCall, PlayAnimationPushesElevenSlots)
{
    const std::vector<Call> animations = callsNamed(runPlugin(drawOnce), "TASK_PLAY_ANIM");
    ASSERT_EQ(animations.size(), 1u);
    const Call& call = animations[0];
    ASSERT_EQ(call.slots.size(), 11u);
    EXPECT_EQ(call.texts[1], "reaction@intimidation@1h");
    EXPECT_EQ(call.texts[2], "intro");
    // Slots 1 and 2 are checked by their text above, so the numeric comparison starts at slot 3:
    // 11 - 3 leaves eight values. The size assertion has to come first, or begin() + 3 could pass
    // the end.
    const std::vector<std::uint64_t> fixed(call.slots.begin() + 3, call.slots.end());
    EXPECT_EQ(fixed, (std::vector<std::uint64_t>{0x40000000, 0xC0000000, 2500, 0, 0, 0, 0, 0}));
    EXPECT_EQ(call.slots[0], 45u);
}

TEST(NativeCall, ThirtyTwoBitValuesWithBitThirtyOneSetAreNeverSignExtended)
{
    // Both values have bit 31 set: -5 is 0xFFFFFFFB in 32 bits, and 4294967295 is 0xFFFFFFFF.
    const PluginRun run = runPlugin("at 0 key 73 down\nat 0 PLAYER_PED_ID = -5\nrun 1 iterations",
                                    "[Settings]\r\nStrap=4294967295\r\n");
    for (const Call& call : nativeCalls(run))
    {
        if (pedTakingNatives.count(call.name) != 0)
        {
            EXPECT_EQ(call.slots[0], 0x00000000FFFFFFFBu) << call.name;
        }
    }
    EXPECT_EQ(callsNamed(run, "HAS_PED_GOT_WEAPON")[0].slots[1], 0x00000000FFFFFFFFu);
    // Index 1 is the switch to the weapon set by Strap; index 0 is the switch to unarmed.
    EXPECT_EQ(callsNamed(run, "SET_CURRENT_PED_WEAPON")[1].slots[1], 0x00000000FFFFFFFFu);
}

TEST(NativeCall, ResultsAreReadFromTheLowFourBytesAlone)
{
    // Upper bytes all ones: read whole, 0 would be 0xFFFFFFFF00000000 and 1 would not be 1. Every
    // mode, since only the quick draws ask IS_PED_ARMED.
    for (const std::int32_t animation : {1, 2, 3})
    {
        const PluginRun run =
            runPlugin("result-upper-bytes 0xFFFFFFFF\n" + drawOnce, mode(animation));
        EXPECT_EQ(callsNamed(run, "TASK_PLAY_ANIM").size(), 1u) << "mode " << animation;
        EXPECT_EQ(callsNamed(run, "IS_PED_ARMED").empty(), animation == 1) << "mode " << animation;
        for (const Call& call : nativeCalls(run))
        {
            if (pedTakingNatives.count(call.name) != 0)
            {
                // A ped taken from the whole slot would be 0xFFFFFFFF0000002D here instead of 45.
                EXPECT_EQ(call.slots[0], 45u) << call.name << " in mode " << animation;
            }
        }
    }
}

// The simulated host's own answer: a negative one fills the low four bytes and nothing above
// them, unless the scenario says otherwise; every other test compares runs of this same host.
TEST(NativeCall, ANegativeAnswerFillsOnlyTheLowFourBytesOfTheSlot)
{
    const PluginRun run = runPlugin("at 0 IS_PED_IN_ANY_VEHICLE = -1\n" + drawOnce);
    // Without this flag the test would pass when the native is never called.
    bool answered = false;
    for (std::size_t i = 0; i + 1 < run.events.size(); ++i)
    {
        const auto* init = run.events[i].as<sim::hostOp::NativeInit>();
        if (init == nullptr || sim::findNative(init->hash)->name != "IS_PED_IN_ANY_VEHICLE")
        {
            continue;
        }
        // The first NativeCall event after the init holds its result; the break keeps later
        // natives' results out of the comparison.
        for (std::size_t j = i + 1; j < run.events.size(); ++j)
        {
            if (const auto* call = run.events[j].as<sim::hostOp::NativeCall>())
            {
                EXPECT_EQ(call->result, 0x00000000FFFFFFFFu);
                answered = true;
                break;
            }
        }
    }
    EXPECT_TRUE(answered);
}

TEST(NativeCall, EveryCallFollowsTheProtocolWithAFreshPlayerBeforeIt)
{
    // Draw, holster and the quick draws, with the answers of PLAYER_PED_ID changing every call.
    for (const std::int32_t animation : {1, 2, 3})
    {
        const PluginRun run = runPlugin(
            "at 0 key 73 down\nat 0 PLAYER_PED_ID = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 "
            "19 20 21 22 23 24 25 26 27 28 29 30\nrun 3 iterations",
            mode(animation));
        EXPECT_TRUE(std::none_of(run.lines.begin(), run.lines.end(),
                                 [](const std::string& line) { return line.starts_with("!!"); }));
        std::uint64_t lastPed = 0;
        // True only directly after PLAYER_PED_ID. Any other operation clears it, even one without
        // a call, so two ped-taking natives in a row fail at the second.
        bool pedFresh = false;
        const sim::RunModel model(run.events);
        const std::vector<sim::Operation>& operations = model.operations();
        for (std::size_t i = 0; i < operations.size(); ++i)
        {
            const std::optional<sim::NativeCallRecord>& call = operations[i].call;
            const std::string name = call ? nameOf(*call) : "";
            if (name == "PLAYER_PED_ID")
            {
                // Cut to 32 bits and then widened with zeros, which is the form the next native's
                // slot must have.
                lastPed = static_cast<std::uint32_t>(call->result);
                pedFresh = true;
                // Skips the reset at the end of the loop, which would otherwise clear the flag
                // just set.
                continue;
            }
            if (pedTakingNatives.count(name) != 0)
            {
                ASSERT_TRUE(pedFresh) << name << " at operation " << i;
                ASSERT_FALSE(call->pushes.empty()) << name;
                EXPECT_EQ(call->pushes[0].slot, lastPed) << name;
            }
            pedFresh = false;
        }
    }
}

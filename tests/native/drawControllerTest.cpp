// The hotkey, the guards and the three sequences.
#include "tests/native/pluginRun.h"

using namespace expected;

// Covers each mask from 4 to 7 with three answers that are not 0. The answers 2 and -1 would slip
// through a comparison with 1.
TEST(DrawController, ArmedCharacterGetsNoQuickDraw)
{
    // The first mask answering anything but 0 stops the test; later masks are not asked.
    for (const std::int32_t armedMask : {4, 5, 6, 7})
    {
        for (const std::int32_t answer : {1, 2, -1})
        {
            // Only armedMask has its answer scripted; the masks before it answer 0 and let the
            // test go on.
            const PluginRun run =
                runPlugin("at 0 key 73 down\nat 0 IS_PED_ARMED " + std::to_string(armedMask) +
                              " = " + std::to_string(answer) + "\nrun 1 iterations",
                          mode(2));
            std::vector<std::string> asked =
                join({{requestSet, requestDict, key("0x8000")}, onFootWithWeapon()});
            // With armedMask 6, masks 4 and 5 are expected to answer 0 and mask 6 to give the
            // scripted answer. The player is asked for anew before each mask.
            for (std::int32_t mask = 4; mask <= armedMask; ++mask)
            {
                asked.push_back(ped());
                asked.push_back("IS_PED_ARMED(45, " + std::to_string(mask) + ") -> " +
                                std::to_string(mask == armedMask ? answer : 0));
            }
            // The frame ends here with no weapon call, animation or wait. Nor is the key polled a
            // second time, as it is when the draw guard itself refuses in the next test.
            asked.push_back(enableAll);
            asked.push_back(nextFrame);
            EXPECT_EQ(scriptLines(run), asked) << "mask " << armedMask << " answering " << answer;
        }
    }
}

// The two guards treat odd answers differently: any vehicle answer but 0 refuses the draw, while
// the weapon's answer must be exactly 1, so 2 and -1 refuse it as 0 does.
TEST(DrawController, GuardsCompareVehicleWithZeroAndWeaponWithOne)
{
    struct GuardCase
    {
        // A line of the run's script without its time, which is put before it below.
        std::string answer;
        std::vector<std::string> asked; // of the draw guard, after its key poll
    };
    // The order of the guards shows in the lists: a refusal by the vehicle leaves the weapon
    // unasked, and the weapon is reached only after a vehicle answer of 0.
    const std::vector<GuardCase> cases = {
        {"IS_PED_IN_ANY_VEHICLE = 1", {ped(), "IS_PED_IN_ANY_VEHICLE(45, 1) -> 1"}},
        {"IS_PED_IN_ANY_VEHICLE = 2", {ped(), "IS_PED_IN_ANY_VEHICLE(45, 1) -> 2"}},
        {"IS_PED_IN_ANY_VEHICLE = -1", {ped(), "IS_PED_IN_ANY_VEHICLE(45, 1) -> -1"}},
        {"HAS_PED_GOT_WEAPON = 0",
         {ped(), "IS_PED_IN_ANY_VEHICLE(45, 1) -> 0", ped(),
          "HAS_PED_GOT_WEAPON(45, WEAPON_PISTOL, 0) -> 0"}},
        {"HAS_PED_GOT_WEAPON = 2",
         {ped(), "IS_PED_IN_ANY_VEHICLE(45, 1) -> 0", ped(),
          "HAS_PED_GOT_WEAPON(45, WEAPON_PISTOL, 0) -> 2"}},
        {"HAS_PED_GOT_WEAPON = -1",
         {ped(), "IS_PED_IN_ANY_VEHICLE(45, 1) -> 0", ped(),
          "HAS_PED_GOT_WEAPON(45, WEAPON_PISTOL, 0) -> -1"}},
    };
    for (const GuardCase& c : cases)
    {
        const PluginRun run =
            runPlugin("at 0 key 73 down\nat 0 " + c.answer + "\nrun 1 iterations");
        // The failed draw guard is followed by the holster guard's own poll, which the flag stops.
        EXPECT_EQ(scriptLines(run), join({{requestSet, requestDict, key("0x8000")},
                                          c.asked,
                                          {key("0x8000"), enableAll, nextFrame}}))
            << c.answer;
    }
}

TEST(DrawController, OnlyBitFifteenOfTheKeyStateCounts)
{
    // 0x7FFF has every bit set but the fifteenth and still counts as up; 0x8000 has that bit alone
    // and counts as down.
    for (const auto& [state, down] :
         {std::pair{"0x0001", false}, std::pair{"0x7FFF", false}, std::pair{"0x8000", true},
          std::pair{"0x8001", true}, std::pair{"0xFFFF", true}})
    {
        const PluginRun run = runPlugin(std::string("at 0 key 73 ") + state + "\nrun 1 iterations");
        const std::vector<std::string> lines = scriptLines(run);
        // The first two lines are the requests made at the start, so the first key poll is the
        // third line. The line after it asks for the player only if the key counted as down and
        // the draw guard went on.
        EXPECT_EQ(lines[2], key(state));
        EXPECT_EQ(lines[3] == ped(), down) << state;
    }
}

TEST(DrawController, PressesBetweenPollsOrDuringASequenceHaveNoEffect)
{
    // Frames start at 0, 16, 32...; the draw that starts at 0 waits until 2500.
    const PluginRun run =
        runPlugin("at 0 key 73 down\nat 10 key 73 up\nat 1200 key 73 down\nat 1300 key 73 up\n"
                  "at 2520 key 73 down\nat 2530 key 73 up\nrun 3 iterations");
    // The draw's waits end at 1000 + 1500 = 2500, so the next polls come at 2516 and 2532. The
    // press at 1200 falls inside the waits and the one from 2520 to 2530 between those polls,
    // which leaves both later iterations idle with the weapon drawn.
    const std::vector<std::string> idle = idleIteration(1, true);
    EXPECT_EQ(scriptLines(run), join({{requestSet, requestDict, key("0x8000")},
                                      onFootWithWeapon(),
                                      drawSequence(),
                                      {disableSelect, nextFrame},
                                      idle,
                                      idle}));
}

TEST(DrawController, DrawnWeaponStaysDrawnWhileInAVehicleOrWithoutTheWeapon)
{
    for (const std::string refusal : {"IS_PED_IN_ANY_VEHICLE = 1", "HAS_PED_GOT_WEAPON = 0"})
    {
        // The key is never let go, and the refusal starts at 2000, inside the draw's second wait,
        // which lasts from 1000 to 2500. The draw has passed its guards by then, and the second
        // iteration meets the refusal.
        const PluginRun run =
            runPlugin("at 0 key 73 down\nat 2000 " + refusal + "\nrun 2 iterations");
        const std::vector<std::string> lines = scriptLines(run);
        // The last two lines close the second iteration. Ending on disableSelect, where an undrawn
        // weapon gives enableAll, shows that the weapon still counts as drawn.
        const std::vector<std::string> second(lines.end() - 2, lines.end());
        EXPECT_EQ(second, (std::vector<std::string>{disableSelect, nextFrame})) << refusal;
        // The 1500 wait belongs to the draw, so finding it once shows that the held key did not
        // start another.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "scriptWait(1500)"), 1) << refusal;
    }
}

// Each answer is a different number, so a call that used a player kept from an earlier step would
// show the wrong one.
TEST(DrawController, EveryStepAsksForThePlayerAfresh)
{
    // Successive answers, then a new character during the draw's first wait.
    const PluginRun run =
        runPlugin("at 0 key 73 down\nat 0 PLAYER_PED_ID = 10 11 12 13\nat 500 PLAYER_PED_ID = 77\n"
                  "run 1 iterations");
    // 10 and 11 go to the two guards, 12 to putting the weapon away and 13 to the animation. The
    // change at 500 falls inside the wait of 1000, so the pistol goes to 77. The two waits add up
    // to the animation's 2500.
    EXPECT_EQ(
        scriptLines(run),
        (std::vector<std::string>{
            requestSet, requestDict, key("0x8000"), ped(10), "IS_PED_IN_ANY_VEHICLE(10, 1) -> 0",
            ped(11), "HAS_PED_GOT_WEAPON(11, WEAPON_PISTOL, 0) -> 1", ped(12),
            "SET_CURRENT_PED_WEAPON(12, WEAPON_UNARMED, 1)", ped(13),
            "TASK_PLAY_ANIM(13, \"reaction@intimidation@1h\", \"intro\", 2.0, -2.0, 2500, 0, "
            "0.0, 0, 0, 0)",
            "scriptWait(1000)", ped(77), "SET_CURRENT_PED_WEAPON(77, WEAPON_PISTOL, 1)",
            "scriptWait(1500)", disableSelect, nextFrame}));
}

// Load, registration and the main loop's control gating.
#include "tests/native/pluginRun.h"

using namespace expected;

TEST(Load, OtherNotificationsReturnTrueAndDoNothing)
{
    const PluginRun run = runPlugin("run 1 iterations", {}, {0, 2, 3, 4, 99, 0xFFFFFFFF});
    const std::vector<std::string> notifications(run.lines.begin() + 3, run.lines.begin() + 10);
    EXPECT_EQ(notifications,
              (std::vector<std::string>{"scriptRegister(plug-in module)", "DllMain(1) -> 1",
                                        "DllMain(0) -> 1", "DllMain(2) -> 1", "DllMain(3) -> 1",
                                        "DllMain(4) -> 1", "DllMain(99) -> 1"}));
    // The notification is printed unsigned, so 0xFFFFFFFF appears as 4294967295 and not as -1.
    EXPECT_EQ(run.lines[10], "DllMain(4294967295) -> 1");
    EXPECT_EQ(run.lines[11], requestSet);
}

TEST(ScriptLoop, WeaponSelectStaysDisabledEveryFrameWhileDrawn)
{
    const PluginRun run = runPlugin("at 0 key 73 down\nat 10 key 73 up\nrun 4 iterations");
    // The first of the four iterations draws, so the same idle lines are expected three times
    // after it.
    const std::vector<std::string> idleWhileDrawn = idleIteration(1, true);
    EXPECT_EQ(scriptLines(run), join({{requestSet, requestDict, key("0x8000")},
                                      onFootWithWeapon(),
                                      drawSequence(),
                                      {disableSelect, nextFrame},
                                      idleWhileDrawn,
                                      idleWhileDrawn,
                                      idleWhileDrawn}));
}

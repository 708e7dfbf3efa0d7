// Load, registration and the main loop's control gating.
#include "tests/native/pluginRun.h"

using namespace expected;

TEST(Load, ReadsSettingsThenRegistersItsScriptOnce)
{
    const PluginRun run = runPlugin("run 1 iterations");
    const std::vector<std::string> load(run.lines.begin(), run.lines.begin() + 5);
    EXPECT_EQ(load,
              (std::vector<std::string>{
                  "GetPrivateProfileIntA(\"Settings\", \"Animation\", 1, \"./Quendril.ini\") -> 1",
                  "GetPrivateProfileIntA(\"Keys\", \"EquipStrap\", 73, \"./Quendril.ini\") -> 73",
                  "GetPrivateProfileIntA(\"Settings\", \"Strap\", 453432689, \"./Quendril.ini\") "
                  "-> 453432689",
                  "scriptRegister(plug-in module)",
                  "DllMain(1) -> 1",
              }));
}

TEST(Load, OtherNotificationsReturnTrueAndDoNothing)
{
    const PluginRun run = runPlugin("run 1 iterations", {}, {0, 2, 3, 4, 99, 0xFFFFFFFF});
    const std::vector<std::string> notifications(run.lines.begin() + 3, run.lines.begin() + 10);
    EXPECT_EQ(notifications,
              (std::vector<std::string>{"scriptRegister(plug-in module)", "DllMain(1) -> 1",
                                        "DllMain(0) -> 1", "DllMain(2) -> 1", "DllMain(3) -> 1",
                                        "DllMain(4) -> 1", "DllMain(99) -> 1"}));
    EXPECT_EQ(run.lines[10], "DllMain(4294967295) -> 1");
    EXPECT_EQ(run.lines[11], requestSet);
}

TEST(ScriptLoop, IdleIterationInModeOneMakesExactlyTheseOperations)
{
    const PluginRun run = runPlugin("run 1 iterations");
    EXPECT_EQ(scriptLines(run), (std::vector<std::string>{requestSet, requestDict, key("0x0000"),
                                                          key("0x0000"), enableAll, nextFrame}));
}

TEST(ScriptLoop, GatingFollowsTheFlagsInTheIterationThatChangedThem)
{
    // Held down throughout: draw, holster, draw, each followed by its own iteration's gating.
    const PluginRun run = runPlugin("at 0 key 73 down\nrun 3 iterations");
    EXPECT_EQ(scriptLines(run), heldKeyThreeIterations());
}

TEST(ScriptLoop, WeaponSelectStaysDisabledEveryFrameWhileDrawn)
{
    const PluginRun run = runPlugin("at 0 key 73 down\nat 10 key 73 up\nrun 4 iterations");
    const std::vector<std::string> idleWhileDrawn = {requestSet,    requestDict,   key("0x0000"),
                                                     key("0x0000"), disableSelect, nextFrame};
    EXPECT_EQ(scriptLines(run), join({{requestSet, requestDict, key("0x8000")},
                                      onFootWithWeapon(),
                                      drawSequence(),
                                      {disableSelect, nextFrame},
                                      idleWhileDrawn,
                                      idleWhileDrawn,
                                      idleWhileDrawn}));
}

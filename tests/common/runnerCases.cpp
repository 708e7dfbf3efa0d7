/*
 * Pairs scenarios for the simulated host with the exact lines a run must produce, and cuts a run's
 * output down to the lines that count. The expected lines are assembled from the blocks in
 * namespace expected, so a change to one of those reaches many cases at once. Some cases are
 * written out in full; the idle and quick-draw ones are generated per mode. A test passes its run
 * through comparedLines before matching it against the case's lines, since the raw output also
 * holds loader steps.
 */
#include "tests/common/runnerCases.h"

#include "tests/common/expectedTrace.h"

using namespace expected;

namespace
{

// Key and weapon are left out, so they fall back to the defaults, 73 and 453432689, which the
// expected blocks assume.
std::string modeIni(int animation)
{
    return "[Settings]\r\nAnimation=" + std::to_string(animation) + "\r\n";
}

std::vector<RunnerCase> makeCases()
{
    // Where a case sets Strap=305419896, the trace shows the weapon as 0x12345678, the same number
    // in hex. SettingsChooseTheKeyAndTheWeapon holds both 73 and 75 down, yet expects a poll of 75
    // alone, so a plug-in that still read the default key would fail it.
    std::vector<RunnerCase> cases = {
        {"IdleWithoutASettingsFile", "run 2 iterations", std::nullopt, RunnerCase::Part::script,
         join({idleIteration(1), idleIteration(1)})},
        // The settings are read while the plug-in loads, before its script registers.
        {"ReadsItsSettingsThenRegisters",
         "run 1 iterations",
         std::nullopt,
         RunnerCase::Part::load,
         {"GetPrivateProfileIntA(\"Settings\", \"Animation\", 1, \"./Quendril.ini\") -> 1",
          "GetPrivateProfileIntA(\"Keys\", \"EquipStrap\", 73, \"./Quendril.ini\") -> 73",
          "GetPrivateProfileIntA(\"Settings\", \"Strap\", 453432689, \"./Quendril.ini\") -> "
          "453432689",
          "scriptRegister(plug-in module)"}},
        {"ReadsTheValuesOfItsSettingsFile",
         "run 1 iterations",
         "[Settings]\r\nAnimation=3\r\nStrap=305419896\r\n[Keys]\r\nEquipStrap=75\r\n",
         RunnerCase::Part::load,
         {"GetPrivateProfileIntA(\"Settings\", \"Animation\", 1, \"./Quendril.ini\") -> 3",
          "GetPrivateProfileIntA(\"Keys\", \"EquipStrap\", 73, \"./Quendril.ini\") -> 75",
          "GetPrivateProfileIntA(\"Settings\", \"Strap\", 453432689, \"./Quendril.ini\") -> "
          "305419896",
          "scriptRegister(plug-in module)"}},
        // Held down throughout: draw, holster, draw, each followed by its own iteration's gating.
        {"HeldKeyAlternatesDrawAndHolsterWithGating", "at 0 key 73 down\nrun 3 iterations",
         std::nullopt, RunnerCase::Part::script, heldKeyThreeIterations()},
        {"SettingsChooseTheKeyAndTheWeapon", "at 0 key 73 down\nat 0 key 75 down\nrun 1 iterations",
         "[Keys]\r\nEquipStrap=75\r\n[Settings]\r\nStrap=305419896\r\n", RunnerCase::Part::script,
         join({{requestSet, requestDict, key("0x8000", 75)},
               onFootWithWeapon("0x12345678"),
               sequence("WEAPON_UNARMED", "reaction@intimidation@1h", "intro", 2500, 1000,
                        "0x12345678"),
               {disableSelect, nextFrame}})},
        // Whatever the plug-in does, a run ends within its caps: a script that only waits a
        // millisecond never finishes an iteration, and the run's game time is capped.
        {"AScriptThatNeverLetsAFramePassEndsAtTheCap",
         "run 3 iterations\n",
         "[Probe]\r\nBehaviour=6\r\n",
         RunnerCase::Part::script,
         {},
         true,
         "the run passed 12064 ms of game time, the cap for run 3 iterations"},
    };
    // Modes 1 to 3 with the key up; any other mode with the key held down, which it never polls.
    for (const int animation : {1, 2, 3, 0, 4, -1})
    {
        // Holding the key in the other modes gives the case its force: a plug-in that polled there
        // would add a GetAsyncKeyState line that idleIteration does not list.
        const bool polled = animation >= 1 && animation <= 3;
        // Mode -1 is spelled "Minus1", which keeps the sign out of the case's name.
        cases.push_back({"IdleInMode" + std::string(animation < 0 ? "Minus" : "") +
                             std::to_string(animation < 0 ? -animation : animation),
                         std::string(polled ? "" : "at 0 key 73 down\n") + "run 2 iterations",
                         modeIni(animation), RunnerCase::Part::script,
                         join({idleIteration(animation), idleIteration(animation)})});
    }
    for (const auto& [animation, clip] : {std::pair{2, "0"}, std::pair{3, "-0"}})
    {
        // Unlike mode 1, nothing carries over between iterations: the key is polled once, all four
        // armed checks answer 0, and the controls are enabled again at the end. Two held
        // iterations are therefore this same block twice.
        const std::vector<std::string> drawn = join({{requestSet, requestDict, key("0x8000")},
                                                     onFootWithWeapon(),
                                                     notArmed(),
                                                     quickDraw(clip),
                                                     {enableAll, nextFrame}});
        const std::string mode = std::to_string(animation);
        cases.push_back({"QuickDrawInMode" + mode + "RepeatsWhileHeld",
                         "at 0 key 73 down\nrun 2 iterations", modeIni(animation),
                         RunnerCase::Part::script, join({drawn, drawn})});
        // Check 4 answers 0 and check 5 answers 1, which ends the questions: 6 and 7 are not
        // asked, and no weapon switch or animation follows although the key is down.
        cases.push_back(
            {"QuickDrawInMode" + mode + "OnlyWhenUnarmed",
             "at 0 key 73 down\nat 0 IS_PED_ARMED 5 = 1\nrun 1 iterations", modeIni(animation),
             RunnerCase::Part::script,
             join({{requestSet, requestDict, key("0x8000")},
                   onFootWithWeapon(),
                   {ped(), "IS_PED_ARMED(45, 4) -> 0", ped(), "IS_PED_ARMED(45, 5) -> 1"},
                   {enableAll, nextFrame}})});
    }
    return cases;
}

} // namespace

const std::vector<RunnerCase>& runnerCases()
{
    // Built at the first call and kept until exit, so references to the cases stay valid.
    static const std::vector<RunnerCase> cases = makeCases();
    return cases;
}

std::vector<std::string> comparedLines(const RunnerCase& c, const std::vector<std::string>& lines)
{
    // Without a REQUEST_ANIM_SET line scriptLines returns an empty list, which is what the
    // misbehaving case expects.
    if (c.part == RunnerCase::Part::script)
    {
        return scriptLines(lines);
    }
    std::vector<std::string> load;
    for (const std::string& line : lines)
    {
        // The whole run is searched and order is kept, so settings read after the registration, or
        // a second registration, would show up as a mismatch.
        if (line.starts_with("GetPrivateProfileIntA(") || line.starts_with("scriptRegister("))
        {
            load.push_back(line);
        }
    }
    return load;
}

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// RunnerCase.
void PrintTo(const RunnerCase& c, std::ostream* out)
{
    *out << c.name;
}

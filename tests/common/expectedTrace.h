#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// Building blocks of the expected traces, one line per host operation as sim::renderCalls gives.
namespace expected
{

inline const std::string requestSet = "REQUEST_ANIM_SET(\"reaction@intimidation@1h\")";
inline const std::string requestDict = "REQUEST_ANIM_DICT(\"combat@reaction_aim@pistol\")";
inline const std::string enableAll = "ENABLE_ALL_CONTROL_ACTIONS(0)";
inline const std::string disableSelect = "DISABLE_CONTROL_ACTION(2, 37, 1)";
inline const std::string nextFrame = "scriptWait(0)";

inline std::string key(const char* state, int code = 73)
{
    const bool down = (std::stoi(state, nullptr, 16) & 0x8000) != 0;
    return "GetAsyncKeyState(" + std::to_string(code) + ") -> " + state + (down ? " down" : " up");
}

// An iteration that does nothing in a mode, holstered: modes 1 to 3 poll the key (mode 1 a second
// time, for the holster), any other mode never does. Drawn, in mode 1, weapon select stays off.
inline std::vector<std::string> idleIteration(int animation, bool drawn = false)
{
    if (drawn)
    {
        return {requestSet, requestDict, key("0x0000"), key("0x0000"), disableSelect, nextFrame};
    }
    if (animation == 1)
    {
        return {requestSet, requestDict, key("0x0000"), key("0x0000"), enableAll, nextFrame};
    }
    if (animation == 2 || animation == 3)
    {
        return {requestSet, requestDict, key("0x0000"), enableAll, nextFrame};
    }
    return {requestSet, requestDict, enableAll, nextFrame};
}

// The lines of a run after load: what the script did, from its first operation on.
inline std::vector<std::string> scriptLines(std::vector<std::string> lines)
{
    while (!lines.empty() && lines.front().rfind("REQUEST_ANIM_SET", 0) != 0)
    {
        lines.erase(lines.begin());
    }
    return lines;
}

inline std::string ped(int id = 45)
{
    return "PLAYER_PED_ID() -> " + std::to_string(id);
}

inline std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The two guard natives that pass, for the default player.
inline std::vector<std::string> onFootWithWeapon(const std::string& weapon = "WEAPON_PISTOL")
{
    return {ped(), "IS_PED_IN_ANY_VEHICLE(45, 1) -> 0", ped(),
            "HAS_PED_GOT_WEAPON(45, " + weapon + ", 0) -> 1"};
}

inline std::vector<std::string> notArmed()
{
    return {ped(), "IS_PED_ARMED(45, 4) -> 0", ped(), "IS_PED_ARMED(45, 5) -> 0",
            ped(), "IS_PED_ARMED(45, 6) -> 0", ped(), "IS_PED_ARMED(45, 7) -> 0"};
}

// Switch, animate, wait, switch, wait: the shape of every sequence.
inline std::vector<std::string> sequence(const std::string& firstWeapon, const std::string& dict,
                                         const std::string& clip, int animationMs, int firstWaitMs,
                                         const std::string& secondWeapon)
{
    return {ped(),
            "SET_CURRENT_PED_WEAPON(45, " + firstWeapon + ", 1)",
            ped(),
            "TASK_PLAY_ANIM(45, \"" + dict + "\", \"" + clip + "\", 2.0, -2.0, " +
                std::to_string(animationMs) + ", 0, 0.0, 0, 0, 0)",
            "scriptWait(" + std::to_string(firstWaitMs) + ")",
            ped(),
            "SET_CURRENT_PED_WEAPON(45, " + secondWeapon + ", 1)",
            "scriptWait(1500)"};
}

inline std::vector<std::string> drawSequence()
{
    return sequence("WEAPON_UNARMED", "reaction@intimidation@1h", "intro", 2500, 1000,
                    "WEAPON_PISTOL");
}

inline std::vector<std::string> holsterSequence()
{
    return sequence("WEAPON_PISTOL", "reaction@intimidation@1h", "outro", 2500, 1500,
                    "WEAPON_UNARMED");
}

inline std::vector<std::string> quickDraw(const std::string& clip)
{
    return sequence("WEAPON_UNARMED", "combat@reaction_aim@pistol", clip, 485, 500,
                    "WEAPON_PISTOL");
}

// Mode 1 with the hotkey held down from the start: draw, holster, draw, each iteration's gating
// already following the flags that its sequence set.
inline std::vector<std::string> heldKeyThreeIterations()
{
    return join({{requestSet, requestDict, key("0x8000")},
                 onFootWithWeapon(),
                 drawSequence(),
                 {disableSelect, nextFrame},
                 {requestSet, requestDict, key("0x8000"), key("0x8000")},
                 onFootWithWeapon(),
                 holsterSequence(),
                 {enableAll, nextFrame},
                 {requestSet, requestDict, key("0x8000")},
                 onFootWithWeapon(),
                 drawSequence(),
                 {disableSelect, nextFrame}});
}

} // namespace expected

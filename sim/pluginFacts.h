#pragma once

#include <cstdint>
#include <string_view>

// What the simulated game assumes about the plug-in when it reads a run back: its settings'
// names, its clips, the answers at which its guard stops, the masks it asks and the longest
// iteration it makes. These are written out here rather than taken from the plug-in's own
// headers, so that a change to the plug-in shows up as a difference in the simulator's reading
// instead of changing that reading along with it.
namespace sim::pluginFacts
{

// One frame of the simulated game: what scriptWait(0) lets pass.
constexpr std::uint64_t frameMs = 16;

// No iteration of the plug-in waits longer than a holster (1500 + 1500 ms) and a frame.
constexpr std::uint64_t longestIterationMs = 1500 + 1500 + frameMs;

// The settings it reads at load, with the value each one stands for in a run's story.
enum class Setting
{
    Mode,
    Key,
    Weapon,
};
struct SettingName
{
    Setting setting;
    std::string_view section;
    std::string_view key;
};
constexpr SettingName settingNames[] = {
    {Setting::Mode, "Settings", "Animation"},
    {Setting::Key, "Keys", "EquipStrap"},
    {Setting::Weapon, "Settings", "Strap"},
};

// The animation modes that do something; any other value leaves the hotkey without effect.
constexpr std::int32_t firstMode = 1;
constexpr std::int32_t lastMode = 3;

// The clip that names a sequence; any other clip is a quick draw.
constexpr std::string_view drawClip = "intro";
constexpr std::string_view holsterClip = "outro";

// The masks of IS_PED_ARMED the guard asks; armed for any of them stops it.
constexpr std::int32_t firstArmedMask = 4;
constexpr std::int32_t lastArmedMask = 7;

// Why the guard stops at a native's answer, or "" when it goes on.
constexpr std::string_view guardRefusal(std::string_view native, std::int32_t answer)
{
    if (native == "IS_PED_IN_ANY_VEHICLE" && answer != 0)
    {
        return "in a vehicle";
    }
    if (native == "HAS_PED_GOT_WEAPON" && answer != 1)
    {
        return "no weapon";
    }
    if (native == "IS_PED_ARMED" && answer != 0)
    {
        return "armed";
    }
    return "";
}

} // namespace sim::pluginFacts

/*
 * Words the setting values for players: what each mode does, how a value reads beside its number,
 * and the text of a new settings file. The meaning functions look a value up and still return a
 * sentence when it is unknown, so they can be given whatever number a file holds. settingsFileText
 * fills the fields of a template built from the same modes table that findMode searches, which
 * keeps the file's comments in step with the tool's output. The written file is in English, while
 * the meanings go through tr.
 */
#include "tools/quendril-ini/settings/settingsText.h"

#include <vector>

#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/settings/keyNames.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/weaponNaming.h"

namespace ini
{

namespace
{

// Decides which modes exist: findMode searches this table, modeInfos hands it out, and the
// template lists its sentences in this order. Messages that spell out the modes 1, 2 and 3 are
// separate texts, so a new row here does not change them.
constexpr ModeInfo modes[] = {
    {1, msg("modes: label of mode 1", "Draw and holster"),
     msg("modes: summary of mode 1, after \"mode 1: \"", "draw \"intro\" and holster \"outro\""),
     msg("modes: sentence of mode 1",
         "The hotkey draws the weapon with an animation, and holsters it the next time. While it "
         "is drawn, the weapon wheel is disabled.")},
    {2, msg("modes: label of mode 2", "Quick draw"),
     msg("modes: summary of mode 2, after \"mode 2: \"", "quick draw, clip \"0\""),
     msg("modes: sentence of mode 2",
         "The hotkey plays a quick draw and leaves the weapon in hand; only when your character "
         "is not already armed.")},
    {3, msg("modes: label of mode 3", "Quick draw, the other way"),
     msg("modes: summary of mode 3, after \"mode 3: \"", "quick draw, clip \"-0\""),
     msg("modes: sentence of mode 3", "Like 2, with the other quick-draw clip.")},
};

// The file's text with its fields {mode}, {key}, {keyName}, {weapon} and {weaponName}.
const std::string& settingsTemplate()
{
    // Built on the first call and kept, since the function returns a reference to it. The language
    // guarantees that the lambda runs once, even if several threads make the first call together.
    static const std::string text = []
    {
        std::vector<std::string> lines = {
            "; Quendril settings, read once when the game starts. Keep this file in the game",
            "; folder, saved as plain text (ANSI, or UTF-8 without a byte-order mark).",
            "; Check it with: quendril-ini check Quendril.ini",
            "",
            "[Settings]",
            "; Animation: what a press of the hotkey does.",
        };
        // Uses the English text directly: the template is cached, so a translated sentence would
        // stay in the language of the first call.
        for (const ModeInfo& mode : modes)
        {
            lines.push_back(";   " + std::to_string(mode.mode) + " = " +
                            std::string(mode.sentence.english));
        }
        const std::vector<std::string> rest = {
            ";   " + std::string(otherModesSentence.english),
            "Animation={mode}",
            "; Strap: the weapon drawn, {weaponName}, as the game's hash of its name in decimal.",
            "; Find a weapon's number with: quendril-ini hash WEAPON_COMBATPISTOL",
            "Strap={weapon}",
            "",
            "[Keys]",
            "; EquipStrap: the hotkey, {keyName}, as a Windows virtual-key code in decimal.",
            "; Find a key's number with: quendril-ini key F5",
            "EquipStrap={key}",
        };
        lines.insert(lines.end(), rest.begin(), rest.end());
        std::string joined;
        for (const std::string& line : lines)
        {
            joined += line + "\n";
        }
        return withCrlf(joined);
    }();
    return text;
}

} // namespace

bool fillField(std::string& text, std::string_view field, std::string_view value)
{
    std::size_t at = text.find(field);
    const bool found = at != std::string::npos;
    // The search goes on after the inserted value, so a value that itself contained the field
    // would not be replaced again, and the loop ends.
    for (; at != std::string::npos; at = text.find(field, at + value.size()))
    {
        text.replace(at, field.size(), value);
    }
    return found;
}

// Each LF becomes CR LF and other characters are copied, a CR included. Text that already has CRLF
// would come out as CR CR LF, so pass it LF line ends only.
std::string withCrlf(std::string_view text)
{
    std::string converted;
    for (char c : text)
    {
        converted += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return converted;
}

std::span<const ModeInfo> modeInfos()
{
    return modes;
}

// The pointer leads into the constant table and stays valid for the whole run. A null result means
// that the mode does nothing, so callers must test it.
const ModeInfo* findMode(std::uint32_t mode)
{
    for (const ModeInfo& info : modes)
    {
        if (static_cast<std::uint32_t>(info.mode) == mode)
        {
            return &info;
        }
    }
    return nullptr;
}

// Mode 7 has no row, so in English it gives "mode 7: does nothing, the hotkey is off".
std::string modeMeaning(std::uint32_t mode)
{
    const ModeInfo* info = findMode(mode);
    return tr(msg("check: value of Animation", "mode {mode}: {summary}"),
              {{"mode", std::to_string(mode)},
               {"summary", info ? tr(info->summary)
                                : tr(msg("modes: summary of a mode that does nothing",
                                         "does nothing, the hotkey is off"))}});
}

std::string keyName(std::uint32_t code, bool english)
{
    constexpr Message noKey = msg("check: name of an unknown key code", "no key or mouse button");
    const gamedata::VirtualKey* key = gamedata::findVirtualKey(static_cast<int>(code));
    // A known key gives its table name in English or its title from keyTitle; an unknown code
    // gives noKey, in English or translated.
    return key       ? (english ? std::string(key->name) : keyTitle(*key))
           : english ? std::string(noKey.english)
                     : tr(noKey);
}

std::string keyMeaning(std::uint32_t code)
{
    return tr(msg("check: value of EquipStrap", "key {code} ({name})"),
              {{"code", std::to_string(code)}, {"name", keyName(code)}});
}

std::string weaponCodeName(std::uint32_t hash)
{
    const auto name = gamedata::weaponName(hash);
    return name ? std::string(*name) : std::string(unknownWeaponName.english);
}

std::string weaponMeaning(std::uint32_t hash)
{
    if (const gamedata::Weapon* weapon = gamedata::findWeapon(hash))
    {
        return tr(msg("check: value of Strap, a weapon the tool knows",
                      "weapon {hash} ({name}, {weapon})"),
                  {{"hash", std::to_string(hash)},
                   {"name", std::string(weaponNameInUse(*weapon))},
                   {"weapon", std::string(weapon->name)}});
    }
    return tr(msg("check: value of Strap", "weapon {hash} ({name})"),
              {{"hash", std::to_string(hash)}, {"name", tr(unknownWeaponName)}});
}

std::string settingMeaning(std::size_t setting, std::uint32_t value)
{
    // The index must be below settingCount: operator[] of std::array does not check it.
    return settingInfos()[setting].meaning(value);
}

std::string settingsInRow(const std::vector<std::string>& told)
{
    std::string text;
    for (const std::string& each : told)
    {
        // Joins from the left: "a", "b" and "c" grow from "a" to "a; b" to "a; b; c". The
        // separator sits inside a message, so a translation can change it. An empty list gives an
        // empty string.
        text =
            text.empty()
                ? each
                : tr(msg("settings told one after another: between two of them", "{list}; {next}"),
                     {{"list", text}, {"next", each}});
    }
    return text;
}

// Writes the values as given, without judging them: an unknown weapon keeps its hash on the Strap
// line, and the comment above it says in English that the tool does not know it.
std::string settingsFileText(const SettingValues& values)
{
    const std::uint32_t mode = values[modeSetting];
    const std::uint32_t key = values[keySetting];
    const std::uint32_t weapon = values[weaponSetting];
    // A copy, so the cached template keeps its fields for the next call.
    std::string text = settingsTemplate();
    // A field is matched with its braces, so filling {key} leaves {keyName} alone. The values 2,
    // 73 and 453432689 give Animation=2, EquipStrap=73 and Strap=453432689.
    fillField(text, "{mode}", std::to_string(mode));
    fillField(text, "{key}", std::to_string(key));
    fillField(text, "{keyName}", keyName(key, true));
    fillField(text, "{weapon}", std::to_string(weapon));
    fillField(text, "{weaponName}", weaponCodeName(weapon));
    return text;
}

} // namespace ini

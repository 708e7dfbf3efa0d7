#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

// What each animation mode does, for the check's output, the written file (in English, as its
// comments are) and the page.
struct ModeInfo
{
    int mode;
    Message label;    // what the player sees, for choosing it
    Message summary;  // after "mode N: "
    Message sentence; // for a player choosing one
};

std::span<const ModeInfo> modeInfos();
const ModeInfo* findMode(std::uint32_t mode);
// Follows the modes wherever they are listed for players.
constexpr Message otherModesSentence =
    msg("modes: other values", "Any other value: the hotkey does nothing.");

// The meaning of a value beside its number: `mode 2: quick draw, clip "0"`, `key 73 (I)`,
// `weapon 453432689 (Pistol, WEAPON_PISTOL)`, the weapon named as weaponNameSaid names it.
std::string modeMeaning(std::uint32_t mode);
std::string keyMeaning(std::uint32_t code);
std::string weaponMeaning(std::uint32_t hash);
// One of the three, for the setting at that place in settingInfos().
std::string settingMeaning(std::size_t setting, std::uint32_t value);
// What is told of several settings, one after another: `mode 2: quick draw, clip "0"; key 73
// (I)`. Not a list by joinList: a setting's meaning may hold that list's commas.
std::string settingsInRow(const std::vector<std::string>& told);

// The name of a key code, in the language in use, or in English for a file's comments.
std::string keyName(std::uint32_t code, bool english = false);
// The code name of a weapon hash, for a file's comments and the READMEs; unknownWeaponName's
// English for an add-on weapon.
std::string weaponCodeName(std::uint32_t hash);
constexpr Message unknownWeaponName =
    msg("check: name of an unknown weapon", "a weapon this tool does not know");

// A commented Quendril.ini with CRLF line ends, its first line a comment so that an editor that
// adds a byte-order mark cannot hide a section; what `new` writes and the page saves.
std::string settingsFileText(const SettingValues& values);

// Replaces every field, such as {mode}, in text; false when there is none.
bool fillField(std::string& text, std::string_view field, std::string_view value);

// Players' files end their lines with CRLF: text with LF line ends, converted.
std::string withCrlf(std::string_view text);

} // namespace ini

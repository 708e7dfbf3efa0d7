#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/profileReader.h"
#include "tools/quendril-ini/language/messages.h"

namespace ini
{

// One of the plug-in's three settings: where it is written and what it is without the file.
// One setting, as everything that reads, checks, writes or shows it knows it: code goes through
// these three rather than naming each.
struct SettingInfo
{
    std::string_view name; // "mode", "key", "weapon": its name around the plug-in and on the page
    std::string_view section;
    std::string_view key; // also its name in JSON
    std::uint32_t defaultValue;
    // A value beside its number, such as `key 73 (I)`, and whether it does something.
    std::string (*meaning)(std::uint32_t value);
    bool (*meaningful)(std::uint32_t value);
    bool hashes; // its values are hashes, which weapon lists print in hexadecimal
    // How to find a value that does something.
    Message help;
    // The check's warning for a value that does nothing: its kind, and its sentence with the
    // line as written, {line}, before the help.
    std::string_view meaninglessKind;
    Message meaningless;
};

// In the order the plug-in reads them: mode, key, weapon.
enum SettingIndex
{
    modeSetting,
    keySetting,
    weaponSetting,
    settingCount,
};
const std::array<SettingInfo, settingCount>& settingInfos();

// A value for each setting, in that order.
using SettingValues = std::array<std::uint32_t, settingCount>;

// The plug-in's own defaults, which it uses without a file.
SettingValues defaultSettings();

// "Quendril.ini.txt", "Quendril (1).ini", "Quendril - Copy.ini", "quendril.ini.ini": the names a
// player's settings file ends up with (extensions hidden in Explorer, a second download, a
// copy), which the plug-in never reads.
bool isMisnamedSettingsFile(std::string_view name);

// What the plug-in gets for one setting from a file, read as Windows reads it.
struct SettingValue
{
    std::uint32_t value = 0;
    const Entry* entry = nullptr;       // the line it came from; none: the default
    std::optional<IntegerReading> read; // how the line's value was read, when one was
    // Why Windows may read something else, or read it differently from Wine; empty when sure.
    std::string uncertain;
};

struct SettingsReading
{
    ProfileFile file;
    std::array<SettingValue, settingCount> values;
};

SettingsReading readSettings(std::string_view bytes);

} // namespace ini

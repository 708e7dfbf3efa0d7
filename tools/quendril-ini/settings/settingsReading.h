#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/profileReader.h"

namespace ini
{

// One of the plug-in's three settings: where it is written and what it is without the file.
struct SettingInfo
{
    std::string_view section;
    std::string_view key;
    std::uint32_t defaultValue;
};

// In the order the plug-in reads them: mode, key, weapon.
const std::array<SettingInfo, 3>& settingInfos();
enum SettingIndex
{
    animationSetting,
    equipKeySetting,
    strapSetting,
};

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
    std::array<SettingValue, 3> values;
};

SettingsReading readSettings(std::string_view bytes);

} // namespace ini

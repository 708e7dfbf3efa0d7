#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/quendril-ini/profileReader.h"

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

bool sameName(std::string_view a, std::string_view b); // names are not case-sensitive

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

const SectionHeader* findSection(const ProfileFile& file, std::string_view section);

// The entry that GetPrivateProfileInt finds for a section and key, if any.
const Entry* findEntry(const ProfileFile& file, std::string_view section, std::string_view key);

// The line GetPrivateProfileInt takes its integer from, and how it reads it; none when the key is
// missing or its value empty (quotes or not), and the default applies.
struct IntegerEntry
{
    const Entry* entry;
    IntegerReading read;
};
std::optional<IntegerEntry> findInteger(const ProfileFile& file, std::string_view section,
                                        std::string_view key);

} // namespace ini

/*
 * Reads a settings file into the value each setting gets, and holds the table that describes the
 * settings to the rest of the tool. readSettings parses the bytes once and walks the rows of that
 * table: each value starts as the default, is replaced by the entry found for its section and key,
 * and ends with a note from uncertainty where Windows may read otherwise. The rows also carry the
 * functions that explain and judge a value, so callers can loop over settings.
 * isMisnamedSettingsFile stands apart and looks only at a file's name.
 */
#include "tools/quendril-ini/settings/settingsReading.h"

#include <algorithm>

#include "common/asciiCase.h"
#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "settings/settingsFile.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace ini
{

namespace
{

// The rows must stand in SettingIndex order: the assertion below only finds a missing row, not two
// that are swapped. The lambdas capture nothing, which lets them convert to the plain function
// pointers in SettingInfo.
constexpr std::array<SettingInfo, settingCount> settingRows = {{
    {"mode", settingsSection, animationModeEntry, defaultAnimationMode, modeMeaning,
     [](std::uint32_t mode) { return findMode(mode) != nullptr; }, false,
     msg("check: help for Animation",
         "Write Animation=1 (draw and holster), 2 or 3 (quick draws)."),
     "inactive-mode",
     msg("check: inactive-mode warning",
         "{line}: only modes 1, 2 and 3 do something, so the hotkey does nothing.")},
    {"key", keysSection, equipKeyEntry, defaultEquipKey, keyMeaning,
     [](std::uint32_t code) { return gamedata::findVirtualKey(static_cast<int>(code)) != nullptr; },
     false, msg("check: help for EquipStrap", "Find a key's code with: quendril-ini key NAME"),
     "unknown-key-code",
     msg("check: unknown-key-code warning", "{line}: no key or mouse button has this "
                                            "virtual-key code, so the hotkey never fires.")},
    {"weapon", settingsSection, strapWeaponEntry, defaultStrapWeapon, weaponMeaning,
     [](std::uint32_t hash) { return gamedata::findWeapon(hash) != nullptr; }, true,
     msg("check: help for Strap", "Find a weapon's hash with: quendril-ini hash NAME"),
     "unknown-weapon",
     msg("check: unknown-weapon warning",
         "{line} is not the hash of a weapon this tool knows, which is fine for an add-on "
         "weapon.")},
}};
// A SettingIndex without its row would stand in the table empty, with no name or meaning, and
// crash the first reader: the build stops instead.
static_assert(std::none_of(settingRows.begin(), settingRows.end(),
                           [](const SettingInfo& info) { return info.name.empty(); }),
              "a row for each SettingIndex");

} // namespace

const std::array<SettingInfo, settingCount>& settingInfos()
{
    return settingRows;
}

SettingValues defaultSettings()
{
    SettingValues values{};
    for (std::size_t i = 0; i < settingCount; ++i)
    {
        values[i] = settingInfos()[i].defaultValue;
    }
    return values;
}

namespace
{

// Whether Wine, which skips a byte-order mark, finds a value for this setting in the section
// that the mark hides from Windows.
bool hiddenByMark(const ProfileFile& file, const SettingInfo& info)
{
    const std::optional<std::string> hidden =
        file.firstLineAfterMark ? sectionHeaderName(*file.firstLineAfterMark) : std::nullopt;
    if (!hidden || !sameName(*hidden, info.section))
    {
        return false;
    }
    for (const Entry& entry : file.entries)
    {
        if (entry.sectionLine == 0 && entry.line > 1 && sameName(entry.key, info.key))
        {
            return entry.value && !entry.value->empty();
        }
    }
    return false;
}

// Gives only the first reason that applies, in the order of the tests: a value both cut and
// negative is reported as cut.
std::string uncertainty(const ProfileFile& file, const SettingInfo& info, const SettingValue& got)
{
    // Must come before the test of got.read: a hidden section can leave the setting with nothing
    // read, and the note would be lost.
    if (hiddenByMark(file, info))
    {
        return tr(msg("check: uncertain value",
                      "Windows keeps the byte-order mark, so it does not see [{section}] on line "
                      "1; Wine skips the mark and reads the line"),
                  {{"section", std::string(info.section)}});
    }
    if (!got.read)
    {
        return "";
    }
    // readSettings sets read and entry together, so entry is not null once read holds a value.
    const std::string_view text = *got.entry->value;
    // Skips signs and quotes to where the number begins. For -0x10 that is position 1, with 0
    // there and x at position 2, so the prefix is reported. The size test keeps a lone 0 from
    // being indexed past its end.
    const std::size_t digits = text.find_first_not_of("+-\"'");
    if (digits != std::string_view::npos && text.substr(digits).starts_with("0") &&
        text.size() > digits + 1 &&
        std::string_view("xXoObB").find(text[digits + 1]) != std::string_view::npos)
    {
        return tr(msg("check: uncertain value", "not known whether Windows reads a 0x, 0o or 0b "
                                                "prefix as Wine does (lower case only)"));
    }
    if (got.read->cut)
    {
        return tr(msg("check: uncertain value", "longer than {limit} characters: Wine reads only "
                                                "the start, and Windows may read more"),
                  {{"limit", std::to_string(integerTextLimit)}});
    }
    // A negative zero is left out, since it is 0 either way.
    if (got.read->negative && got.value != 0)
    {
        return tr(msg("check: uncertain value",
                      "negative: Wine reads it as its 32-bit pattern, and Windows may read 0"));
    }
    return "";
}

} // namespace

SettingsReading readSettings(std::string_view bytes)
{
    // The parsed file stays in the result beside the values, because their entry pointers refer to
    // its lines.
    SettingsReading reading{parseProfile(bytes), {}};
    for (std::size_t i = 0; i < settingInfos().size(); ++i)
    {
        const SettingInfo& info = settingInfos()[i];
        SettingValue& got = reading.values[i];
        // Set first, so that the default stands when the file has no entry for the setting.
        got.value = info.defaultValue;
        if (const std::optional<IntegerEntry> found =
                findInteger(reading.file, info.section, info.key))
        {
            got.entry = found->entry;
            got.read = found->read;
            got.value = found->read.value;
        }
        // Comes last, since uncertainty looks at the entry, read and value filled in above.
        got.uncertain = uncertainty(reading.file, info, got);
    }
    return reading;
}

bool isMisnamedSettingsFile(std::string_view name)
{
    std::string stem = common::asciiLowered(name);
    // Compared in lower case, so QUENDRIL.INI counts as the right name as well.
    if (stem == "quendril.ini")
    {
        return false;
    }
    bool wasIni = false;
    // Repeats until a pass cuts nothing, so stacked extensions go in whatever order they stand:
    // quendril.ini.txt loses .txt, then .ini, and leaves quendril with wasIni set. A plain
    // quendril.txt never sets wasIni and is not reported.
    for (bool cut = true; cut;)
    {
        cut = false;
        for (std::string_view extension : {".txt", ".ini"})
        {
            if (stem.ends_with(extension))
            {
                wasIni = wasIni || extension == ".ini";
                stem.resize(stem.size() - extension.size());
                cut = true;
            }
        }
    }
    // The longer form must be tried first: taking " copy" out of "quendril - copy" would leave
    // "quendril -". The text is removed from the middle too, so "quendril - copy (2)" becomes
    // "quendril (2)" for the next step.
    for (std::string_view copy : {" - copy", " copy"})
    {
        if (const std::size_t at = stem.find(copy); at != std::string::npos)
        {
            stem.erase(at, copy.size());
        }
    }
    if (const std::size_t open = stem.find(" ("); open != std::string::npos && stem.ends_with(")"))
    {
        stem.erase(open);
    }
    // For a stem of blanks alone the search gives npos, and npos + 1 is 0, so the whole stem is
    // erased.
    stem.erase(stem.find_last_not_of(' ') + 1);
    return wasIni && stem == "quendril";
}

} // namespace ini

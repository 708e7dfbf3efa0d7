#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/quendril-ini/pathText.h"

namespace ini
{

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, in any case and with any extension: on
// Windows such a name opens a device, never a file, and every settings file ends up there.
bool isReservedDeviceName(const std::filesystem::path& path);

// The settings file's bytes, or why they cannot be had: a message that begins with the name as
// the player gave it.
struct SettingsFileBytes
{
    std::optional<std::string> bytes;
    bool missing = false; // there is no such file
    std::string problem;
};
SettingsFileBytes readSettingsFile(const std::filesystem::path& path, const std::string& shownName);

// Writes a settings file, replacing one only when told to; the reason when it cannot.
std::optional<std::string> writeSettingsFile(const std::filesystem::path& path,
                                             const std::string& shownName, const std::string& text,
                                             bool replace);

// The name of a file in a folder as the game finds it, whatever its letter case, as
// "Quendril.ini" finds quendril.INI: the name itself when there is none.
std::string findFileName(const std::filesystem::path& folder, std::string_view wanted);

} // namespace ini

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

// One likely mistake in a settings file, with how to fix it.
// A line that the warning's message says to write instead, in its setting's section.
struct LineFix
{
    std::string section;
    std::string key;
    std::uint32_t value;
};

struct Warning
{
    int line;         // 0: the whole file
    std::string kind; // a stable name for scripts, such as "wrong-section"
    std::string message;
    std::optional<LineFix> fix = std::nullopt; // none: the fix is no line to write
};

// The warnings for a file, named as the player named it (in a fix that replaces it).
std::vector<Warning> checkSettings(const SettingsReading& reading, const std::string& fileName);

} // namespace ini

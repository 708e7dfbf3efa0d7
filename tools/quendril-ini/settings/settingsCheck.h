#pragma once

#include <string>
#include <vector>

#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

// One likely mistake in a settings file, with how to fix it.
struct Warning
{
    int line;         // 0: the whole file
    std::string kind; // a stable name for scripts, such as "wrong-section"
    std::string message;
};

std::vector<Warning> checkSettings(const SettingsReading& reading);

} // namespace ini

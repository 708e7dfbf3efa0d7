#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/quendril-ini/settingsCheck.h"

namespace ini
{

// What `check` found in one file: its reading, its warnings and, where there is one, what the
// platform's own reader gave.
struct CheckResult
{
    std::string fileName;                   // as the player named it
    std::optional<SettingsReading> reading; // none: there is no such file
    std::vector<Warning> warnings;
    std::optional<std::array<std::uint32_t, 3>> platform;
};

std::array<std::uint32_t, 3> valuesOf(const CheckResult& result);

std::string checkText(const CheckResult& result);
nlohmann::ordered_json checkJson(const CheckResult& result);

} // namespace ini

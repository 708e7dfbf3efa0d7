#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/settings/settingsCheck.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

// What `check` found in one file: its reading, its warnings and, where there is one, what the
// platform's own reader gave.
struct CheckResult
{
    std::string fileName;                   // as the player named it
    std::optional<SettingsReading> reading; // none: there is no such file
    std::vector<Warning> warnings;
    std::optional<SettingValues> platform;
};

SettingValues valuesOf(const CheckResult& result);

// What check prints, as text and as JSON; the status is 1 when there are warnings.
Answer checkAnswer(const CheckResult& result);

// The check of a file given as bytes, as the page has it.
CheckResult checkBytes(std::string fileName, std::string_view bytes);

// A settings file is a few hundred bytes; anything this big is the wrong file.
constexpr std::uintmax_t largestSettingsFile = 1 << 20;

// Why a file larger than that is refused, without its name, for a finding that names it.
std::string tooLargeReason();

// Why a file of this size is refused, with its name, the same for the command line and the page;
// none when it is not too large.
std::optional<std::string> tooLargeForSettings(const std::string& shownName, std::uintmax_t size);

// Why a folder under the settings' name is refused, by check, new, install and the doctor alike.
std::string folderForSettings(const std::string& shownName);

// Why check could not read the file; the JSON names the file.
Answer checkRefusal(const std::string& fileName, const std::string& reason);

} // namespace ini

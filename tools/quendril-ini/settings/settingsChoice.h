#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

// Why a typed value is refused, for the setting it is for.
struct Refusal
{
    SettingIndex setting;
    std::string reason;
};

// The values for what a player typed as the mode, key and weapon, which `new` writes and the
// page saves, or every reason they are refused, one per setting, in the words of where they were
// typed: a file that check would warn about is never written.
std::variant<SettingValues, std::vector<Refusal>>
chooseSettings(std::string_view mode, std::string_view key, std::string_view weapon,
               Audience audience = Audience::commandLine);

// Why the text for the weapon is refused, as chooseSettings says it; none when it names a weapon.
std::optional<std::string> weaponRefusal(std::string_view weapon, Audience audience);

// The reasons in one message, as the command line prints them.
std::string refusalText(const std::vector<Refusal>& refusals);

} // namespace ini

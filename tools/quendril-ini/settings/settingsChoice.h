#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

// The values for what a player typed as --mode, --key and --weapon, which `new` writes and the
// page saves, or why they are refused: a file that check would warn about is never written.
std::variant<SettingValues, std::string> chooseSettings(std::string_view mode, std::string_view key,
                                                        std::string_view weapon);

} // namespace ini

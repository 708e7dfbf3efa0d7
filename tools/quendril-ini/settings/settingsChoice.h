#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace ini
{

// The three values that `new` writes and the page saves.
struct SettingsChoice
{
    std::uint32_t mode;
    std::uint32_t key;
    std::uint32_t weapon;
};

// The choice for what a player typed as --mode, --key and --weapon, or why it is refused: a file
// that check would warn about is never written.
std::variant<SettingsChoice, std::string>
chooseSettings(std::string_view mode, std::string_view key, std::string_view weapon);

} // namespace ini

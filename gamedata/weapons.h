#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace gamedata
{

// The game's hash of a name: Jenkins one-at-a-time over the lower-cased text.
std::uint32_t gameHash(std::string_view name);

// The languages the game speaks, by the codes of the helper's languages ("en", "es_419",
// "zh_Hant"), English first.
std::span<const std::string_view> gameLanguages();

struct Weapon
{
    std::string_view name; // the game's code name, whose hash Strap= takes
    // What the game shows a player in each of gameLanguages(); empty where it has no name.
    std::span<const std::string_view> names;

    std::string_view english() const { return names.front(); }
    // Empty where the game has no name in that language, or does not speak it.
    std::string_view nameIn(std::string_view language) const;
};

// The weapons whose names we know, in the order a player browses them; hashes come from the names.
std::span<const Weapon> weapons();

const Weapon* findWeapon(std::uint32_t hash);

std::optional<std::string_view> weaponName(std::uint32_t hash);

} // namespace gamedata

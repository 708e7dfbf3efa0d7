#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace gamedata
{

// The game's hash of a name: Jenkins one-at-a-time over the lower-cased text.
std::uint32_t gameHash(std::string_view name);

struct Weapon
{
    std::string_view name;        // the game's code name, whose hash Strap= takes
    std::string_view displayName; // what the game shows a player
};

// The weapons whose names we know, in the order a player browses them; hashes come from the names.
std::span<const Weapon> weapons();

const Weapon* findWeapon(std::uint32_t hash);

std::optional<std::string_view> weaponName(std::uint32_t hash);

} // namespace gamedata

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gamedata/weapons.h"

namespace ini
{

// The name the game shows for the weapon in the language in use; its English where the game has
// none in that language.
std::string_view weaponNameInUse(const gamedata::Weapon& weapon);

// The weapon as the helper names it to a player: as the game does in the player's language, then
// the English ("Боевой пистолет (Combat Pistol)"); the English alone in English, and where the
// game has no name of its own for it in that language.
std::string weaponNameSaid(const gamedata::Weapon& weapon);

// Every name the game shows for the weapon, each once: the player's language's first, then the
// English, then the other languages' in the table's order.
std::vector<std::string_view> gameNamesOf(const gamedata::Weapon& weapon);

// The weapon's names in gameLanguages()'s order as names typed compare with them, folded by letter
// case and width (common::foldedText) once for all; empty where the game has no name.
const std::vector<std::string>& foldedGameNames(const gamedata::Weapon& weapon);

// The weapon a player means by a name typed: a code name, or a name the game shows in any of its
// languages, in any letter case and width; the player's language and English go before the
// others where two weapons would have it. Null for a name the game does not show.
const gamedata::Weapon* weaponNamed(std::string_view typed);

} // namespace ini

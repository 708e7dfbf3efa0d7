#pragma once

#include <string_view>
#include <vector>

#include "gamedata/weapons.h"

#include "tools/quendril-ini/answer.h"

namespace ini
{

// quendril-ini hash and key: the number for a name, or the name for a number.
Answer hashAnswer(std::string_view typed);
Answer keyAnswer(std::string_view typed);

// hash --list and key --list.
Answer weaponList();
Answer keyList();

// The weapons a search finds: those whose code name or a name the game shows in any of its
// languages holds what was typed (case, width, blanks, '_' and '-' aside), those by their name in
// the player's language first, then by the English, then by another's, each in the table's
// order; when none does, those that hash suggests for it, closest first, with close set. Nothing
// typed finds every weapon.
struct WeaponSearch
{
    std::vector<const gamedata::Weapon*> weapons;
    bool close = false;
};
WeaponSearch searchWeapons(std::string_view typed);

// What hash says of a weapon whose name in the game (the one typed, else the player's, else the
// English) the game gives others too, in any of its languages, naming them; empty for a name of
// its own.
std::string sharedNameNote(const gamedata::Weapon& weapon, std::string_view typed = {});

// "Did you mean X or Y?" for a mistyped weapon or key name; empty when nothing is close.
std::string weaponSuggestions(std::string_view typed);
std::string keySuggestions(std::string_view typed);

} // namespace ini

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/virtualKeys.h"
#include "tools/quendril-ini/settings/keyboardLayout.h"

namespace ini
{

// The key a player names, by any of its names: ours and their aliases (F5, PageUp, VK_F5), the
// names printed on the keyboards of the language in use (Entf, Bild auf) and in English, and
// those that the player's keyboard layout gives its keys (ENTF); letter case, blanks, '_' and '-'
// aside. None for any other name.
const gamedata::VirtualKey* keyNamed(std::string_view name);

// Every name keyNamed takes, ours first, for the suggestions after a mistyped one.
std::vector<std::string> keyNames();

// Whether text is one character other than a letter A to Z or a digit (which name their keys):
// such text stands for the key that types it.
bool isKeyCharacter(std::string_view text);

// The key that types one character on the keyboard layout in use, or on a US layout where the
// player's cannot be seen, and the character it was found by: a capital is the key of its small
// letter ("Ü" that of "ü"). None when no key types it.
struct CharacterKey
{
    LayoutKey key;
    std::string character;
};
std::optional<CharacterKey> keyTypingCharacter(std::string_view character);

// What key says of a key given by the character it types, one line each: on which layout it
// took the character, and what is held with the key, or that it is a dead key, with why that
// does not matter to the game (it polls the key, not the character).
std::string characterLayoutNote();
std::string characterKeyNote(std::string_view character);

// Why text that is neither a number nor a key's name is refused, after `"TEXT" `: for one
// character, that no key types it on the layout taken.
std::string keyNotTakenReason(std::string_view text);

// The name the keyboards of the language in use print on the key, where it is not one of ours
// ("Entf" for Delete); empty otherwise.
std::string keycapName(const gamedata::VirtualKey& key);

// Our name of the key with that one beside it, where there is one: "Delete / Entf".
std::string keyTitle(const gamedata::VirtualKey& key);

} // namespace ini

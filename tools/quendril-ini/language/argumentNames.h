#pragma once

#include "tools/quendril-ini/language/messages.h"

// The names of what the commands take, one each, as the help, the README and the messages call
// them.
namespace ini
{

constexpr Message gameFolderArgument =
    msg("argument: the game folder that a command takes, in capitals", "GAME FOLDER");
constexpr Message fileArgument =
    msg("argument: the settings file that check and new take, in capitals", "FILE");
constexpr Message weaponArgument =
    msg("argument: what hash takes, a weapon's name or its hash, in capitals", "NAME|NUMBER");
constexpr Message keyArgument =
    msg("argument: what key takes, a key's name or its code, in capitals", "NAME|CODE");

} // namespace ini

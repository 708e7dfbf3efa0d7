#pragma once

// Handle of a game character, as natives take and return it.
typedef int Ped;

// The game's 32-bit name hash of an object such as a weapon.
typedef unsigned int Hash;

static_assert(sizeof(Ped) == 4 && sizeof(Hash) == 4, "natives pass these as 32-bit values");

// The empty-handed weapon.
constexpr Hash WEAPON_UNARMED = 0xA2719263u;

// The weapon drawn when the settings name no other.
constexpr Hash WEAPON_PISTOL = 0x1B06D571u;

// The game's control for the weapon wheel, which the plug-in disables while the weapon is drawn.
constexpr int INPUT_SELECT_WEAPON = 37;

#pragma once

#include "host/gameTypes.h"

// Where the three settings are written (the file, its sections and their entries) and what each
// is without the file. The plug-in reads them with these; the settings helper checks and writes
// players' files with the same names.

// Relative on purpose: the game's current directory is the game folder, where players put it.
constexpr char settingsFileName[] = "./Quendril.ini";

constexpr char settingsSection[] = "Settings";
constexpr char keysSection[] = "Keys";

constexpr char animationModeEntry[] = "Animation"; // in settingsSection
constexpr char equipKeyEntry[] = "EquipStrap";     // in keysSection
constexpr char strapWeaponEntry[] = "Strap";       // in settingsSection

constexpr int defaultAnimationMode = 1;
constexpr int defaultEquipKey = 73; // the I key
constexpr Hash defaultStrapWeapon = WEAPON_PISTOL;

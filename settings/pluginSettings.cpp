#include "settings/pluginSettings.h"

#include <windows.h>

// Relative on purpose: the game's current directory is the game folder, where players put it.
static const char settingsFile[] = "./Quendril.ini";

// Dynamic initialisers, run in this order while the DLL loads and before DllMain: the settings
// are complete before the script is registered. Results are kept as the reader returns them,
// so every 32-bit weapon hash can be given.
int animationMode =
    static_cast<int>(GetPrivateProfileIntA("Settings", "Animation", 1, settingsFile));
int equipKey = static_cast<int>(GetPrivateProfileIntA("Keys", "EquipStrap", 73, settingsFile));
Hash strapWeapon =
    GetPrivateProfileIntA("Settings", "Strap", static_cast<int>(WEAPON_PISTOL), settingsFile);

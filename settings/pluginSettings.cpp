#include "settings/pluginSettings.h"

#include <windows.h>

#include "settings/settingsFile.h"

// Dynamic initialisers, run in this order while the DLL loads and before DllMain: the settings
// are complete before the script is registered. Results are kept as the reader returns them,
// so every 32-bit weapon hash can be given.
int animationMode = static_cast<int>(GetPrivateProfileIntA(settingsSection, animationModeEntry,
                                                           defaultAnimationMode, settingsFileName));
int equipKey = static_cast<int>(
    GetPrivateProfileIntA(keysSection, equipKeyEntry, defaultEquipKey, settingsFileName));
Hash strapWeapon = GetPrivateProfileIntA(settingsSection, strapWeaponEntry,
                                         static_cast<int>(defaultStrapWeapon), settingsFileName);

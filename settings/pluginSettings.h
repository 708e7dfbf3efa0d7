#pragma once

#include "host/gameTypes.h"

// Read once while the DLL loads; only read afterwards.
extern int animationMode; // 1 toggles draw and holster; 2 and 3 quick-draw; others do nothing
extern int equipKey;      // Windows virtual-key code of the hotkey
extern Hash strapWeapon;  // the weapon drawn

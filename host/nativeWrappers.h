#pragma once

#include "host/gameTypes.h"

// Typed wrappers, one native call each. Booleans come back as the game's raw 32-bit answer;
// callers decide whether they compare it with 0 or with 1.
int IS_PED_IN_ANY_VEHICLE(Ped ped);
int HAS_PED_GOT_WEAPON(Ped ped); // always about the configured weapon
int IS_PED_ARMED(Ped ped, int mask);
void SET_CURRENT_PED_WEAPON(Ped ped, Hash weapon);
void TASK_PLAY_ANIM(Ped ped, const char* dictionary, const char* clip, int durationMs);

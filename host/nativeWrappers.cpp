#include "host/nativeWrappers.h"

#include "host/nativeCall.h"
#include "host/nativeHashes.h"
#include "settings/pluginSettings.h"

int IS_PED_IN_ANY_VEHICLE(Ped ped)
{
    beginNative(IS_PED_IN_ANY_VEHICLE_HASH);
    pushInt(ped);
    pushInt(1); // also counts a vehicle being entered
    return callNativeForInt();
}

int HAS_PED_GOT_WEAPON(Ped ped)
{
    beginNative(HAS_PED_GOT_WEAPON_HASH);
    pushInt(ped);
    pushHash(strapWeapon);
    pushInt(0);
    return callNativeForInt();
}

int IS_PED_ARMED(Ped ped, int mask)
{
    beginNative(IS_PED_ARMED_HASH);
    pushInt(ped);
    pushInt(mask);
    return callNativeForInt();
}

void SET_CURRENT_PED_WEAPON(Ped ped, Hash weapon)
{
    beginNative(SET_CURRENT_PED_WEAPON_HASH);
    pushInt(ped);
    pushHash(weapon);
    pushInt(1); // put it in hand at once
    callNative();
}

void TASK_PLAY_ANIM(Ped ped, const char* dictionary, const char* clip, int durationMs)
{
    beginNative(TASK_PLAY_ANIM_HASH);
    pushInt(ped);
    pushString(dictionary);
    pushString(clip);
    pushFloat(2.0f);  // blend-in speed
    pushFloat(-2.0f); // blend-out speed
    pushInt(durationMs);
    pushInt(0);      // flags
    pushFloat(0.0f); // playback rate
    pushInt(0);      // lock X
    pushInt(0);      // lock Y
    pushInt(0);      // lock Z
    callNative();
}

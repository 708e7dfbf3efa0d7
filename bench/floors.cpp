/*
 * Makes fixed runs of host calls in endless loops and never branches on an answer; only the ped
 * handle is read back, to be passed on. The loops are put together from small helpers forced
 * inline, so that a helper adds no call of its own to the cost. Each stretch up to a scriptWait(0)
 * is one iteration, and the order of calls matters because it is compared with the plug-in's one
 * by one.
 */
#include "bench/floors.h"

#include "host/nativeHashes.h"
#include "host/scriptHost.h"
#include "settings/settingsFile.h"

namespace
{

constexpr int key = defaultEquipKey;
constexpr unsigned long long weapon = defaultStrapWeapon;
constexpr unsigned long long unarmed = 0xA2719263;
constexpr unsigned long long two = 0x40000000;      // 2.0f
constexpr unsigned long long minusTwo = 0xC0000000; // -2.0f

const char drawDictionary[] = "reaction@intimidation@1h";
const char quickDrawDictionary[] = "combat@reaction_aim@pistol";

#define ALWAYS_INLINE [[gnu::always_inline]] inline

ALWAYS_INLINE unsigned long long address(const char* text)
{
    return reinterpret_cast<unsigned long long>(text);
}

ALWAYS_INLINE void call(unsigned long long hash)
{
    nativeInit(hash);
    nativeCall();
}

// Slots are pushed left to right. An argument such as ped() makes its own native call, which is
// over before nativeInit here begins the new one; evaluated after it, it would replace the hash.
template <typename... Slots> ALWAYS_INLINE void call(unsigned long long hash, Slots... slots)
{
    nativeInit(hash);
    (nativePush64(slots), ...);
    nativeCall();
}

// PLAYER_PED_ID, whose answer is the first argument of the call that follows.
ALWAYS_INLINE unsigned long long ped()
{
    nativeInit(PLAYER_PED_ID_HASH);
    // Read at once, since the next native call may overwrite the answer. The cast keeps the low 32
    // bits and clears the rest of the slot.
    return static_cast<unsigned int>(*nativeCall());
}

ALWAYS_INLINE void requests()
{
    call(REQUEST_ANIM_SET_HASH, address(drawDictionary));
    call(REQUEST_ANIM_DICT_HASH, address(quickDrawDictionary));
}

ALWAYS_INLINE void enableAll()
{
    call(ENABLE_ALL_CONTROL_ACTIONS_HASH, 0ull);
    scriptWait(0);
}

ALWAYS_INLINE void disableSelect()
{
    call(DISABLE_CONTROL_ACTION_HASH, 2ull, 37ull, 1ull);
    scriptWait(0);
}

ALWAYS_INLINE void guard()
{
    GetAsyncKeyState(key);
    call(IS_PED_IN_ANY_VEHICLE_HASH, ped(), 1ull);
    call(HAS_PED_GOT_WEAPON_HASH, ped(), weapon, 0ull);
}

// firstWaitMs must not be 0, which would count as the end of an iteration. The draw waits 1000 +
// 1500 = 2500 ms, as long as its animation.
ALWAYS_INLINE void sequence(unsigned long long first, const char* dictionary, const char* clip,
                            unsigned long long animationMs, unsigned firstWaitMs,
                            unsigned long long second)
{
    call(SET_CURRENT_PED_WEAPON_HASH, ped(), first, 1ull);
    call(TASK_PLAY_ANIM_HASH, ped(), address(dictionary), address(clip), two, minusTwo, animationMs,
         0ull, 0ull, 0ull, 0ull, 0ull);
    scriptWait(firstWaitMs);
    call(SET_CURRENT_PED_WEAPON_HASH, ped(), second, 1ull);
    scriptWait(1500);
}

ALWAYS_INLINE void quickDraw(const char* clip)
{
    requests();
    guard();
    // The answers are dropped: making the four queries is the cost to be measured.
    call(IS_PED_ARMED_HASH, ped(), 4ull);
    call(IS_PED_ARMED_HASH, ped(), 5ull);
    call(IS_PED_ARMED_HASH, ped(), 6ull);
    call(IS_PED_ARMED_HASH, ped(), 7ull);
    sequence(unarmed, quickDrawDictionary, clip, 485, 500, weapon);
    enableAll();
}

} // namespace

void floorIdleModeOneHolstered()
{
    for (;;)
    {
        requests();
        // Mode 1 polls twice, once for the draw guard and once for the holster guard.
        GetAsyncKeyState(key);
        GetAsyncKeyState(key);
        enableAll();
    }
}

void floorIdleModeOneDrawn()
{
    for (;;)
    {
        requests();
        GetAsyncKeyState(key);
        GetAsyncKeyState(key);
        disableSelect();
    }
}

void floorIdleQuickDrawMode()
{
    for (;;)
    {
        requests();
        GetAsyncKeyState(key);
        enableAll();
    }
}

void floorIdleOtherMode()
{
    for (;;)
    {
        requests();
        enableAll();
    }
}

// disableSelect and enableAll each end an iteration, so 100 rounds are 200 iterations.
void floorDrawThenHolster()
{
    for (;;)
    {
        requests();
        guard();
        sequence(unarmed, drawDictionary, "intro", 2500, 1000, weapon);
        disableSelect();

        // The draw guard fails at the drawn test, after its poll; the holster guard passes.
        requests();
        GetAsyncKeyState(key);
        guard();
        sequence(weapon, drawDictionary, "outro", 2500, 1500, unarmed);
        enableAll();
    }
}

void floorQuickDrawModeTwo()
{
    for (;;)
    {
        quickDraw("0");
    }
}

void floorQuickDrawModeThree()
{
    for (;;)
    {
        quickDraw("-0");
    }
}

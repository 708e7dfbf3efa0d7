#include "draw/drawController.h"

#include "host/nativeCall.h"
#include "host/nativeHashes.h"
#include "host/nativeWrappers.h"
#include "host/scriptHost.h"
#include "settings/pluginSettings.h"

static bool weaponDrawn = false;
bool weaponSelectAllowed = true;

constexpr char drawDictionary[] = "reaction@intimidation@1h";
constexpr char quickDrawDictionary[] = "combat@reaction_aim@pistol";
constexpr char drawClip[] = "intro";
constexpr char holsterClip[] = "outro";
constexpr char mode2QuickDrawClip[] = "0";
constexpr char mode3QuickDrawClip[] = "-0";

constexpr int drawAnimationMs = 2500;
constexpr int quickDrawAnimationMs = 485;
constexpr DWORD finalWaitMs = 1500;

// Asked afresh before every native that takes it: the player's character may change at any wait.
static Ped playerPed()
{
    beginNative(PLAYER_PED_ID_HASH);
    return callNativeForInt();
}

static void requestAnimations()
{
    beginNative(REQUEST_ANIM_SET_HASH);
    pushString(drawDictionary);
    callNative();
    beginNative(REQUEST_ANIM_DICT_HASH);
    pushString(quickDrawDictionary);
    callNative();
}

// Level-triggered: only whether the key is down now counts, not a press since the last poll.
static bool hotkeyDown()
{
    return (GetAsyncKeyState(equipKey) & 0x8000) != 0;
}

// On foot and owning the weapon: the guards' tests after the key and the state.
static bool characterMayDraw()
{
    return IS_PED_IN_ANY_VEHICLE(playerPed()) == 0 && HAS_PED_GOT_WEAPON(playerPed()) == 1;
}

// The draw guard when drawn is false, the holster guard when it is true. Inline: in an idle frame
// only its key poll runs, and that belongs in the main loop, not behind a call.
static inline bool guardPasses(bool drawn)
{
    return hotkeyDown() && weaponDrawn == drawn && characterMayDraw();
}

static bool unarmed()
{
    for (int mask = 4; mask <= 7; ++mask)
    {
        if (IS_PED_ARMED(playerPed(), mask) != 0)
        {
            return false;
        }
    }
    return true;
}

// Every sequence has the same shape: switch, animate, wait, switch, wait.
static void playSequence(Hash firstWeapon, const char* dictionary, const char* clip,
                         int animationMs, DWORD firstWaitMs, Hash secondWeapon)
{
    SET_CURRENT_PED_WEAPON(playerPed(), firstWeapon);
    TASK_PLAY_ANIM(playerPed(), dictionary, clip, animationMs);
    scriptWait(firstWaitMs);
    SET_CURRENT_PED_WEAPON(playerPed(), secondWeapon);
    scriptWait(finalWaitMs);
}

static void quickDraw(const char* clip)
{
    playSequence(WEAPON_UNARMED, quickDrawDictionary, clip, quickDrawAnimationMs, 500, strapWeapon);
}

void drawControllerTick()
{
    requestAnimations();

    // The mode does not change after load, so one test picks the block.
    switch (animationMode)
    {
    case 1:
        if (guardPasses(false))
        {
            playSequence(WEAPON_UNARMED, drawDictionary, drawClip, drawAnimationMs, 1000,
                         strapWeapon);
            weaponDrawn = true;
            weaponSelectAllowed = false;
        }
        else if (guardPasses(true))
        {
            playSequence(strapWeapon, drawDictionary, holsterClip, drawAnimationMs, 1500,
                         WEAPON_UNARMED);
            weaponDrawn = false;
            weaponSelectAllowed = true;
        }
        return;
    case 2:
    case 3:
        if (guardPasses(false) && unarmed())
        {
            quickDraw(animationMode == 2 ? mode2QuickDrawClip : mode3QuickDrawClip);
        }
        return;
    default:
        return;
    }
}

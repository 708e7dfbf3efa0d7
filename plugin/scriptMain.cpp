/*
 * Runs the script as an endless loop: a pass lets the draw controller act, then enables the
 * controls or disables weapon selection as the controller's flag says, and sleeps until the next
 * frame.
 */
#include "plugin/scriptMain.h"

#include "draw/drawController.h"
#include "host/gameTypes.h"
#include "host/nativeCall.h"
#include "host/nativeHashes.h"
#include "host/scriptHost.h"

void scriptMain()
{
    scriptLoop();
}

void scriptLoop()
{
    for (;;)
    {
        // Comes before the test, so that the controls follow the flag as it stands in this same
        // frame.
        drawControllerTick();
        // Only the controller writes the flag, so one test decides between the two.
        if (weaponSelectAllowed)
        {
            beginNative(ENABLE_ALL_CONTROL_ACTIONS_HASH);
            pushInt(0);
            callNative();
        }
        else
        {
            beginNative(DISABLE_CONTROL_ACTION_HASH);
            pushInt(2);
            pushInt(INPUT_SELECT_WEAPON);
            pushInt(1);
            callNative();
        }
        scriptWait(0);
    }
}

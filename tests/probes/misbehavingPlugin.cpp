// A plug-in that misbehaves as the Probe section of ./Quendril.ini says, to show how the simulated
// game copes with one.
#include <windows.h>

#include "host/scriptHost.h"

namespace
{

const int behaviour =
    static_cast<int>(GetPrivateProfileIntA("Probe", "Behaviour", 0, "./Quendril.ini"));

enum Behaviour
{
    returnsFromScript = 1,
    pushesOutsideACall = 2,
    neverWaits = 3,
    crashes = 4,
    registersNothing = 5,
    waitsAMillisecond = 6,
};

void probeScript()
{
    switch (behaviour)
    {
    case pushesOutsideACall:
        nativePush64(3);
        scriptWait(0);
        break;
    case neverWaits:
        for (;;)
        {
            nativeInit(0xD80958FC74E988A6ull);
            nativeCall();
        }
    case waitsAMillisecond:
        for (;;)
        {
            scriptWait(1);
        }
    case crashes:
        *static_cast<volatile int*>(nullptr) = 1;
        break;
    default:
        break;
    }
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH && behaviour != registersNothing)
    {
        scriptRegister(module, probeScript);
    }
    return TRUE;
}

#include <windows.h>

#include "bench/floors.h"
#include "host/scriptHost.h"

// The floors' DLL starts as the plug-in's does, and registers as its script the floor that its
// settings file names by its place in the list.
extern "C" BOOL WINAPI dllStart(HINSTANCE module, DWORD reason, LPVOID)
{
#define QUENDRIL_FLOOR_ADDRESS(name) name,
    static void (*const floors[])() = {QUENDRIL_FLOORS(QUENDRIL_FLOOR_ADDRESS)};
#undef QUENDRIL_FLOOR_ADDRESS
    if (reason == DLL_PROCESS_ATTACH)
    {
        const UINT index = GetPrivateProfileIntA(floorSection, floorEntry, 0, ".\\Quendril.ini");
        scriptRegister(module, floors[index < sizeof floors / sizeof floors[0] ? index : 0]);
    }
    return TRUE;
}

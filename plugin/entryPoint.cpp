#include <windows.h>

#include "host/scriptHost.h"
#include "plugin/scriptMain.h"

// Called once the settings are read: in the DLL by its own start (plugin/dllStart.cpp), natively
// by the runner that loads the module.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        scriptRegister(module, scriptMain);
    }
    return TRUE;
}

#include <windows.h>

#include "host/scriptHost.h"
#include "plugin/scriptMain.h"

// The C runtime's DLL start-up looks for this unmangled name, after static initialisation.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        scriptRegister(module, scriptMain);
    }
    return TRUE;
}

// The two Windows functions the plug-in calls, for its native build: both answer from the active
// backend.
#include <windows.h>

#include "sim/hostBackend.h"

SHORT GetAsyncKeyState(int virtualKey)
{
    return sim::activeHost().keyState(virtualKey);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName)
{
    return sim::activeHost().profileInt(section, key, defaultValue, fileName);
}

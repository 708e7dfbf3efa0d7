// The two Windows functions the plug-in calls, for its native build: both answer from the session.
#include <windows.h>

#include "sim/hostSession.h"

SHORT GetAsyncKeyState(int virtualKey)
{
    return sim::activeSession().keyState(virtualKey);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName)
{
    return sim::activeSession().profileInt(section, key, defaultValue, fileName);
}

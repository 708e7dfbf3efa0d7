// An empty Windows program or DLL with a version resource, standing in for a file of the game
// folder (the game, the script host, an ASI loader) in the doctor's tests. Compiled once as a
// program, once as a DLL and once as a loader's DLL; each stand-in adds its version resource.
#include <windows.h>

#ifdef STAND_IN_DLL
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
#ifdef STAND_IN_LOADER_EXPORT
extern "C" __declspec(dllexport) int IsUltimateASILoader()
{
    return 1;
}
#endif
// Exported under the host's own names by sim/windows/ScriptHookV.def, by a host's stand-in alone.
extern "C" void scriptRegister() {}
extern "C" void scriptWait() {}
extern "C" void nativeInit() {}
extern "C" void nativePush64() {}
extern "C" void nativeCall() {}
#else
int main()
{
    return 0;
}
#endif

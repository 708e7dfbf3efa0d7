// An empty Windows program or DLL with a version resource, standing in for a file of the game
// folder (the game, the script host, an ASI loader) in the doctor's tests.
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
#else
int main()
{
    return 0;
}
#endif

#include <windows.h>

// The DLL's own start, in place of the C run-time's: the plug-in needs nothing of that run-time
// but its static initialisation, run here in the same order before DllMain, so the settings are
// read before the script registers.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

// The linker's list of static initialisers: a marker, the functions, then a null. They run from
// the last to the first, as the C run-time runs them.
extern "C" void (*__CTOR_LIST__[])();

namespace
{

void runStaticInitialisers()
{
    unsigned long long count = 0;
    while (__CTOR_LIST__[count + 1] != nullptr)
    {
        ++count;
    }
    for (; count > 0; --count)
    {
        __CTOR_LIST__[count]();
    }
}

} // namespace

extern "C" BOOL WINAPI dllStart(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        runStaticInitialisers();
    }
    return DllMain(module, reason, reserved);
}

// The simulated game's executable. The game itself lives in the stand-in ScriptHookV.dll, so that
// the plug-in and this loader share one host.
#include "sim/windows/simulator.h"

// Wide arguments: names that the ANSI code page cannot spell reach the game intact.
int wmain(int argc, wchar_t** argv)
{
    return simulatorMain(argc, argv);
}

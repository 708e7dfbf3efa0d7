// The simulated game's executable. The game itself lives in the stand-in ScriptHookV.dll, so that
// the plug-in and this loader share one host.
#include "sim/windows/simulator.h"

int main(int argc, char** argv)
{
    return simulatorMain(argc, argv);
}

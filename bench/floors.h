#pragma once

// The floor of each measured iteration: straight-line code that makes only the host operations
// that the behaviour requires for it, in order, and nothing else. Each runs as a main loop that
// never returns, like the plug-in's. They live in a module of their own, found by these names.
extern "C"
{
    [[noreturn]] void floorIdleModeOneHolstered();
    [[noreturn]] void floorIdleModeOneDrawn();
    [[noreturn]] void floorIdleQuickDrawMode(); // modes 2 and 3 make the same operations
    [[noreturn]] void floorIdleOtherMode();
    [[noreturn]] void floorDrawThenHolster(); // two iterations each time round
    [[noreturn]] void floorQuickDrawModeTwo();
    [[noreturn]] void floorQuickDrawModeThree();
}

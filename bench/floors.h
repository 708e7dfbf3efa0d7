#pragma once

// The floor of each measured iteration: straight-line code that makes only the host operations
// that the behaviour requires for it, in order, and nothing else. Each runs as a main loop that
// never returns, like the plug-in's. They live in a module of their own, found by these names; the
// floors' DLL is told one by its place in this list.
#define QUENDRIL_FLOORS(FLOOR)                                                                     \
    FLOOR(floorIdleModeOneHolstered)                                                               \
    FLOOR(floorIdleModeOneDrawn)                                                                   \
    FLOOR(floorIdleQuickDrawMode) /* modes 2 and 3 make the same operations */                     \
    FLOOR(floorIdleOtherMode)                                                                      \
    FLOOR(floorDrawThenHolster) /* two iterations each time round */                               \
    FLOOR(floorQuickDrawModeTwo)                                                                   \
    FLOOR(floorQuickDrawModeThree)

#define QUENDRIL_DECLARE_FLOOR(name) [[noreturn]] void name();
extern "C"
{
    QUENDRIL_FLOORS(QUENDRIL_DECLARE_FLOOR)
}
#undef QUENDRIL_DECLARE_FLOOR

// Where the floors' DLL reads which floor to run.
constexpr const char floorSection[] = "Floor";
constexpr const char floorEntry[] = "Index";

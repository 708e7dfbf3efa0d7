#pragma once

#include <cstdint>

// The least host the plug-in can run against, the same for the plug-in and for its floor: it keeps
// what any host must (the call being made, its arguments, its answer, the clock), answers as a
// game in which the player is on foot, owns the weapon and is unarmed, and counts the operations.
namespace bench
{

extern std::uint64_t hostOperations;
extern std::int16_t keyAnswer;     // what GetAsyncKeyState says
extern std::int32_t settingsMode;  // what the settings file gives as the mode
extern void (*registeredScript)(); // what the plug-in registered

// Runs entry, a main loop that never returns, for this many iterations (scriptWait(0) calls).
void runIterations(void (*entry)(), std::uint64_t iterations);

} // namespace bench

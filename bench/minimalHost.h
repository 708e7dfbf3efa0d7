#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The least host the plug-in can run against, the same for the plug-in and for its floor: it keeps
// what any host must (the call being made, its arguments, its answer, the clock), where the
// compiler cannot leave a store out, answers as a game in which the player is on foot, owns the
// weapon and is unarmed, and records the operations when asked.
namespace bench
{

extern std::int16_t keyAnswer;     // what GetAsyncKeyState says
extern std::int32_t settingsMode;  // what the settings file gives as the mode
extern void (*registeredScript)(); // what the plug-in registered

// What the host keeps of the call under way.
extern std::uint64_t callHash;
extern std::uint64_t arguments[16];
extern std::uint64_t argumentCount;

// When set, every operation is added to it as a line: its name, the hash, each argument, a string
// by its text. What the comparison of plug-in and floor reads.
extern std::vector<std::string>* recorded;

// Runs entry, a main loop that never returns, for this many iterations (scriptWait(0) calls).
void runIterations(void (*entry)(), std::uint64_t iterations);

} // namespace bench

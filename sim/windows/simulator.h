#pragma once

// Runs the simulated game: loads a plug-in from a game folder, runs its script on a scenario and
// prints what it did. Returns the process's exit status: 0 when the run ended as the scenario
// said, 1 when the plug-in misbehaved or crashed, 2 for bad arguments, scenarios or files.
extern "C" int simulatorMain(int argc, wchar_t** argv);

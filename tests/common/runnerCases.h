#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The cases that every runtime of the plug-in must run alike: the native build in the simulated
// host, the shipped DLL in the simulated game under Wine, and the shipped DLL on the emulated
// processor. Each is a scenario with the game folder's Quendril.ini, and what the run must show.
struct RunnerCase
{
    // Which lines of the run are compared: the script's own, from its first operation on, or
    // how it loads (the settings read, and the registration), which each runtime frames with
    // its own loader steps.
    enum class Part
    {
        script,
        load,
    };

    std::string name;
    std::string scenario;
    std::optional<std::string> ini;
    Part part = Part::script;
    std::vector<std::string> lines; // as sim::renderCalls gives them
    // A plug-in that misbehaves on purpose instead of Quendril, and the failure it must end in;
    // it links the C run-time, which the emulator does not provide.
    bool misbehaving = false;
    std::string failure = "";
};

const std::vector<RunnerCase>& runnerCases();

// The part of a run's lines that a case compares.
std::vector<std::string> comparedLines(const RunnerCase& c, const std::vector<std::string>& lines);

void PrintTo(const RunnerCase& c, std::ostream* out);

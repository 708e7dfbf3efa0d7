#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/trace.h"
#include "tests/common/commandRun.h"

// One run of the built Quendril.asi in the simulated game under Wine, in a game folder of its own.
struct WineRun
{
    int status = -1;
    std::string out;
    std::string err;
    std::vector<sim::HostEvent> events; // from --json output
    std::vector<std::string> lines;     // the events, one line per call
};

struct WineCase
{
    std::string name;               // also the game folder's name
    std::string scenario;           // the scenario file's text
    std::optional<std::string> ini; // the game folder's Quendril.ini, byte for byte
    bool json = true;               // false: the timeline a person reads
    // The built DLL to put in the game folder as Quendril.asi; empty for none.
    std::string plugin = "Quendril.asi";
};

WineRun runUnderWine(const WineCase& c);

// Suite.Test of the running test, for its case folders.
std::string currentTestName();

// The shipped DLL on the emulated processor of shipped-runner, in a folder of its own, with the
// game folder's Quendril.ini when given; the trace is read unless options ask for another output.
struct EmulatedRun
{
    CommandResult result;
    std::vector<sim::HostEvent> events;
};

inline const std::filesystem::path shippedDll =
    std::filesystem::path(QUENDRIL_WINDOWS_BUILD) / "Quendril.asi";

EmulatedRun runEmulated(const std::string& name, const std::string& scenario,
                        const std::optional<std::string>& ini,
                        const std::filesystem::path& dll = shippedDll,
                        const std::vector<std::string>& options = {});

// A file of the source tree, such as scenarios/default.scenario, byte for byte.
std::string sourceFile(const std::string& path);

// The path by which Wine's programs see a Linux path.
std::string windowsPath(const std::filesystem::path& path);

// A fresh, empty folder for one case.
std::filesystem::path wineCaseFolder(const std::string& name);

// The Windows tree's quendril-ini.exe.
inline const std::filesystem::path helperExe =
    std::filesystem::path(QUENDRIL_WINDOWS_BUILD) / "quendril-ini.exe";

// scripts/wine-run, through which every Wine run of the project goes.
inline const std::string wineLauncher = QUENDRIL_SOURCE_DIR "/scripts/wine-run";

// Runs a Windows program under Wine in the project's prefix, in folder, which keeps its output;
// its input is /dev/null unless given; with these variables added to the environment.
CommandResult runWine(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder,
                      const std::optional<std::string>& input = std::nullopt,
                      const std::vector<std::pair<std::string, std::string>>& environment = {});

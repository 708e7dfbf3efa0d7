/*
 * Runs the simulated game for the tests and turns what it prints into events they can check. A
 * case gets a fresh folder, its scenario and perhaps an INI are written there, and a command is
 * run in it, either through Wine or with the native runner that loads a given DLL. The output is
 * parsed as a trace only where the exit status and options allow it.
 */
#include "tests/wine/wineRun.h"

#include <gtest/gtest.h>

#include "sim/render.h"

namespace fs = std::filesystem;

// Works only while a test is running; outside one, GoogleTest has no current test and gives a null
// pointer.
std::string currentTestName()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

std::string sourceFile(const std::string& path)
{
    return readFile(fs::path(QUENDRIL_SOURCE_DIR) / path);
}

// Wine maps drive Z: to the Linux root, so "/a/./b" becomes "Z:\a\b". A relative path is completed
// from the test program's own working directory.
std::string windowsPath(const fs::path& path)
{
    std::string text = "Z:" + fs::absolute(path).lexically_normal().string();
    for (char& c : text)
    {
        c = c == '/' ? '\\' : c;
    }
    return text;
}

CommandResult runWine(const fs::path& program, const std::vector<std::string>& arguments,
                      const fs::path& folder, const std::optional<std::string>& input,
                      const std::vector<std::pair<std::string, std::string>>& environment)
{
    // Wine's environment comes from ctest, as scripts/wine.env sets it; the launcher is the
    // players' own.
    std::vector<std::string> command = {"timeout", "120", wineLauncher, program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runCommand(command, folder, folder, environment, input);
}

EmulatedRun runEmulated(const std::string& name, const std::string& scenario,
                        const std::optional<std::string>& ini, const fs::path& dll,
                        const std::vector<std::string>& options)
{
    // The suffix keeps this folder apart from the one runUnderWine makes for the same name, which
    // would otherwise be wiped.
    const fs::path folder = wineCaseFolder(name + ".emulated");
    writeFile(folder / "case.scenario", scenario);
    std::vector<std::string> command = {QUENDRIL_SHIPPED_RUNNER};
    command.insert(command.end(), options.begin(), options.end());
    if (ini)
    {
        writeFile(folder / "Quendril.ini", *ini);
        command.insert(command.end(), {"--ini", (folder / "Quendril.ini").string()});
    }
    command.insert(command.end(), {dll.string(), (folder / "case.scenario").string()});
    EmulatedRun run{runCommand(command, folder, folder), {}};
    // Options may change what is printed, so the events are filled only for a run without them;
    // otherwise they stay empty.
    if (options.empty() && (run.result.status == 0 || run.result.status == 1))
    {
        run.events = sim::parseTrace(run.result.out, name + " (emulated)");
    }
    return run;
}

fs::path wineCaseFolder(const std::string& name)
{
    const fs::path folder = fs::path(QUENDRIL_WINE_CASES) / name;
    // Leftovers of an earlier run go first. A second call with the same name therefore deletes
    // what the first caller wrote.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

WineRun runUnderWine(const WineCase& c)
{
    const fs::path build = QUENDRIL_WINDOWS_BUILD;
    const fs::path folder = wineCaseFolder(c.name);
    if (!c.plugin.empty())
    {
        // Whichever build the case names, the game finds it under this one file name.
        fs::copy_file(build / c.plugin, folder / "Quendril.asi");
    }
    if (c.ini)
    {
        writeFile(folder / "Quendril.ini", *c.ini);
    }
    writeFile(folder / "case.scenario", c.scenario);

    std::vector<std::string> arguments;
    if (c.json)
    {
        arguments.push_back("--json");
    }
    arguments.push_back(windowsPath(folder));
    arguments.push_back(windowsPath(folder / "case.scenario"));
    const CommandResult result = runWine(build / "simulated-game.exe", arguments, folder);

    WineRun run;
    run.status = result.status;
    run.out = result.out;
    run.err = result.err;
    // With another status, or without JSON, events and lines stay empty and the caller has only
    // the raw text.
    if (c.json && (run.status == 0 || run.status == 1))
    {
        run.events = sim::parseTrace(run.out, (folder / "out.txt").string());
        run.lines = sim::renderCalls(run.events);
    }
    return run;
}

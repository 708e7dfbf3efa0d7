// Runs a built Windows DLL, such as the shipped Quendril.asi, in an emulated processor instead of
// under Wine: the same simulated game answers it, and the same trace comes out, so two independent
// runtimes can be held against each other on the bytes players get. With --instructions it counts
// what the DLL's own code does in each main-loop iteration.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <optional>

#include "common/asciiCase.h"
#include "common/fileBytes.h"
#include "common/printableText.h"
#include "emulator/emulatedDll.h"
#include "emulator/hostNames.h"
#include "emulator/peImage.h"
#include "sim/hostSession.h"
#include "sim/render.h"
#include "sim/scenario.h"

namespace
{

constexpr int ranAsScenarioSaid = 0;
constexpr int pluginMisbehaved = 1;
constexpr int badInput = 2;

// Long enough for any section, key or file name the plug-in gives.
constexpr std::size_t maxText = 256;

int complain(const std::string& message, int status)
{
    std::fprintf(stderr, "shipped-runner: %s\n", message.c_str());
    return status;
}

// Why the run cannot go on, and the status that ends it.
struct Refusal
{
    std::string message;
    int status;
};

std::string readFile(const std::string& path, const char* what)
{
    std::optional<std::string> bytes = common::readWholeFile(path);
    if (!bytes)
    {
        throw Refusal{common::printable(path) + ": cannot read the " + what, badInput};
    }
    return *std::move(bytes);
}

struct Run
{
    std::unique_ptr<sim::HostSession> session;
    std::unique_ptr<emulator::EmulatedDll> dll;
    bool instructions = false;
    // The DLL's own counts when each iteration began, the first at the script's start.
    std::vector<emulator::EmulatedDll::Counts> iterationStarts;
};

Run run;

// What the run shows once it has ended: its trace, or the DLL's own work in each iteration; and
// its status.
int finish()
{
    const std::vector<sim::HostEvent>& events = run.session->events();
    if (run.instructions)
    {
        nlohmann::ordered_json iterations = nlohmann::ordered_json::array();
        for (std::size_t i = 1; i < run.iterationStarts.size(); ++i)
        {
            const auto& from = run.iterationStarts[i - 1];
            const auto& to = run.iterationStarts[i];
            iterations.push_back({{"instructions", to.instructions - from.instructions},
                                  {"ownCalls", to.ownCalls - from.ownCalls}});
        }
        const std::string out = nlohmann::ordered_json{{"iterations", iterations},
                                                       {"importsNotThroughTable",
                                                        run.dll->counts().importsNotThroughTable}}
                                    .dump() +
                                "\n";
        std::fputs(out.c_str(), stdout);
    }
    else
    {
        sim::writeJsonLines(events, [](std::string_view block)
                            { std::fwrite(block.data(), 1, block.size(), stdout); });
    }
    std::fflush(stdout);
    const std::string misbehaviour = sim::misbehaviour(sim::RunModel(events));
    return misbehaviour.empty() ? ranAsScenarioSaid : complain(misbehaviour, pluginMisbehaved);
}

// The game folder's settings file, which the session reads as the platform's reader does.
std::uint64_t profileInt(const std::uint64_t arguments[4])
{
    const auto text = [](std::uint64_t address)
    {
        std::optional<std::string> found = run.dll->text(address, maxText);
        if (!found)
        {
            run.session->fail("GetPrivateProfileIntA was given a pointer outside the DLL's memory");
        }
        return *found;
    };
    const std::string section = text(arguments[0]);
    const std::string key = text(arguments[1]);
    const auto defaultValue = static_cast<std::int32_t>(arguments[2]);
    const std::string file = text(arguments[3]);
    return run.session->profileInt(section.c_str(), key.c_str(), defaultValue, file.c_str());
}

using ImportCall = emulator::EmulatedDll::ImportCall;

struct Binding
{
    const char* dll;
    const char* function;
    ImportCall call;
};

// The host's five operations, by the plain names that the DLL calls them by, and the two Windows
// functions.
const std::vector<Binding>& bindings()
{
    static const std::vector<Binding> table = {
        {"ScriptHookV.dll", "scriptRegister",
         [](const std::uint64_t* a)
         {
             run.session->scriptRegister(a[0], reinterpret_cast<void (*)()>(a[1]));
             return std::uint64_t{0};
         }},
        {"ScriptHookV.dll", "scriptWait",
         [](const std::uint64_t* a)
         {
             if (static_cast<std::uint32_t>(a[0]) == 0)
             {
                 run.iterationStarts.push_back(run.dll->counts());
             }
             run.session->scriptWait(static_cast<std::uint32_t>(a[0]));
             return std::uint64_t{0};
         }},
        {"ScriptHookV.dll", "nativeInit",
         [](const std::uint64_t* a)
         {
             run.session->nativeInit(a[0]);
             return std::uint64_t{0};
         }},
        {"ScriptHookV.dll", "nativePush64",
         [](const std::uint64_t* a)
         {
             run.session->nativePush64(a[0]);
             return std::uint64_t{0};
         }},
        {"ScriptHookV.dll", "nativeCall",
         [](const std::uint64_t*)
         {
             // Handed back in the emulated memory, where the DLL can read it.
             *run.dll->resultSlot() = *run.session->nativeCall();
             return reinterpret_cast<std::uint64_t>(run.dll->resultSlot());
         }},
        {"USER32.dll", "GetAsyncKeyState",
         [](const std::uint64_t* a)
         {
             return static_cast<std::uint64_t>(static_cast<std::uint16_t>(
                 run.session->keyState(static_cast<std::int32_t>(a[0]))));
         }},
        {"KERNEL32.dll", "GetPrivateProfileIntA", profileInt},
    };
    return table;
}

// The plain name of a host operation that the DLL imports by its decorated name, or "".
std::string plainName(const std::string& decorated)
{
    for (const HostName& name : hostNames)
    {
        if (decorated == name.decorated)
        {
            return name.plain;
        }
    }
    return "";
}

ImportCall bind(const emulator::PeImport& import)
{
    const std::string function = common::sameIgnoringAsciiCase(import.dll, "ScriptHookV.dll")
                                     ? plainName(import.function)
                                     : import.function;
    for (const Binding& binding : bindings())
    {
        if (common::sameIgnoringAsciiCase(import.dll, binding.dll) && function == binding.function)
        {
            return binding.call;
        }
    }
    throw emulator::PeError(emulator::PeFault::badImports,
                            "cannot bind its import " + common::printable(import.function) +
                                " of " + common::printable(import.dll));
}

// Loads the DLL and runs its script until the session ends the run, which throws RunEnded.
void loadAndRun(const std::string& dllPath, const std::string& scenarioPath,
                const std::string& iniPath)
{
    sim::Scenario scenario;
    try
    {
        scenario = sim::parseScenarioFile(readFile(scenarioPath, "scenario"),
                                          common::printable(scenarioPath));
    }
    catch (const sim::ScenarioError& error)
    {
        throw Refusal{error.what(), badInput};
    }
    if (!iniPath.empty())
    {
        scenario.settingsFile = readFile(iniPath, "settings file");
    }
    // Ending the run inside an import's call stops the emulation there.
    run.session = std::make_unique<sim::HostSession>(scenario, [] { throw emulator::RunEnded{}; });
    const auto ended = [] { return run.dll && run.dll->ended(); };
    try
    {
        const emulator::PeImage image =
            emulator::readPe(readFile(dllPath, "DLL"), common::printable(dllPath));
        run.dll = std::make_unique<emulator::EmulatedDll>(image, bind);
        run.session->readTextWith([](std::uint64_t address, std::size_t limit)
                                  { return run.dll->text(address, limit); });
        // DLL_PROCESS_ATTACH: the settings are read and the script registers.
        run.dll->call(run.dll->base() + image.entryRva, {run.dll->base(), 1, 0});
    }
    catch (const emulator::PeError& error)
    {
        throw Refusal{error.what(), badInput};
    }
    catch (const emulator::EmulationError& error)
    {
        throw Refusal{common::printable(dllPath) + ", while it loaded: " + error.what(),
                      pluginMisbehaved};
    }
    if (ended())
    {
        return;
    }
    run.session->recordLoad(run.dll->base());
    const auto script = reinterpret_cast<std::uint64_t>(run.session->registeredScript());
    if (script == 0)
    {
        throw Refusal{common::printable(dllPath) + ": registered no script", pluginMisbehaved};
    }
    run.iterationStarts.push_back(run.dll->counts());
    try
    {
        run.dll->call(script, {});
    }
    catch (const emulator::EmulationError& error)
    {
        throw Refusal{common::printable(dllPath) + ", in its script: " + error.what(),
                      pluginMisbehaved};
    }
    if (!ended())
    {
        run.session->fail("the script returned");
    }
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Runs a Windows DLL's script in an emulated processor, in the simulated game, and "
                 "prints its trace as JSON lines.",
                 "shipped-runner"};
    std::string dllPath, scenarioPath, iniPath;
    app.add_flag("--instructions", run.instructions,
                 "instead, the DLL's own instructions and calls in each iteration, as JSON");
    app.add_option("--ini", iniPath, "the game folder's Quendril.ini (none without it)")
        ->type_name("FILE");
    app.add_option("DLL", dllPath)->required();
    app.add_option("SCENARIO", scenarioPath)->required();
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp&)
    {
        std::fputs(app.help().c_str(), stdout);
        return ranAsScenarioSaid;
    }
    catch (const CLI::ParseError& error)
    {
        std::fputs(app.help().c_str(), stderr);
        return complain(common::printable(error.what()), badInput);
    }

    try
    {
        loadAndRun(dllPath, scenarioPath, iniPath);
    }
    catch (const Refusal& refusal)
    {
        return complain(refusal.message, refusal.status);
    }
    catch (const emulator::RunEnded&)
    {
    }
    return finish();
}

#include "sim/windows/simulator.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sim/hostSession.h"
#include "sim/render.h"
#include "sim/scenario.h"
#include "sim/timeline.h"
#include "sim/windows/importRedirect.h"

namespace
{

constexpr int ranAsScenarioSaid = 0;
constexpr int pluginMisbehaved = 1;
constexpr int badInput = 2;

LPVOID loaderFiber = nullptr;

const char usage[] =
    "usage: simulated-game.exe [--json] GAME_FOLDER SCENARIO\n"
    "  Loads GAME_FOLDER\\Quendril.asi with GAME_FOLDER as the current directory,\n"
    "  runs its script on SCENARIO and prints a timeline and a summary, or with\n"
    "  --json one JSON object per host operation.\n";

int complain(const std::string& message, int status)
{
    std::fprintf(stderr, "simulated-game: %s\n", message.c_str());
    return status;
}

std::string fullPath(const std::string& path)
{
    char full[MAX_PATH * 4];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length == 0 || length >= sizeof full ? path : std::string(full, length);
}

bool isFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string systemMessage(DWORD error)
{
    char text[512] = "";
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    if (const std::size_t insert = message.find("%1"); insert != std::string::npos)
    {
        message.replace(insert, 2, "this file");
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
    {
        message.pop_back();
    }
    return (message.empty() ? "error" : message) + " (error " + std::to_string(error) + ")";
}

SHORT WINAPI simulatedGetAsyncKeyState(int virtualKey)
{
    return sim::activeSession().keyState(virtualKey);
}

void WINAPI runScript(LPVOID)
{
    sim::activeSession().registeredScript()();
    sim::activeSession().fail("the script returned");
}

// A crash in the plug-in ends the run with a message, not a crash dialog or dump.
LONG WINAPI reportCrash(EXCEPTION_POINTERS* exception)
{
    std::fprintf(stderr, "simulated-game: the plug-in crashed: exception 0x%08lX at %p\n",
                 exception->ExceptionRecord->ExceptionCode,
                 exception->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    ExitProcess(pluginMisbehaved);
}

} // namespace

int simulatorMain(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(reportCrash);
    _setmode(_fileno(stdout), _O_BINARY);

    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool json = !arguments.empty() && arguments.front() == "--json";
    if (json)
    {
        arguments.erase(arguments.begin());
    }
    if (arguments.size() != 2 || arguments[0].starts_with("-"))
    {
        std::fputs(usage, stderr);
        return badInput;
    }
    const std::string folder = fullPath(arguments[0]);
    const std::string scenarioPath = arguments[1];
    const std::string pluginPath = folder + "\\Quendril.asi";

    std::unique_ptr<sim::HostSession> session;
    try
    {
        session = std::make_unique<sim::HostSession>(sim::loadScenario(scenarioPath),
                                                     [] { SwitchToFiber(loaderFiber); });
    }
    catch (const sim::ScenarioError& error)
    {
        return complain(error.what(), badInput);
    }
    if (!isFile(pluginPath))
    {
        return complain(pluginPath + ": no such file", badInput);
    }
    // The game runs in its own folder, so that is where the plug-in finds ./Quendril.ini.
    if (!SetCurrentDirectoryA(folder.c_str()))
    {
        return complain(folder + ": cannot make it the current directory", badInput);
    }
    sim::setActiveSession(session.get());
    loaderFiber = ConvertThreadToFiber(nullptr);

    HMODULE plugin = LoadLibraryA(pluginPath.c_str());
    if (plugin == nullptr)
    {
        return complain(pluginPath + ": cannot load it: " + systemMessage(GetLastError()),
                        badInput);
    }
    session->recordLoad(reinterpret_cast<std::uint64_t>(plugin));
    // A plug-in that imports no GetAsyncKeyState polls no key, and there is nothing to drive.
    redirectImport(plugin, "USER32.dll", "GetAsyncKeyState",
                   reinterpret_cast<void*>(&simulatedGetAsyncKeyState));
    if (session->registeredScript() == nullptr)
    {
        return complain(pluginPath + ": registered no script", pluginMisbehaved);
    }
    SwitchToFiber(CreateFiber(0, runScript, nullptr));

    const std::vector<sim::HostEvent>& events = session->events();
    if (json)
    {
        for (const sim::HostEvent& event : events)
        {
            std::printf("%s\n", sim::toJson(event).c_str());
        }
    }
    else
    {
        std::printf("Quendril.asi from %s, on %s\n\n%s\n%s", folder.c_str(), scenarioPath.c_str(),
                    sim::renderTimeline(events).c_str(), sim::renderSummary(events).c_str());
    }
    std::fflush(stdout);
    const std::string misbehaviour = sim::misbehaviour(events);
    if (!misbehaviour.empty())
    {
        return complain(misbehaviour, pluginMisbehaved);
    }
    return ranAsScenarioSaid;
}

#include "sim/windows/simulator.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/windowsText.h"
#include "settings/settingsFile.h"
#include "sim/hostSession.h"
#include "sim/picture.h"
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
sim::HostSession* session = nullptr;

const char usage[] =
    "usage: simulated-game.exe [--json] [--svg FILE] GAME_FOLDER SCENARIO\n"
    "  Loads GAME_FOLDER\\Quendril.asi with GAME_FOLDER as the current directory,\n"
    "  runs its script on SCENARIO and prints a timeline and a summary, or with\n"
    "  --json one JSON object per host operation; --svg also draws the run in FILE.\n";

int complain(const std::string& message, int status)
{
    std::fprintf(stderr, "simulated-game: %s\n", message.c_str());
    return status;
}

std::wstring fullPath(const std::wstring& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    return length == 0 || length >= size ? path : full.substr(0, length);
}

// The form that Windows takes literally: a file named aux or nul is a file, not a device, and
// there is no length limit. Only the folders are made full: that would turn such a name into
// the device's.
std::wstring literalPath(const std::wstring& path)
{
    if (path.starts_with(L"\\\\?\\"))
    {
        return path;
    }
    // A full path with a drive, as simulate.sh gives: taken as it is, for normalising would drop
    // a folder's trailing dots and fail past MAX_PATH.
    const bool drive = path.size() > 2 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    if (drive && path.find(L"\\.") == std::wstring::npos && path.find(L"/.") == std::wstring::npos)
    {
        std::wstring literal = path;
        std::replace(literal.begin(), literal.end(), L'/', L'\\');
        return L"\\\\?\\" + literal;
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder =
        fullPath(slash == std::wstring::npos ? L"." : path.substr(0, slash + 1));
    const std::wstring full = folder + (folder.ends_with(L"\\") ? L"" : L"\\") +
                              (slash == std::wstring::npos ? path : path.substr(slash + 1));
    return full.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
}

bool isFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(literalPath(path).c_str());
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

// Reads a scenario file whole, after checking that it is a file of a sane size.
sim::Scenario readScenario(const std::wstring& path, const std::string& shownName)
{
    HANDLE file = CreateFileW(literalPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        throw sim::ScenarioError(
            shownName + ": cannot open the scenario file: " + systemMessage(GetLastError()));
    }
    const std::unique_ptr<void, decltype(&CloseHandle)> closer(file, CloseHandle);
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size))
    {
        throw sim::ScenarioError(shownName + ": not a regular file");
    }
    sim::checkScenarioSize(static_cast<std::uint64_t>(size.QuadPart), shownName);
    // To its end, whatever size it reports (a file of /proc says 0), within the limit.
    std::string contents;
    std::string block(1 << 16, '\0');
    for (DWORD read = 0;; contents.append(block.data(), read))
    {
        if (!ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &read, nullptr))
        {
            throw sim::ScenarioError(
                shownName + ": cannot read the scenario file: " + systemMessage(GetLastError()));
        }
        if (read == 0)
        {
            break;
        }
        sim::checkScenarioSize(contents.size() + read, shownName);
    }
    return sim::parseScenarioFile(contents, shownName);
}

// The picture's title: the scenario's file name, and the values the plug-in read from the game
// folder, the current directory, at load.
sim::PictureTitle pictureTitle(const std::wstring& scenarioPath)
{
    const std::size_t slash = scenarioPath.find_last_of(L"\\/");
    return {
        common::utf8(slash == std::wstring::npos ? scenarioPath : scenarioPath.substr(slash + 1)),
        "Quendril.asi",
        static_cast<std::int32_t>(GetPrivateProfileIntA(settingsSection, animationModeEntry,
                                                        defaultAnimationMode, settingsFileName)),
        static_cast<std::int32_t>(
            GetPrivateProfileIntA(keysSection, equipKeyEntry, defaultEquipKey, settingsFileName)),
        GetPrivateProfileIntA(settingsSection, strapWeaponEntry,
                              static_cast<INT>(defaultStrapWeapon), settingsFileName)};
}

SHORT WINAPI simulatedGetAsyncKeyState(int virtualKey)
{
    return session->keyState(virtualKey);
}

void WINAPI runScript(LPVOID)
{
    session->registeredScript()();
    session->fail("the script returned");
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

extern "C" __declspec(dllexport) int simulatorMain(int argc, wchar_t** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(reportCrash);
    // Plain LF line ends, as on the Linux side that reads them.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    std::vector<std::wstring> arguments(argv + 1, argv + argc);
    bool json = false;
    std::wstring svgPath;
    while (!arguments.empty() && (arguments.front() == L"--json" || arguments.front() == L"--svg"))
    {
        if (arguments.front() == L"--svg")
        {
            if (arguments.size() < 2 || arguments[1].empty())
            {
                std::fputs(usage, stderr);
                return badInput;
            }
            svgPath = arguments[1];
            arguments.erase(arguments.begin());
        }
        else
        {
            json = true;
        }
        arguments.erase(arguments.begin());
    }
    if (arguments.size() != 2 || arguments[0].starts_with(L"-") || arguments[0].empty() ||
        arguments[1].empty())
    {
        std::fputs(usage, stderr);
        return badInput;
    }
    // Everything printed is UTF-8, whatever the names hold.
    const std::wstring folder = fullPath(arguments[0]);
    const std::wstring pluginPath = folder + L"\\Quendril.asi";
    const std::string shownFolder = common::utf8(folder);
    const std::string shownScenario = common::utf8(arguments[1]);
    const std::string shownPlugin = common::utf8(pluginPath);

    sim::Scenario scenario;
    std::unique_ptr<sim::HostSession> ownSession;
    try
    {
        scenario = readScenario(arguments[1], shownScenario);
        ownSession =
            std::make_unique<sim::HostSession>(scenario, [] { SwitchToFiber(loaderFiber); });
    }
    catch (const sim::ScenarioError& error)
    {
        return complain(error.what(), badInput);
    }
    if (!isFile(pluginPath))
    {
        return complain(shownPlugin + ": no such file", badInput);
    }
    // The game runs in its own folder, so that is where the plug-in finds ./Quendril.ini.
    if (!SetCurrentDirectoryW(folder.c_str()))
    {
        return complain(shownFolder + ": cannot make it the current directory", badInput);
    }
    // Opened before the run, so that a picture that cannot be written costs no run.
    FILE* svg = nullptr;
    if (!svgPath.empty() && (svg = _wfopen(literalPath(svgPath).c_str(), L"wb")) == nullptr)
    {
        return complain(common::utf8(svgPath) + ": cannot write the picture there", badInput);
    }
    session = ownSession.get();
    sim::setActiveHost(session);
    loaderFiber = ConvertThreadToFiber(nullptr);

    HMODULE plugin = LoadLibraryW(literalPath(pluginPath).c_str());
    if (plugin == nullptr)
    {
        return complain(shownPlugin + ": cannot load it: " + systemMessage(GetLastError()),
                        badInput);
    }
    session->recordLoad(reinterpret_cast<std::uint64_t>(plugin));
    // A plug-in that imports no GetAsyncKeyState polls no key, and there is nothing to drive.
    redirectImport(plugin, "USER32.dll", "GetAsyncKeyState",
                   reinterpret_cast<void*>(&simulatedGetAsyncKeyState));
    if (session->registeredScript() == nullptr)
    {
        return complain(shownPlugin + ": registered no script", pluginMisbehaved);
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
        std::printf("Quendril.asi from %s, on %s\n\n%s\n%s", shownFolder.c_str(),
                    shownScenario.c_str(), sim::renderTimeline(events).c_str(),
                    sim::renderSummary(sim::tellRun(events)).c_str());
    }
    std::fflush(stdout);
    if (svg != nullptr)
    {
        const std::string picture =
            sim::renderPicture(sim::tellRun(events), scenario, pictureTitle(arguments[1]));
        if (std::fwrite(picture.data(), 1, picture.size(), svg) != picture.size() ||
            std::fclose(svg) != 0)
        {
            return complain(common::utf8(svgPath) + ": cannot write the picture there", badInput);
        }
    }
    const std::string misbehaviour = sim::misbehaviour(events);
    if (!misbehaviour.empty())
    {
        return complain(misbehaviour, pluginMisbehaved);
    }
    return ranAsScenarioSaid;
}

#include "sim/windows/simulator.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "common/printableText.h"
#include "common/windowsText.h"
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
            sim::ScenarioFault::notAFile,
            shownName + ": cannot open the scenario file: " + systemMessage(GetLastError()));
    }
    const std::unique_ptr<void, decltype(&CloseHandle)> closer(file, CloseHandle);
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size))
    {
        throw sim::ScenarioError(sim::ScenarioFault::notAFile, shownName + ": not a regular file");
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
                sim::ScenarioFault::notAFile,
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

// The picture's title: the scenario's file name.
sim::PictureTitle pictureTitle(const std::wstring& scenarioPath)
{
    const std::size_t slash = scenarioPath.find_last_of(L"\\/");
    return {
        common::utf8(slash == std::wstring::npos ? scenarioPath : scenarioPath.substr(slash + 1)),
        "Quendril.asi"};
}

SHORT WINAPI simulatedGetAsyncKeyState(int virtualKey)
{
    return session->keyState(virtualKey);
}

// The game folder's own INI answers, through the platform's reader; the run records each read.
UINT WINAPI recordedGetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file)
{
    const UINT answer = GetPrivateProfileIntA(section, key, defaultValue, file);
    session->recordProfileRead(section, key, defaultValue, file, answer);
    return answer;
}

// A plug-in that imports no GetAsyncKeyState polls no key, and there is nothing to drive.
void redirectPlatform(HMODULE module)
{
    redirectImport(module, "USER32.dll", "GetAsyncKeyState",
                   reinterpret_cast<void*>(&simulatedGetAsyncKeyState));
    redirectImport(module, "KERNEL32.dll", "GetPrivateProfileIntA",
                   reinterpret_cast<void*>(&recordedGetPrivateProfileIntA));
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

struct Arguments
{
    bool json = false;
    std::wstring svgPath;
    std::wstring folder;
    std::wstring scenarioPath;
};

// The command line, or nothing once it has said what is wrong with it.
std::optional<Arguments> readArguments(int argc, wchar_t** argv)
{
    CLI::App app{"Loads GAME_FOLDER\\Quendril.asi with GAME_FOLDER as the current directory, runs "
                 "its script on SCENARIO and prints a timeline and a summary.",
                 "simulated-game.exe"};
    app.set_help_flag();
    // A path on the current drive, /games/run.scenario, is a path, not an option.
    app.allow_windows_style_options(false);
    std::string svgPath, folder, scenarioPath;
    bool json = false;
    app.add_flag("--json", json, "one JSON object per host operation instead");
    const CLI::Validator named(
        [](const std::string& name) { return name.empty() ? "an empty name" : ""; }, "NAME");
    app.add_option("--svg", svgPath, "also draw the run in FILE")->type_name("FILE")->check(named);
    app.add_option("GAME_FOLDER", folder)->required()->check(named);
    app.add_option("SCENARIO", scenarioPath)->required()->check(named);
    // As UTF-8, and last first: the parser takes a vector of arguments from its back.
    std::vector<std::string> reversed;
    for (int i = argc - 1; i > 0; --i)
    {
        reversed.push_back(common::utf8(argv[i]));
    }
    try
    {
        app.parse(reversed);
    }
    catch (const CLI::ParseError& error)
    {
        // What the parser says, with whatever was typed shown safely.
        complain(common::printable(error.what()), badInput);
        std::fputs(app.help().c_str(), stderr);
        return std::nullopt;
    }
    return Arguments{json, common::utf16(svgPath), common::utf16(folder),
                     common::utf16(scenarioPath)};
}

// What the run prints: its trace as JSON lines, or its timeline and what happened.
void printRun(const sim::RunModel& run, const sim::RunStory& story, const Arguments& arguments,
              const std::string& shownFolder)
{
    if (!arguments.json)
    {
        std::printf("Quendril.asi from %s, on %s\n\n%s\n%s", shownFolder.c_str(),
                    common::utf8(arguments.scenarioPath).c_str(), sim::renderTimeline(run).c_str(),
                    sim::renderSummary(story).c_str());
        return;
    }
    sim::writeJsonLines(run.events(), [](std::string_view block)
                        { std::fwrite(block.data(), 1, block.size(), stdout); });
}

// Loads the plug-in, which reads its settings and registers its script, and runs that script
// until the session ends it. Returns a refusal, or "" once the run is over.
std::string runPlugin(const std::wstring& pluginPath, int& status)
{
    const std::string shownPlugin = common::utf8(pluginPath);
    loaderFiber = ConvertThreadToFiber(nullptr);
    HMODULE plugin = loadRedirected(literalPath(pluginPath).c_str(), redirectPlatform);
    if (plugin == nullptr)
    {
        status = badInput;
        return shownPlugin + ": cannot load it: " + systemMessage(GetLastError());
    }
    session->recordLoad(reinterpret_cast<std::uint64_t>(plugin));
    if (session->registeredScript() == nullptr)
    {
        status = pluginMisbehaved;
        return shownPlugin + ": registered no script";
    }
    SwitchToFiber(CreateFiber(0, runScript, nullptr));
    return "";
}

} // namespace

extern "C" __declspec(dllexport) int simulatorMain(int argc, wchar_t** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(reportCrash);
    // Plain LF line ends, as on the Linux side that reads them.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    const std::optional<Arguments> arguments = readArguments(argc, argv);
    if (!arguments)
    {
        return badInput;
    }
    // Everything printed is UTF-8, whatever the names hold.
    const std::wstring folder = fullPath(arguments->folder);
    const std::wstring pluginPath = folder + L"\\Quendril.asi";
    const std::string shownFolder = common::utf8(folder);

    sim::Scenario scenario;
    std::unique_ptr<sim::HostSession> ownSession;
    try
    {
        scenario = readScenario(arguments->scenarioPath, common::utf8(arguments->scenarioPath));
        ownSession =
            std::make_unique<sim::HostSession>(scenario, [] { SwitchToFiber(loaderFiber); });
    }
    catch (const sim::ScenarioError& error)
    {
        return complain(error.what(), badInput);
    }
    if (!isFile(pluginPath))
    {
        return complain(common::utf8(pluginPath) + ": no such file", badInput);
    }
    // The game runs in its own folder, so that is where the plug-in finds ./Quendril.ini.
    if (!SetCurrentDirectoryW(folder.c_str()))
    {
        return complain(shownFolder + ": cannot make it the current directory", badInput);
    }
    // Opened before the run, so that a picture that cannot be written costs no run.
    const std::string shownSvg = common::utf8(arguments->svgPath);
    FILE* svg = nullptr;
    if (!arguments->svgPath.empty() &&
        (svg = _wfopen(literalPath(arguments->svgPath).c_str(), L"wb")) == nullptr)
    {
        return complain(shownSvg + ": cannot write the picture there", badInput);
    }
    session = ownSession.get();
    sim::setActiveHost(session);
    int status = ranAsScenarioSaid;
    if (const std::string refusal = runPlugin(pluginPath, status); !refusal.empty())
    {
        return complain(refusal, status);
    }

    // Read once, for the timeline, the summary, the picture and the verdict alike.
    const sim::RunModel run(session->events());
    const sim::RunStory story =
        arguments->json && svg == nullptr ? sim::RunStory{} : sim::tellRun(run);
    printRun(run, story, *arguments, shownFolder);
    std::fflush(stdout);
    if (svg != nullptr)
    {
        const sim::Picture picture =
            sim::renderPicture(story, scenario, pictureTitle(arguments->scenarioPath));
        if (std::fwrite(picture.svg.data(), 1, picture.svg.size(), svg) != picture.svg.size() ||
            std::fclose(svg) != 0)
        {
            return complain(shownSvg + ": cannot write the picture there", badInput);
        }
        if (!picture.stopped.empty())
        {
            std::fprintf(stderr, "simulated-game: %s: %s\n", shownSvg.c_str(),
                         picture.stopped.c_str());
        }
    }
    const std::string misbehaviour = sim::misbehaviour(run);
    return misbehaviour.empty() ? ranAsScenarioSaid : complain(misbehaviour, pluginMisbehaved);
}

// One soak run of the shipped Quendril.asi: this stand-in ScriptHookV.dll writes the game folder's
// Quendril.ini, loads the plug-in from there as the game would, and runs its script against the
// soak's checker.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <vector>

#include "common/windowsText.h"
#include "sim/windows/importRedirect.h"
#include "tests/soak/soakChecker.h"
#include "tests/soak/soakPlan.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace
{

soak::SoakChecker* checker = nullptr;
// The DLL imports no allocator: the interface check holds it to the seven functions it calls, so
// it cannot allocate, and there is nothing to count.
std::uint64_t allocationsSoFar()
{
    return 0;
}

SHORT WINAPI soakGetAsyncKeyState(int virtualKey)
{
    return checker->keyState(virtualKey);
}

// The file the plan says: the one `quendril-ini new` writes when it holds every setting, else
// only the sections and settings it holds; none at all when it has no file.
bool writeSettings(const std::wstring& path, const soak::RunPlan& plan)
{
    const soak::Settings& settings = plan.settings;
    const auto& holds = plan.file.holds;
    if (!plan.file.exists)
    {
        return true;
    }
    std::string text;
    if (holds[0] && holds[1] && holds[2])
    {
        text = ini::settingsFileText({static_cast<std::uint32_t>(settings.mode),
                                      static_cast<std::uint32_t>(settings.key), settings.weapon});
    }
    else
    {
        text += holds[0] || holds[2] ? "[Settings]\r\n" : "";
        text += holds[0] ? "Animation=" + std::to_string(settings.mode) + "\r\n" : "";
        text += holds[2] ? "Strap=" + std::to_string(settings.weapon) + "\r\n" : "";
        text += holds[1] ? "[Keys]\r\nEquipStrap=" + std::to_string(settings.key) + "\r\n" : "";
    }
    FILE* file = _wfopen(path.c_str(), L"wb");
    const bool written =
        file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return file != nullptr && std::fclose(file) == 0 && written;
}

} // namespace

// Usage: soak-game.exe GAME_FOLDER SEED RUN ITERATIONS REPLAY_COMMAND
extern "C" __declspec(dllexport) int soakMain(int argc, wchar_t** argv)
{
    // Plain LF line ends, as on the Linux side that reads them.
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 2; i < argc; ++i)
    {
        arguments.push_back(common::utf8(argv[i]));
    }
    static soak::RunPlan plan{};
    if (argc < 2 || !soak::planFromArguments(arguments, "soak-game.exe GAME_FOLDER", plan))
    {
        return 2;
    }
    const std::wstring folder = argv[1];
    if (!writeSettings(folder + L"\\Quendril.ini", plan) || !SetCurrentDirectoryW(folder.c_str()))
    {
        std::fprintf(stderr, "soak-game: %s: cannot write Quendril.ini there\n",
                     common::utf8(folder).c_str());
        return 2;
    }
    static soak::SoakChecker soakChecker(plan, allocationsSoFar);
    checker = &soakChecker;
    sim::setActiveHost(checker);

    HMODULE plugin = LoadLibraryW((folder + L"\\Quendril.asi").c_str());
    if (plugin == nullptr)
    {
        std::fprintf(stderr, "soak-game: %s\\Quendril.asi: cannot load it (error %lu)\n",
                     common::utf8(folder).c_str(), GetLastError());
        return 2;
    }
    if (checker->registrations() != 1 ||
        checker->registeredModule() != reinterpret_cast<std::uint64_t>(plugin))
    {
        checker->diverge("one scriptRegister with the plug-in's own module", "%d registration(s)",
                         checker->registrations());
    }
    redirectImport(plugin, "USER32.dll", "GetAsyncKeyState",
                   reinterpret_cast<void*>(&soakGetAsyncKeyState));
    checker->registeredScript()();
    checker->diverge("a script that never returns", "it returned");
}

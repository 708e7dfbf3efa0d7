#include <windows.h>

#include <shellapi.h>

#include "common/windowsText.h"
#include "tools/quendril-ini/platform.h"
#include "tools/quendril-ini/settingsReading.h"

namespace ini
{

std::vector<std::string> utf8Arguments(int, char**)
{
    // What the tool prints is UTF-8 too.
    SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
    {
        arguments.push_back(common::utf8(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

std::optional<std::array<std::uint32_t, 3>> readWithPlatform(const std::filesystem::path& file)
{
    // A full path: a bare name would be looked for in the Windows folder. The wide form keeps
    // names that the ANSI code page cannot spell; it reads the file exactly as the ANSI one does.
    const std::wstring path = std::filesystem::absolute(file).wstring();
    std::array<std::uint32_t, 3> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const SettingInfo& info = settingInfos()[i];
        const std::wstring section(info.section.begin(), info.section.end());
        const std::wstring key(info.key.begin(), info.key.end());
        values[i] = GetPrivateProfileIntW(section.c_str(), key.c_str(),
                                          static_cast<INT>(info.defaultValue), path.c_str());
    }
    return values;
}

std::filesystem::path programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size())
        {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

bool consoleIsOurs()
{
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

} // namespace ini

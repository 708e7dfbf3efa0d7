/*
 * Answers the platform's questions through the Win32 API, using its wide calls so that names
 * outside the ANSI code page survive, and hands text back as UTF-8. Paths stay std::filesystem
 * paths. Several calls report a short buffer or a failure through their return value or
 * GetLastError, which is read straight after the call, before another can overwrite it. Apart from
 * the console's output code page, which utf8Arguments sets for the whole process, the functions
 * keep no state between them.
 */
#include <windows.h>

#include <shellapi.h>

#include "common/windowsText.h"
#include "tools/quendril-ini/commandLine/platform.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

// The parameters of main are ignored because they come in the ANSI code page; the words are split
// anew from the wide command line, the program's own name first.
std::vector<std::string> utf8Arguments(int, char**)
{
    // What the tool prints is UTF-8 too.
    SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
    {
        std::string argument = common::utf8(wide[i]);
        // In "D:\Games\GTA V\" Windows takes the last backslash for an escaped quote; no name
        // ends in a quote, which Windows does not allow in names.
        if (argument.size() > 1 && argument.back() == '"')
        {
            // The argument arrives as D:\Games\GTA V" and leaves with the backslash back in the
            // quote's place. A lone quote is left as it is.
            argument.back() = '\\';
        }
        arguments.push_back(std::move(argument));
    }
    // CommandLineToArgvW allocates the array and its strings as one block, so one call frees them,
    // after the last word is copied.
    LocalFree(wide);
    return arguments;
}

std::optional<SettingValues> readWithPlatform(const std::filesystem::path& file)
{
    // A full path: a bare name would be looked for in the Windows folder. The wide form keeps
    // names that the ANSI code page cannot spell; it reads the file exactly as the ANSI one does.
    const std::wstring path = std::filesystem::absolute(file).wstring();
    SettingValues values{};
    // The values stand in the order of settingInfos, and the shared index is what ties them to it.
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const SettingInfo& info = settingInfos()[i];
        // Widened character by character, which is right only for ASCII names.
        const std::wstring section(info.section.begin(), info.section.end());
        const std::wstring key(info.key.begin(), info.key.end());
        // A missing key gives the default, and so does a missing file, so this result alone does
        // not tell whether the file exists.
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
        // A path that does not fit is cut and its length reported as the full buffer size, so only
        // a smaller length is complete. The buffer grows from 260 to 520, 1040 and so on. A
        // failure gives 0, and with it an empty path.
        if (length < path.size())
        {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

std::optional<std::vector<ListedName>> listFolder(const std::filesystem::path& folder,
                                                  std::size_t most)
{
    // FILETIME counts 100 ns from 1601; the system clock, from 1970.
    constexpr std::uint64_t from1601To1970 = 116444736000000000;
    FirstNames names(most);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
    {
        // The root of a drive has no "." entry, so an empty one finds nothing at all: that is an
        // empty list, not a failure.
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional(names.take()) : std::nullopt;
    }
    do
    {
        const std::wstring_view name = found.cFileName;
        // These two name the folder itself and its parent, not something in it.
        if (name == L"." || name == L"..")
        {
            continue;
        }
        const bool folderFound = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool device = (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0;
        const std::uint64_t ticks = std::uint64_t(found.ftLastWriteTime.dwHighDateTime) << 32 |
                                    found.ftLastWriteTime.dwLowDateTime;
        // The size and the time come in two 32-bit halves. The subtraction is unsigned and the
        // cast makes it signed, so a time one second before 1970 wraps around and comes out as
        // -10000000 ticks, as it should.
        names.offer({folder / std::wstring(name), folderFound, !folderFound && !device,
                     std::uint64_t(found.nFileSizeHigh) << 32 | found.nFileSizeLow,
                     std::chrono::system_clock::time_point(
                         std::chrono::duration_cast<std::chrono::system_clock::duration>(
                             std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(
                                 std::int64_t(ticks - from1601To1970))))});
    } while (FindNextFileW(search, &found));
    // Reached however the loop ends; the search handle would stay open without it.
    FindClose(search);
    return names.take();
}

std::filesystem::path longPathForm(const std::filesystem::path& folder)
{
    // Below the limit, with room for the names in it.
    constexpr std::size_t roomy = 200;
    std::error_code error;
    const std::wstring path = std::filesystem::absolute(folder, error).lexically_normal().wstring();
    // A path that already has the prefix must not get it twice.
    if (error || path.size() < roomy || path.starts_with(L"\\\\?\\"))
    {
        return folder;
    }
    // Windows takes a prefixed path literally, so "..", "." and forward slashes have to be gone,
    // which lexically_normal sees to. A share needs its own form: \\server\share becomes
    // \\?\UNC\server\share, without its first two backslashes.
    return path.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + path.substr(2) : L"\\\\?\\" + path;
}

bool underWine()
{
    // Wine's ntdll exports this function and that of Windows does not.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

GameRecords gameRecordsHere()
{
    GameRecords records;
    records.registry = [](std::string_view key,
                          std::string_view value) -> std::optional<std::string>
    {
        // The part before the first backslash names the hive: HKCU is the current user's, and any
        // other name is read as the local machine's.
        const std::size_t slash = key.find('\\');
        const std::string_view hive = key.substr(0, slash);
        const HKEY root = hive == "HKCU" ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        const std::wstring path = common::utf16(key.substr(slash + 1));
        const std::wstring name = common::utf16(value);
        DWORD size = 0;
        // Text; an expandable one comes expanded, as text.
        constexpr DWORD texts = RRF_RT_REG_SZ;
        // With no buffer, the call only tells the size, in bytes and with the closing null.
        if (RegGetValueW(root, path.c_str(), name.c_str(), texts, nullptr, nullptr, &size) !=
            ERROR_SUCCESS)
        {
            return std::nullopt;
        }
        // For "abc" the size is 8 bytes, which gives 4 characters and one to spare; the next call
        // is told 10 bytes.
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        if (RegGetValueW(root, path.c_str(), name.c_str(), texts, nullptr, text.data(), &size) !=
            ERROR_SUCCESS)
        {
            // Also the way out when the value has grown past the buffer between the two calls.
            return std::nullopt;
        }
        // Cuts the closing null and the spare room, which would otherwise be part of the string: 5
        // characters become 3.
        text.resize(wcsnlen(text.c_str(), text.size()));
        return common::utf8(text);
    };
    const wchar_t* programData = _wgetenv(L"ProgramData");
    records.epicManifests = std::filesystem::path(programData != nullptr && *programData != L'\0'
                                                      ? programData
                                                      : L"C:\\ProgramData") /
                            "Epic" / "EpicGamesLauncher" / "Data" / "Manifests";
    return records;
}

bool heldByAnotherProgram(const std::filesystem::path& file)
{
    // Opened as replacing it would open it, with everything shared: only a program that shares
    // less stands in the way.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Other errors, such as a missing file or denied access, are answered with false: they do not
    // show that a program holds it.
    if (handle == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
               error == ERROR_USER_MAPPED_FILE;
    }
    CloseHandle(handle);
    return false;
}

std::optional<std::string> replaceFile(const std::filesystem::path& from,
                                       const std::filesystem::path& to)
{
    // Copying is not allowed for in the flags, so a move to another volume fails. Write-through
    // makes the call wait until the move is on the disk.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        return std::nullopt;
    }
    return std::system_category().message(static_cast<int>(GetLastError()));
}

bool consoleIsOurs()
{
    DWORD processes[2];
    // The count returned is the full one even where the array is too small. Started from a shell,
    // the shell is attached as well and the count is at least 2; a failure gives 0, and so false.
    return GetConsoleProcessList(processes, 2) == 1;
}

} // namespace ini

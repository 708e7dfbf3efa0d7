#include <windows.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <streambuf>
#include <system_error>

#include "common/windowsText.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/pathText.h"
#include "tools/quendril-ini/platform/platform.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

namespace
{

bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// The words of a command line, as the C runtime splits them (2n backslashes and a quote: n
// backslashes, and the quote opens or closes; 2n+1: n and a quote), but for one case: in quotes,
// an odd run of backslashes and a quote that ends the word is a folder's trailing backslash and
// the closing quote, as in "D:\Games\GTA V\" --json, since no name on Windows holds a quote.
std::vector<std::wstring> commandLineWords(std::wstring_view line)
{
    std::vector<std::wstring> words;
    // The program's own name: in quotes or up to a blank, its backslashes as they are.
    std::size_t at = 0;
    if (line.starts_with(L'"'))
    {
        at = std::min(line.find(L'"', 1), line.size());
        words.emplace_back(line.substr(1, at - 1));
        at = std::min(at + 1, line.size());
    }
    else
    {
        at = std::min(line.find_first_of(L" \t"), line.size());
        words.emplace_back(line.substr(0, at));
    }
    for (;;)
    {
        while (at < line.size() && isBlank(line[at]))
        {
            ++at;
        }
        if (at == line.size())
        {
            return words;
        }
        std::wstring word;
        bool quoted = false;
        while (at < line.size() && (quoted || !isBlank(line[at])))
        {
            const std::size_t backslashes =
                std::min(line.find_first_not_of(L'\\', at), line.size()) - at;
            at += backslashes;
            if (at == line.size() || line[at] != L'"')
            {
                word.append(backslashes, L'\\');
                if (backslashes == 0)
                {
                    word += line[at++];
                }
                continue;
            }
            word.append(backslashes / 2, L'\\');
            const bool endsTheWord = at + 1 == line.size() || isBlank(line[at + 1]);
            if (backslashes % 2 == 0)
            {
                quoted = !quoted;
            }
            else if (quoted && endsTheWord)
            {
                word += L'\\';
                quoted = false;
            }
            else
            {
                word += L'"';
            }
            ++at;
        }
        words.push_back(std::move(word));
    }
}

} // namespace

std::vector<std::string> utf8Arguments(int, char**)
{
    // What the tool prints is UTF-8 too.
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    for (const std::wstring& word : commandLineWords(GetCommandLineW()))
    {
        std::string argument = common::utf8(word);
        // A word that ends in a quote came from a trailing backslash that a program before this
        // one read as an escaped quote, as Windows' own splitting does.
        if (argument.size() > 1 && argument.back() == '"')
        {
            argument.back() = '\\';
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

namespace
{

// Standard output or error on a console: UTF-8 as the program writes it, shown as UTF-16 by
// WriteConsoleW, so that the console's code page cannot spoil Cyrillic or Chinese. Written at
// once, keeping only a character's bytes that have not all come yet, so that nothing waits for a
// flush that may never come.
class ConsoleWriter : public std::streambuf
{
  public:
    explicit ConsoleWriter(HANDLE console) : console_(console) {}

  protected:
    int_type overflow(int_type c) override
    {
        if (c != traits_type::eof())
        {
            const char byte = traits_type::to_char_type(c);
            if (xsputn(&byte, 1) != 1)
            {
                return traits_type::eof();
            }
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        pending_.append(bytes, static_cast<std::size_t>(count));
        // The bytes of a character cut at the end: a lead byte and fewer continuations than it
        // announces.
        std::size_t whole = pending_.size();
        for (std::size_t back = 1; back <= std::min<std::size_t>(3, pending_.size()); ++back)
        {
            const auto byte = static_cast<unsigned char>(pending_[pending_.size() - back]);
            if ((byte & 0xc0) != 0x80)
            {
                const std::size_t length = byte >= 0xf0   ? 4
                                           : byte >= 0xe0 ? 3
                                           : byte >= 0xc0 ? 2
                                                          : 1;
                if (length > back)
                {
                    whole = pending_.size() - back;
                }
                break;
            }
        }
        const std::wstring wide = common::utf16(std::string_view(pending_).substr(0, whole));
        bool failed = false;
        for (std::size_t at = 0; at < wide.size();)
        {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
            if (WriteConsoleW(console_, wide.data() + at, chunk, &written, nullptr) == 0 ||
                written == 0)
            {
                failed = true;
                break;
            }
            at += written;
        }
        pending_.erase(0, whole);
        // Nothing taken: the stream goes bad, and the command says the answer was lost.
        return failed ? 0 : count;
    }

  private:
    HANDLE console_;
    std::string pending_;
};

// Standard input on a console: read as UTF-16 by ReadConsoleW and given as UTF-8, so that an
// answer typed in Cyrillic or Chinese reaches the program as typed whatever the console's input
// code page.
class ConsoleReader : public std::streambuf
{
  public:
    explicit ConsoleReader(HANDLE console) : console_(console) {}

  protected:
    int_type underflow() override
    {
        if (gptr() == egptr())
        {
            wchar_t wide[1024];
            DWORD read = 0;
            if (ReadConsoleW(console_, wide, static_cast<DWORD>(std::size(wide)), &read, nullptr) ==
                    0 ||
                read == 0)
            {
                return traits_type::eof();
            }
            // A character of two halves cut at the end waits for its second half.
            std::wstring whole = pendingHalf_ + std::wstring(wide, read);
            pendingHalf_.clear();
            if (whole.back() >= 0xd800 && whole.back() <= 0xdbff)
            {
                pendingHalf_ = whole.back();
                whole.pop_back();
            }
            // Ctrl+Z at the start of a line ends the input, as it does for a console read as
            // bytes.
            if (whole.starts_with(L"\x1a"))
            {
                return traits_type::eof();
            }
            buffer_ = common::utf8(whole);
            setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
            if (buffer_.empty())
            {
                return underflow();
            }
        }
        return traits_type::to_int_type(*gptr());
    }

  private:
    HANDLE console_;
    std::wstring pendingHalf_;
    std::string buffer_;
};

void writeInUtf16IfConsole(std::ostream& stream, DWORD handleId)
{
    const HANDLE handle = GetStdHandle(handleId);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0)
    {
        // Lives as long as the program, past the streams' last flush at its end.
        stream.rdbuf(new ConsoleWriter(handle));
    }
}

} // namespace

namespace
{

// The keyboard layout of the console's thread as the helper starts: the player's, which the
// game's keys follow too.
class ConsoleKeyboardLayout final : public KeyboardLayout
{
  public:
    std::string name() const override
    {
        wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
        wchar_t name[256] = {};
        const LCID language = MAKELCID(LOWORD(reinterpret_cast<UINT_PTR>(layout_)), SORT_DEFAULT);
        if (LCIDToLocaleName(language, locale, LOCALE_NAME_MAX_LENGTH, 0) == 0 ||
            GetLocaleInfoEx(locale, LOCALE_SLOCALIZEDDISPLAYNAME, name, 256) == 0)
        {
            return id();
        }
        return common::utf8(name);
    }

    std::string id() const override
    {
        wchar_t id[KL_NAMELENGTH] = {};
        return GetKeyboardLayoutNameW(id) ? common::utf8(id) : "";
    }

    std::optional<LayoutKey> keyTyping(char32_t character) const override
    {
        // A key types one UTF-16 unit at most.
        if (character == 0 || character > 0xFFFF)
        {
            return std::nullopt;
        }
        const SHORT found = VkKeyScanExW(static_cast<WCHAR>(character), layout_);
        const int code = found & 0xFF;
        if (found == -1 || code == 0xFF)
        {
            return std::nullopt;
        }
        LayoutKey key{.code = code,
                      .shift = (found & 0x100) != 0,
                      .ctrl = (found & 0x200) != 0,
                      .alt = (found & 0x400) != 0};
        // Tried with what is held, and without changing the keyboard's state (flag 4): a dead
        // key answers -1.
        BYTE held[256] = {};
        held[VK_SHIFT] = key.shift ? 0x80 : 0;
        held[VK_CONTROL] = key.ctrl ? 0x80 : 0;
        held[VK_MENU] = key.alt ? 0x80 : 0;
        wchar_t typed[8] = {};
        const UINT scan = MapVirtualKeyExW(static_cast<UINT>(code), MAPVK_VK_TO_VSC, layout_);
        key.dead = ToUnicodeEx(static_cast<UINT>(code), scan, held, typed, 8, 4, layout_) < 0;
        return key;
    }

    std::string keyName(int code) const override
    {
        UINT scan = MapVirtualKeyExW(static_cast<UINT>(code), MAPVK_VK_TO_VSC_EX, layout_);
        // The keys beside the numpad share its scan codes with the extended bit: Delete is not
        // the numpad's Del. Wine does not set the E0 prefix, so they are listed.
        constexpr int extendedKeys[] = {VK_PRIOR,  VK_NEXT,    VK_END,      VK_HOME,   VK_LEFT,
                                        VK_UP,     VK_RIGHT,   VK_DOWN,     VK_INSERT, VK_DELETE,
                                        VK_DIVIDE, VK_NUMLOCK, VK_RCONTROL, VK_RMENU,  VK_LWIN,
                                        VK_RWIN,   VK_APPS,    VK_SNAPSHOT};
        bool extended = (scan >> 8) == 0xE0 || (scan >> 8) == 0xE1;
        extended = extended || std::find(std::begin(extendedKeys), std::end(extendedKeys), code) !=
                                   std::end(extendedKeys);
        if (code == VK_SNAPSHOT)
        {
            scan = 0x37;
        }
        if ((scan & 0xFF) == 0)
        {
            return "";
        }
        const LONG word = static_cast<LONG>(((scan & 0xFF) << 16) | (extended ? 1U << 24 : 0U));
        wchar_t name[64] = {};
        const int length = GetKeyNameTextW(word, name, 64);
        return length > 0 ? common::utf8(std::wstring_view(name, static_cast<std::size_t>(length)))
                          : "";
    }

  private:
    HKL layout_ = GetKeyboardLayout(0);
};

} // namespace

std::unique_ptr<KeyboardLayout> playersKeyboardLayout()
{
    return std::make_unique<ConsoleKeyboardLayout>();
}

std::vector<std::string> systemLanguages()
{
    ULONG count = 0;
    ULONG size = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) == 0 || size == 0)
    {
        return {};
    }
    std::wstring names(size, L'\0');
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size) == 0)
    {
        return {};
    }
    // Names, each ending in a zero, and a zero after the last.
    std::vector<std::string> languages;
    for (std::wstring_view rest = std::wstring_view(names).substr(0, size); !rest.empty();)
    {
        const std::size_t end = std::min(rest.find(L'\0'), rest.size());
        if (end > 0)
        {
            languages.push_back(common::utf8(rest.substr(0, end)));
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return languages;
}

void useConsolesInUtf16()
{
    writeInUtf16IfConsole(std::cout, STD_OUTPUT_HANDLE);
    writeInUtf16IfConsole(std::cerr, STD_ERROR_HANDLE);
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input != INVALID_HANDLE_VALUE && input != nullptr && GetConsoleMode(input, &mode) != 0)
    {
        // Lives as long as the program.
        std::cin.rdbuf(new ConsoleReader(input));
    }
}

std::optional<SettingValues> readWithPlatform(const std::filesystem::path& file)
{
    // A full path: a bare name would be looked for in the Windows folder. The wide form keeps
    // names that the ANSI code page cannot spell; it reads the file exactly as the ANSI one does.
    const std::wstring path = std::filesystem::absolute(file).wstring();
    SettingValues values{};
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

namespace
{

std::chrono::system_clock::time_point systemTime(const FILETIME& time)
{
    // FILETIME counts 100 ns from 1601; the system clock, from 1970.
    constexpr std::uint64_t from1601To1970 = 116444736000000000;
    const std::uint64_t ticks = std::uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(
                std::int64_t(ticks - from1601To1970))));
}

// A file or folder opened to ask the system about it, through any link or junction on its way:
// for no access, so a file the game holds opens too.
HANDLE openToAskAbout(const std::filesystem::path& path)
{
    return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

std::optional<FileIdentity> identityOf(const std::filesystem::path& path)
{
    const HANDLE file = openToAskAbout(path);
    if (file == INVALID_HANDLE_VALUE)
    {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    if (!known)
    {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber, std::uint64_t(information.nFileIndexHigh)
                                                                  << 32 |
                                                              information.nFileIndexLow};
}

std::optional<std::vector<ListedName>> listFolder(const std::filesystem::path& folder,
                                                  std::size_t most)
{
    FirstNames names(most);
    static const bool wine = underWine();
    WIN32_FIND_DATAW found;
    // The basic information (no 8.3 name) in large batches: a folder of mods holds hundreds of
    // thousands of names.
    const HANDLE search =
        FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                         nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
    {
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional(names.take()) : std::nullopt;
    }
    do
    {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..")
        {
            continue;
        }
        const bool folderFound = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool device = (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0;
        ListedName listed{folder / std::wstring(name),
                          folderFound,
                          !folderFound && !device,
                          std::uint64_t(found.nFileSizeHigh) << 32 | found.nFileSizeLow,
                          systemTime(found.ftLastWriteTime),
                          systemTime(found.ftCreationTime)};
        // Where Linux keeps no creation time that Wine reads, Wine gives the modification time
        // in its place: a copy would seem to have come when its source was written.
        if (wine && listed.created == listed.written)
        {
            listed.created.reset();
        }
        // Opening each file costs time; the files the doctor reads are few beside the mods'.
        if (listed.file && doctorLooksInside(utf8Path(listed.path.filename())))
        {
            listed.identity = identityOf(listed.path);
        }
        names.offer(std::move(listed));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names.take();
}

std::filesystem::path longPathForm(const std::filesystem::path& folder)
{
    // Below the limit, with room for the names in it.
    constexpr std::size_t roomy = 200;
    std::error_code error;
    const std::wstring path = std::filesystem::absolute(folder, error).lexically_normal().wstring();
    if (error || path.size() < roomy || path.starts_with(L"\\\\?\\"))
    {
        return folder;
    }
    return path.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + path.substr(2) : L"\\\\?\\" + path;
}

bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

GameRecords gameRecordsHere()
{
    GameRecords records;
    records.registry = [](std::string_view key,
                          std::string_view value) -> std::optional<std::string>
    {
        const std::size_t slash = key.find('\\');
        const std::string_view hive = key.substr(0, slash);
        const HKEY root = hive == "HKCU" ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        const std::wstring path = common::utf16(key.substr(slash + 1));
        const std::wstring name = common::utf16(value);
        DWORD size = 0;
        // Text; an expandable one comes expanded, as text.
        constexpr DWORD texts = RRF_RT_REG_SZ;
        if (RegGetValueW(root, path.c_str(), name.c_str(), texts, nullptr, nullptr, &size) !=
            ERROR_SUCCESS)
        {
            return std::nullopt;
        }
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        if (RegGetValueW(root, path.c_str(), name.c_str(), texts, nullptr, text.data(), &size) !=
            ERROR_SUCCESS)
        {
            return std::nullopt;
        }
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
    if (handle == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
               error == ERROR_USER_MAPPED_FILE;
    }
    CloseHandle(handle);
    return false;
}

namespace
{

// The system's reason for an error, as a clause: "access is denied". An error of 0 means the
// system said it was done, so it is never given as the reason something was not.
std::string errorReason(DWORD error)
{
    std::string text =
        error == 0 ? std::string() : std::system_category().message(static_cast<int>(error));
    text.erase(text.find_last_not_of(" .\r\n") + 1);
    if (text.empty())
    {
        return tr(msg("install: why a file step failed, when the system gave no reason",
                      "the system gave no reason (error {error})"),
                  {{"error", std::to_string(error)}});
    }
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// The path the system opens for a name, with every link and junction followed, without the
// long-path prefix; none when the name cannot be opened.
std::optional<std::wstring> finalPath(const std::filesystem::path& path)
{
    const HANDLE handle = openToAskAbout(path);
    if (handle == INVALID_HANDLE_VALUE)
    {
        return std::nullopt;
    }
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= final.size())
    {
        final.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    CloseHandle(handle);
    if (length == 0 || length >= final.size())
    {
        return std::nullopt;
    }
    final.resize(length);
    if (final.starts_with(L"\\\\?\\UNC\\"))
    {
        return L"\\" + final.substr(7);
    }
    return final.starts_with(L"\\\\?\\") ? final.substr(4) : final;
}

bool sameWidePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

std::optional<std::filesystem::path> linkOnTheWay(const std::filesystem::path& folder,
                                                  const std::filesystem::path& file)
{
    // A link need not say it is one (Wine shows a Linux link to a file as the file), but the
    // path the system opens for it is elsewhere.
    std::optional<std::wstring> expected = finalPath(folder);
    if (!expected)
    {
        return std::nullopt;
    }
    std::filesystem::path at = folder;
    for (const std::filesystem::path& name : file.lexically_relative(folder))
    {
        if (name == ".")
        {
            continue;
        }
        at /= name;
        *expected += L"\\" + name.wstring();
        const DWORD attributes = GetFileAttributesW(at.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
        {
            return std::nullopt;
        }
        const std::optional<std::wstring> final = finalPath(at);
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
            (final && !sameWidePath(*final, *expected)))
        {
            return at;
        }
    }
    return std::nullopt;
}

std::optional<std::string> createNewFile(const std::filesystem::path& file, std::string_view bytes)
{
    // CREATE_NEW fails on any name that is there, a link to elsewhere included.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        return errorReason(GetLastError());
    }
    std::optional<std::string> failed;
    for (std::string_view rest = bytes; !rest.empty() && !failed;)
    {
        DWORD written = 0;
        const DWORD block = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1 << 20));
        if (!WriteFile(handle, rest.data(), block, &written, nullptr) || written == 0)
        {
            failed = errorReason(GetLastError());
        }
        rest.remove_prefix(written);
    }
    // On the disk before the rename that puts it in place: else a crash may leave the name
    // with no bytes behind it.
    if (!failed && !FlushFileBuffers(handle))
    {
        failed = errorReason(GetLastError());
    }
    CloseHandle(handle);
    return failed;
}

std::optional<std::string> replaceFile(const std::filesystem::path& from,
                                       const std::filesystem::path& to)
{
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        return std::nullopt;
    }
    return errorReason(GetLastError());
}

std::optional<std::string> removeName(const std::filesystem::path& file)
{
    // DeleteFileW removes a link itself, not what it leads to.
    if (DeleteFileW(file.c_str()))
    {
        return std::nullopt;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
    {
        return std::nullopt;
    }
    return errorReason(error);
}

bool consoleIsOurs()
{
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

} // namespace ini

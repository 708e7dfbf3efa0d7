#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ini
{

std::vector<std::string> utf8Arguments(int argc, char** argv)
{
    return {argv, argv + argc};
}

std::unique_ptr<KeyboardLayout> playersKeyboardLayout()
{
    return nullptr;
}

std::vector<std::string> systemLanguages()
{
    std::vector<std::string> languages;
    const char* list = std::getenv("LANGUAGE");
    for (std::string_view rest = list != nullptr ? list : ""; !rest.empty();)
    {
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        if (colon > 0)
        {
            languages.emplace_back(rest.substr(0, colon));
        }
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
        {
            languages.emplace_back(value);
        }
    }
    return languages;
}

void useConsolesInUtf16() {}

std::optional<SettingValues> readWithPlatform(const std::filesystem::path&)
{
    return std::nullopt;
}

std::filesystem::path programFolder()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

bool consoleIsOurs()
{
    return false; // a terminal stays open
}

namespace
{

std::chrono::system_clock::time_point timeOf(const struct statx_timestamp& time)
{
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)));
}

} // namespace

std::optional<std::vector<ListedName>> listFolder(const std::filesystem::path& folder,
                                                  std::size_t most)
{
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr)
    {
        return std::nullopt;
    }
    FirstNames names(most);
    // One statx a name, relative to the open folder: what the listing needs of it, following a
    // link as Windows' listing does, so that a file under two names is one. A folder of mods holds
    // hundreds of thousands of names, and each call more costs each of them.
    constexpr unsigned wanted = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_INO | STATX_BTIME;
    while (const dirent* entry = ::readdir(listing))
    {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
        {
            continue;
        }
        ListedName listed{folder / name, false, false, 0, std::nullopt};
        struct statx facts = {};
        // A link that leads nowhere is a name and nothing more.
        if (::statx(::dirfd(listing), entry->d_name, 0, wanted, &facts) == 0)
        {
            listed.folder = S_ISDIR(facts.stx_mode);
            listed.file = S_ISREG(facts.stx_mode);
            listed.written = timeOf(facts.stx_mtime);
        }
        if (listed.file)
        {
            listed.size = facts.stx_size;
            listed.identity =
                FileIdentity{std::uint64_t(facts.stx_dev_major) << 32 | facts.stx_dev_minor,
                             std::uint64_t(facts.stx_ino)};
            if ((facts.stx_mask & STATX_BTIME) != 0)
            {
                listed.created = timeOf(facts.stx_btime);
            }
        }
        names.offer(std::move(listed));
    }
    ::closedir(listing);
    return names.take();
}

std::filesystem::path longPathForm(const std::filesystem::path& folder)
{
    return folder;
}

bool underWine()
{
    return true; // a Windows game runs on Linux only under Wine or Proton
}

GameRecords gameRecordsHere()
{
    // Steam keeps its folder in the home folder's data, and links it from ~/.steam/steam.
    GameRecords records;
    const char* home = std::getenv("HOME");
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && *data != '\0')
    {
        records.steamFolders.push_back(std::filesystem::path(data) / "Steam");
    }
    if (home != nullptr && *home != '\0')
    {
        records.steamFolders.push_back(std::filesystem::path(home) / ".local/share/Steam");
        records.steamFolders.push_back(std::filesystem::path(home) / ".steam/steam");
    }
    records.unseen = tr(msg("find: on Linux, after the installs found",
                            "On Linux only Steam's own folders are looked in: the Epic Games Store "
                            "and the Rockstar Games Launcher keep their records in Windows' "
                            "registry."));
    return records;
}

bool heldByAnotherProgram(const std::filesystem::path&)
{
    return false;
}

namespace
{

std::string errorReason(int error)
{
    std::string text = std::generic_category().message(error);
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace

std::optional<std::filesystem::path> linkOnTheWay(const std::filesystem::path& folder,
                                                  const std::filesystem::path& file)
{
    std::filesystem::path at = folder;
    for (const std::filesystem::path& name : file.lexically_relative(folder))
    {
        at /= name;
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(at, error);
        if (status.type() == std::filesystem::file_type::not_found)
        {
            return std::nullopt;
        }
        if (std::filesystem::is_symlink(status))
        {
            return at;
        }
    }
    return std::nullopt;
}

std::optional<FileIdentity> identityOf(const std::filesystem::path& path)
{
    // As the listing has it.
    struct statx facts = {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO, &facts) != 0)
    {
        return std::nullopt;
    }
    return FileIdentity{std::uint64_t(facts.stx_dev_major) << 32 | facts.stx_dev_minor,
                        std::uint64_t(facts.stx_ino)};
}

std::optional<std::string> createNewFile(const std::filesystem::path& file, std::string_view bytes)
{
    // O_EXCL fails on any name that is there, a link to elsewhere included.
    const int handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (handle < 0)
    {
        return errorReason(errno);
    }
    std::optional<std::string> failed;
    for (std::string_view rest = bytes; !rest.empty() && !failed;)
    {
        const ssize_t written = ::write(handle, rest.data(), rest.size());
        if (written <= 0)
        {
            failed = errorReason(written < 0 ? errno : EIO);
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // On the disk before the rename that puts it in place.
    if (!failed && ::fsync(handle) != 0)
    {
        failed = errorReason(errno);
    }
    ::close(handle);
    return failed;
}

std::optional<std::string> replaceFile(const std::filesystem::path& from,
                                       const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
    {
        return errorReason(errno);
    }
    // The rename is the folder's to keep: until the folder is synced, a crash may bring back the
    // file that was replaced, or no file at all. A folder that cannot be opened to read (one the
    // player may only write into) or a file system that syncs no folder keeps the rename as the
    // system keeps it: the file is in place, which is no failure to report.
    const std::filesystem::path parent = to.parent_path();
    const int folder =
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
    {
        return std::nullopt;
    }
    const bool synced = ::fsync(folder) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(folder);
    return synced ? std::nullopt : std::optional(errorReason(error));
}

std::optional<std::string> removeName(const std::filesystem::path& file)
{
    // unlink removes a link itself, not what it leads to.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
    {
        return errorReason(errno);
    }
    return std::nullopt;
}

} // namespace ini

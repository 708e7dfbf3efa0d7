/*
 * Answers the platform's questions on Linux with the standard library, /proc and environment
 * variables. Where a question concerns something only Windows has, such as long path prefixes, the
 * function gives a fixed answer, so that callers need no case of their own. The functions share no
 * state and can be called in any order.
 */
#include "tools/quendril-ini/commandLine/platform.h"

#include <cstdlib>

namespace ini
{

std::vector<std::string> utf8Arguments(int argc, char** argv)
{
    return {argv, argv + argc};
}

std::optional<SettingValues> readWithPlatform(const std::filesystem::path&)
{
    return std::nullopt;
}

std::filesystem::path programFolder()
{
    std::error_code error;
    // Where the link cannot be read, the path is empty, and so is its parent.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

bool consoleIsOurs()
{
    return false; // a terminal stays open
}

std::optional<std::vector<ListedName>> listFolder(const std::filesystem::path& folder,
                                                  std::size_t most)
{
    namespace fs = std::filesystem;
    FirstNames names(most);
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    if (error)
    {
        return std::nullopt;
    }
    // An error partway ends the loop, and the names gathered until then are still returned; only a
    // folder that cannot be opened gives none.
    for (fs::directory_iterator end; !error && entry != end; entry.increment(error))
    {
        std::error_code ignored;
        // Follows links: a link to a folder counts as a folder, and a broken link as neither
        // folder nor file.
        const fs::file_status status = entry->status(ignored);
        ListedName name{entry->path(), fs::is_directory(status), fs::is_regular_file(status), 0,
                        std::nullopt};
        name.size = name.file ? entry->file_size(ignored) : 0;
        const fs::file_time_type time = fs::last_write_time(entry->path(), ignored);
        // Tells of last_write_time alone, as each call sets the error code anew. A name whose time
        // cannot be read is kept, without one.
        if (!ignored)
        {
            name.written = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                std::chrono::file_clock::to_sys(time));
        }
        names.offer(std::move(name));
    }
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
        // The paths are not checked or compared here, so two entries may lead to the same folder.
        records.steamFolders.push_back(std::filesystem::path(data) / "Steam");
    }
    if (home != nullptr && *home != '\0')
    {
        records.steamFolders.push_back(std::filesystem::path(home) / ".local/share/Steam");
        records.steamFolders.push_back(std::filesystem::path(home) / ".steam/steam");
    }
    records.unseen = "On Linux only Steam's own folders are looked in: the Epic Games Store and "
                     "the Rockstar Games Launcher keep their records in Windows' registry.";
    return records;
}

bool heldByAnotherProgram(const std::filesystem::path&)
{
    return false;
}

std::optional<std::string> replaceFile(const std::filesystem::path& from,
                                       const std::filesystem::path& to)
{
    std::error_code error;
    // Replaces an existing file in one step, but fails between file systems, so both paths have to
    // be on the same one.
    std::filesystem::rename(from, to, error);
    if (error)
    {
        return error.message();
    }
    return std::nullopt;
}

} // namespace ini

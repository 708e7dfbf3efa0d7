#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/quendril-ini/doctor/gameFolderFiles.h"
#include "tools/quendril-ini/doctor/gameSetup.h"

// Where the game is installed on this computer, from the records that Steam, the Epic Games
// Store and the Rockstar Games Launcher keep of it. Any record may be stale (a game moved or
// uninstalled): a folder counts only when it holds either edition's executable.
namespace ini
{

// Where this computer's records are; the platform fills it in.
struct GameRecords
{
    // A registry value's text, by key ("HKCU\Software\Valve\Steam") and value name; none when it
    // is not there, and always none where there is no registry.
    std::function<std::optional<std::string>(std::string_view key, std::string_view value)>
        registry;
    // Steam folders that no registry names: Steam's own folders on Linux, where the game runs
    // under Proton.
    std::vector<std::filesystem::path> steamFolders;
    // The folder of the Epic Games Store's manifests; none where there is no such store.
    std::optional<std::filesystem::path> epicManifests;
    // What this platform cannot look at, to be told with what is found; empty: nothing.
    std::string unseen;
};

enum class RecordSource
{
    steam,
    epic,
    rockstar,
};

// "steam", "epic", "rockstar", as the JSON names them.
std::string_view sourceId(RecordSource source);

struct Install
{
    std::filesystem::path folder;
    const Edition* edition;
    std::string version; // the executable's own, "1.0.3095.0"; empty when it says none
    RecordSource source; // the first record that names the folder
};

// "Legacy 1.0.3095.0", or "Legacy" when the version is not known.
std::string editionAndVersion(const Install& install);

// A record that names no install, and why: broken, or stale.
struct SkippedRecord
{
    std::string record; // a file, or a registry key with its value name
    std::string why;
};

struct InstallsFound
{
    std::vector<Install> installs; // each folder and edition once
    std::vector<SkippedRecord> skipped;
    std::string unseen; // as the records say
};

// The game in one folder: an install for each edition's executable it holds, in any letter case.
std::vector<Install> installsIn(const std::filesystem::path& folder, RecordSource source,
                                const GameFolderFiles& files);

// Reads the records, and the folders they name through files.
InstallsFound findInstalls(const GameRecords& records, const GameFolderFiles& files);

// What find tells a player, in the language in use: the first line, for count installs found;
// an install's line, "D:\Games\GTA V: Legacy 1.0.3095.0, from Steam", with the folder as shown;
// the install before the doctor's report on it, "Legacy 1.0.3095.0, from Steam."; the line
// before the records skipped.
std::string installsFoundHeading(std::size_t count);
std::string installLine(const Install& install, const std::string& shownFolder);
std::string installIntroduction(const Install& install);
std::string skippedRecordsHeading();

} // namespace ini

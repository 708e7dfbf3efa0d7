#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/doctor/gameFolderFiles.h"

namespace ini
{

// What stands between a player and a working hotkey, read from a game folder and the logs that
// the ASI loader and the script host write there: one finding per fact, in the order a player
// should fix them, each with a stable id, a severity, its evidence and the fix. Status 0: nothing
// is wrong; 1: problems or warnings; 2: the folder cannot be read. The folder is listed and read
// through files, as shownFolder names it to the player.
Answer doctorReport(const GameFolderFiles& files, const std::filesystem::path& folder,
                    const std::string& shownFolder, bool underWine);

// What of Quendril a game folder holds, from its survey: every copy of the plug-in that a loader
// would load (renamed ones too, by their version resource), and the settings file that the
// plug-in reads, when it is there. Install reads the survey itself once it plans from it.
struct PluginInstalled
{
    std::vector<std::filesystem::path> copies;
    std::filesystem::path settingsFolder;
    std::optional<std::filesystem::path> settings;
};
PluginInstalled pluginInstalled(const GameFolderFiles& files, const std::filesystem::path& folder);

} // namespace ini

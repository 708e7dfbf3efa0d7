#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/doctor/gameFolderFiles.h"

namespace ini
{

// What stands between a player and a working hotkey, read from a game folder and the logs that
// the ASI loader and the script host write there: one finding per fact, in the order a player
// should fix them, each with a stable id, a severity, its evidence and the fix. Status 0: nothing
// is wrong; 1: problems or warnings; 2: the folder cannot be read. The folder is listed and read
// through files, as shownFolder names it to the player; the fixes speak to the audience.
Answer doctorReport(const GameFolderFiles& files, const std::filesystem::path& folder,
                    const std::string& shownFolder, bool underWine,
                    Audience audience = Audience::commandLine);
// The same of a folder listed already: one listing serves every language and audience.
Answer doctorReport(const FolderSnapshot& snapshot, const std::string& shownFolder, bool underWine,
                    Audience audience);

} // namespace ini

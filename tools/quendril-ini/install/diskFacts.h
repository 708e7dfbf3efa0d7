#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "tools/quendril-ini/doctor/survey.h"

// What install and uninstall need of a game folder beyond its survey, looked at once before they
// plan, so that the plans decide from facts alone: the links and junctions on the way to each
// file they may change, the files another program holds, which file each name leads to, and what
// the release beside the helper lists. What the folder holds (the copies, every Quendril.ini and
// SHA256SUMS.txt with their bytes) is the survey's alone.
namespace ini
{

// Where a file of a name goes in a folder of the game folder: the name there in any letter case,
// else a new one; shown relative to the game folder.
struct Place
{
    std::filesystem::path path;
    std::string shown;
    const FolderEntry* entry; // none: not there yet
};

Place placeIn(const FolderSnapshot& snapshot, std::string_view folderKey, std::string_view name);

struct DiskFacts
{
    std::string game; // the game folder as the player is shown it, with its edition and build
    std::optional<FileIdentity> folder; // the game folder's own, when it was looked at
    // By path, for every file a plan may write or remove: the first link or junction on the way.
    std::map<std::filesystem::path, std::filesystem::path> links;
    std::set<std::filesystem::path> held; // files another program holds
    // By path, which file each name there leads to, so that a removal is checked by the file.
    std::map<std::filesystem::path, FileIdentity> identities;
    // The checksum that the release beside the helper gives its Quendril.ini, if it is one.
    std::optional<std::string> releaseSettingsListed;

    std::optional<std::filesystem::path> linkOnTheWay(const std::filesystem::path& file) const;
    bool isHeld(const std::filesystem::path& file) const { return held.contains(file); }
    std::optional<FileIdentity> identity(const std::filesystem::path& file) const;
    // Whether a settings file's bytes are the defaults a release writes: the helper's own, or
    // those of the release beside the helper.
    bool isReleasesDefault(const std::string& bytes) const;
};

// The facts of a surveyed folder, with the release that the helper in helperFolder may be.
DiskFacts factsOnDisk(const Survey& survey, std::string game,
                      const std::filesystem::path& helperFolder);

} // namespace ini

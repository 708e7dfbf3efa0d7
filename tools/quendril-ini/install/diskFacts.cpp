/*
 * Looks at the disk once, before install or uninstall plans, and answers the plans' lookups from
 * what it saw. It gathers from the survey the paths a plan may change, then notes by path the link
 * on the way, whether another program holds the file and which file the name leads to. The lookups
 * go by path, so a plan has to take its paths from the same snapshot, through its entries or
 * placeIn; a path that was not gathered reads as having no link, no holder and no identity.
 */
#include "tools/quendril-ini/install/diskFacts.h"

#include "common/sha256.h"
#include "settings/settingsFile.h"
#include "tools/quendril-ini/checksumList.h"
#include "tools/quendril-ini/gameFileNames.h"
#include "tools/quendril-ini/install/release.h"
#include "tools/quendril-ini/pathText.h"
#include "tools/quendril-ini/platform/platform.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace fs = std::filesystem;

namespace ini
{

Place placeIn(const FolderSnapshot& snapshot, std::string_view folderKey, std::string_view name)
{
    if (const FolderEntry* entry = snapshot.find(keyIn(folderKey, name)))
    {
        return {entry->path, entry->shown, entry};
    }
    // A new file goes below the folder's own entry, which keeps the folder's path as the snapshot
    // has it; a folder that is not there yet is spelled from its key. An empty key means the game
    // folder itself.
    const FolderEntry* folder = folderKey.empty() ? nullptr : snapshot.find(folderKey);
    const fs::path path =
        (folder ? folder->path : snapshot.root() / pathOfUtf8(folderKey)) / pathOfUtf8(name);
    return {path, shownBelow(path, snapshot.root()), nullptr};
}

std::optional<fs::path> DiskFacts::linkOnTheWay(const fs::path& file) const
{
    const auto found = links.find(file);
    return found == links.end() ? std::nullopt : std::optional(found->second);
}

std::optional<FileIdentity> DiskFacts::identity(const fs::path& file) const
{
    const auto found = identities.find(file);
    return found == identities.end() ? std::nullopt : std::optional(found->second);
}

bool DiskFacts::isReleasesDefault(const std::string& bytes) const
{
    // The helper's own defaults are compared first, so the bytes are hashed, if at all, only when
    // they differ from those.
    return bytes == settingsFileText(defaultSettings()) ||
           listedAs(releaseSettingsListed, [&] { return common::sha256Hex(bytes); }) == true;
}

DiskFacts factsOnDisk(const Survey& survey, std::string game, const fs::path& helperFolder)
{
    const FolderSnapshot& snapshot = *survey.snapshot;
    const fs::path& root = snapshot.root();
    DiskFacts facts;
    facts.game = std::move(game);
    facts.folder = identityOf(root);
    // Every file a plan may change: the copies under each of their names, the leftovers, the
    // settings and checksums listed, and the plug-in's, the settings' and the checksums' names in
    // every folder it may go to.
    std::vector<fs::path> files;
    std::vector<std::string> folders;
    if (survey.pluginHome)
    {
        folders.push_back(*survey.pluginHome);
    }
    for (const PluginSeen& copy : survey.copies)
    {
        files.push_back(copy.file->path);
        folders.emplace_back(parentKey(copy.file->key));
        folders.push_back(copy.settingsFolder);
        for (const FolderEntry* name : copy.otherNames)
        {
            files.push_back(name->path);
            folders.emplace_back(parentKey(name->key));
        }
    }
    for (const FolderEntry* leftover : survey.leftovers)
    {
        files.push_back(leftover->path);
    }
    // A folder may be in the list several times; the maps and the set keep one entry for a path,
    // so a repeat costs only another look.
    for (const std::string& folder : folders)
    {
        for (std::string_view name : {pluginName, settingsName, sumsName})
        {
            files.push_back(placeIn(snapshot, folder, name).path);
        }
    }
    for (const SettingsFileSeen& settings : survey.settingsFiles)
    {
        files.push_back(settings.file->path);
    }
    for (const SumsSeen& sums : survey.sumsFiles)
    {
        files.push_back(sums.file->path);
    }
    for (const fs::path& file : files)
    {
        if (const auto link = ini::linkOnTheWay(root, file))
        {
            facts.links[file] = *link;
        }
        // A name that is not there yet cannot be held, and a look that fails counts as not there
        // instead of throwing.
        std::error_code error;
        if (fs::exists(file, error) && heldByAnotherProgram(file))
        {
            facts.held.insert(file);
        }
        if (const auto identity = identityOf(file))
        {
            facts.identities[file] = *identity;
        }
    }
    std::error_code error;
    // The plug-in beside the helper is what marks its folder as a release; without it no checksum
    // is taken from there.
    if (fs::is_regular_file(helperFolder / pluginName, error))
    {
        const ReleaseFile sums = readReleaseFile(helperFolder / sumsName);
        facts.releaseSettingsListed =
            sums.bytes ? listedChecksum(*sums.bytes, settingsName) : std::nullopt;
    }
    return facts;
}

} // namespace ini

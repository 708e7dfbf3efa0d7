// The doctor's rules for Quendril.asi: where its copies are, which a loader loads, and whether each
// is the plug-in unchanged.
#include <algorithm>

#include "common/asciiCase.h"
#include "common/sha256.h"
#include "tools/quendril-ini/checksumList.h"
#include "tools/quendril-ini/doctor/doctorRules.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

std::optional<std::string> sha256Of(const FolderSnapshot& snapshot, const FolderEntry& file)
{
    common::Sha256 hash;
    if (!snapshot.blocks(file, [&](std::string_view block) { hash.add(block); }))
    {
        return std::nullopt;
    }
    return hash.hexDigest();
}

} // namespace

// Every Quendril.asi in the snapshot, renamed ones too (known by their version resource):
// those a loader would load, those it would not, and those that cannot be the plug-in.
void Doctor::findCopies()
{
    for (const FolderEntry& entry : snapshot_.entries())
    {
        if (!entry.file || !common::asciiLowered(entry.name).ends_with(".asi"))
        {
            continue;
        }
        const bool named = sameName(entry.name, pluginName);
        const auto image = snapshot_.peFile(entry);
        const bool ours =
            image && image->version && sameName(image->version->originalFilename, pluginName);
        if (!named && !ours)
        {
            continue;
        }
        if (!ours || !image->dll || !image->x64 || !image->complete)
        {
            damaged_.emplace_back(&entry, image);
            continue;
        }
        const auto reader = readerOf(parentKey(entry.key));
        (reader ? copies_ : strays_).push_back({&entry, image->version, reader.value_or(nullptr)});
    }
}

void Doctor::lookAtPlugin()
{
    for (const auto& [entry, image] : damaged_)
    {
        notLoadable(*entry, image);
    }
    if (copies_.empty())
    {
        lookForStrays();
        return;
    }
    const PluginCopy& first = copies_.front();
    add("plugin-found", ok, first.file->shown, 0,
        "the plug-in, version " + first.version->fileVersion + ", in " +
            folderName(parentKey(first.file->key)) + ", which " +
            (first.loader ? loaderDescription(*first.loader)
                          : std::string("the ScriptHookV zip's ASI loader, once it is there,")) +
            " reads.");
    if (copies_.size() > 1)
    {
        std::string list;
        for (const PluginCopy& copy : copies_)
        {
            list += (list.empty() ? "" : ", ") + copy.file->shown;
        }
        add("plugin-duplicate", problem, copies_[1].file->shown, 0,
            std::to_string(copies_.size()) + " copies of Quendril would be loaded (" + list +
                "), and each runs the draw, so one press draws and holsters at once.",
            {{"keep", first.file->shown}});
    }
    for (const PluginCopy& copy : copies_)
    {
        checkSum(copy);
    }
}

void Doctor::notLoadable(const FolderEntry& entry, const std::optional<common::PeFile>& image)
{
    const std::string what =
        entry.size == 0 ? "is empty"
        : !image        ? "is no Windows DLL at all (a web page or text saved under its name?)"
        : !image->x64 || !image->dll ? "is no 64-bit DLL, which the game needs"
        : !image->complete           ? "is shorter than its own headers say: cut short"
                                     : "is a DLL, but not Quendril: another file renamed";
    add("plugin-not-loadable", problem, entry.shown, 0,
        what + ", so it cannot be loaded as the plug-in.");
}

// Where no loader reads a copy: copies elsewhere, or none at all. A damaged copy was already
// told of.
void Doctor::lookForStrays()
{
    const bool loaderKnown =
        std::any_of(found_.begin(), found_.end(),
                    [](const EditionFound& found)
                    { return found.loader && found.loader->kind != LoaderKind::unknown; });
    const bool anyLoader = std::any_of(found_.begin(), found_.end(),
                                       [](const EditionFound& found) { return found.loader; });
    const std::string home = pluginHome();
    if (!strays_.empty())
    {
        const std::string where = folderName(parentKey(strays_.front().file->key));
        add("plugin-in-subfolder", loaderKnown || !anyLoader ? problem : warning,
            strays_.front().file->shown, 0,
            "Quendril.asi is in " + where +
                (loaderKnown || !anyLoader
                     ? ", a folder the ASI loader does not read" + whatTheLoaderReads() +
                           ", so it is never loaded."
                     : ", and the ASI loader here is not known, so whether it reads that "
                       "folder cannot be seen."),
            {{"folder", home}});
        return;
    }
    if (damaged_.empty())
    {
        // Where the search could not look, it says so rather than that there is no copy.
        std::string unlisted;
        for (const std::string& folder : snapshot_.unlisted())
        {
            unlisted += (unlisted.empty() ? "" : ", ") + folder;
        }
        add("plugin-missing", problem, std::string(pluginName), 0,
            (snapshot_.cut()
                 ? "not in the game folder, nor among the first " + std::to_string(snapshotLimit) +
                       " names below it, where the search stopped"
                 : std::string("not in the game folder, nor in a folder below it")) +
                (unlisted.empty() ? "" : " that could be listed (not " + unlisted + ")") + ".");
    }
}

// " (it reads the game folder and scripts; LoadRecursively=0 in global.ini:2)", for the first
// edition's known loader; empty when there is none.
std::string Doctor::whatTheLoaderReads() const
{
    for (const EditionFound& found : found_)
    {
        if (found.loader && found.loader->kind != LoaderKind::unknown)
        {
            const LoaderFolders read = foldersRead(*found.loader, snapshot_);
            const std::string folders =
                read.folders.empty() ? "no folder at all" : folderList(read.folders, snapshot_);
            return " (it reads " + folders +
                   (read.settingsNote.empty() ? "" : "; " + read.settingsNote) + ")";
        }
    }
    return "";
}

// Where a player should put the plug-in: a folder the loader reads.
std::string Doctor::pluginHome() const
{
    for (const EditionFound& found : found_)
    {
        if (found.loader)
        {
            const LoaderFolders read = foldersRead(*found.loader, snapshot_);
            if (!read.folders.empty())
            {
                return folderName(read.folders.front()) + ", beside ScriptHookV.dll";
            }
        }
    }
    return "the game folder, beside ScriptHookV.dll";
}

void Doctor::checkSum(const PluginCopy& copy)
{
    const std::string_view folder = parentKey(copy.file->key);
    const FolderEntry* sums =
        snapshot_.find(folder.empty() ? "sha256sums.txt" : std::string(folder) + "/sha256sums.txt");
    if (sums == nullptr || !sums->file)
    {
        return;
    }
    // A release lists a few files; the start of a larger file is enough.
    const std::optional<std::string> listed =
        listedChecksum(snapshot_.bytes(*sums, 1 << 16).value_or(""), pluginName);
    const std::optional<std::string> actual = sha256Of(snapshot_, *copy.file);
    if (listed && actual && *listed != *actual)
    {
        add("plugin-modified", warning, copy.file->shown, 0,
            "does not match its checksum in the SHA256SUMS.txt beside it: it was changed, "
            "damaged or comes from another release.");
    }
}

} // namespace ini

// The doctor's judge of Quendril.asi: where its copies are, which a loader loads, and whether each
// is the plug-in unchanged.
#include <algorithm>

#include "common/sha256.h"
#include "tools/quendril-ini/checksumList.h"
#include "tools/quendril-ini/doctor/judges.h"

namespace ini
{

namespace
{

// Read only as far as it was listed, and not at all when it is far larger than any release's
// plug-in: such a file cannot match, and reading it could take hours.
std::optional<std::string> sha256Of(const FolderSnapshot& snapshot, const FolderEntry& file)
{
    constexpr std::uint64_t largestPlugin = std::uint64_t(64) << 20;
    if (file.size > largestPlugin)
    {
        return std::string();
    }
    common::Sha256 hash;
    if (!snapshot.blocks(file, 0, file.size, [&](std::string_view block) { hash.add(block); }))
    {
        return std::nullopt;
    }
    return hash.hexDigest();
}

// The first loader of the editions here that is known, if any.
const LoaderSeen* knownLoader(const Survey& survey)
{
    for (const EditionSeen& seen : survey.editions)
    {
        if (seen.loader && seen.loader->kind != LoaderKind::unknown)
        {
            return seen.loader;
        }
    }
    return nullptr;
}

// " (it reads the game folder and scripts; LoadRecursively=0 in global.ini:2)", for the first
// edition's known loader; empty when there is none.
std::string whatTheLoaderReads(const Judging& judging)
{
    const LoaderSeen* loader = knownLoader(judging.survey);
    if (loader == nullptr)
    {
        return "";
    }
    const LoaderFolders& read = loader->reads;
    return " (it reads " +
           (read.folders.empty() ? "no folder at all"
                                 : folderList(read.folders, judging.snapshot())) +
           (read.settingsNote.empty() ? "" : "; " + read.settingsNote) + ")";
}

// The step that puts the plug-in where the loader reads it, beginning with what to do with it
// ("Move Quendril.asi", "Copy Quendril.asi from the Quendril zip").
std::string homeStep(const Judging& judging, const std::string& put)
{
    const Survey& survey = judging.survey;
    if (!survey.pluginHome)
    {
        std::string where;
        for (const EditionSeen& seen : survey.editions)
        {
            where = seen.loader && where.empty() ? seen.loader->reads.pluginsOff : where;
        }
        const std::size_t colon = where.rfind(':');
        return "Set LoadPlugins=1 in " + where.substr(0, colon) + ", line " +
               where.substr(colon + 1) +
               ", in place of LoadPlugins=0, with which the ASI loader reads no folder at all; "
               "then look again.";
    }
    if (survey.pluginHome->empty())
    {
        return put + " into the game folder, beside ScriptHookV.dll.";
    }
    return put + " into " + judging.folderName(*survey.pluginHome) +
           "; ScriptHookV.dll stays in the game folder.";
}

void checkSum(Judging& judging, const PluginSeen& copy)
{
    if (copy.sums == nullptr)
    {
        return;
    }
    // A release lists a few files; the start of a larger file is enough.
    const std::optional<std::string> listed =
        listedChecksum(judging.snapshot().bytes(*copy.sums, 1 << 16).value_or(""), pluginName);
    const std::optional<std::string> actual = sha256Of(judging.snapshot(), *copy.file);
    if (listed && actual && *listed != *actual)
    {
        judging.add(FindingId::pluginModified, warning, copy.file->shown, 0,
                    "does not match its checksum in the SHA256SUMS.txt beside it: it was changed, "
                    "damaged or comes from another release.");
    }
}

// Where no loader reads a copy: copies elsewhere, or none at all. A damaged copy was already
// told of.
void judgeStrays(Judging& judging, bool damaged)
{
    const Survey& survey = judging.survey;
    const bool loaderKnown = knownLoader(survey) != nullptr;
    const bool anyLoader = std::any_of(survey.editions.begin(), survey.editions.end(),
                                       [](const EditionSeen& seen) { return seen.loader; });
    const auto stray = std::find_if(survey.copies.begin(), survey.copies.end(),
                                    [](const PluginSeen& copy) { return copy.cannotLoad.empty(); });
    if (stray != survey.copies.end())
    {
        const std::string where = judging.folderName(parentKey(stray->file->key));
        const bool sure = loaderKnown || !anyLoader;
        judging.add(FindingId::pluginInSubfolder, sure ? problem : warning, stray->file->shown, 0,
                    "Quendril.asi is in " + where +
                        (sure ? ", a folder the ASI loader does not read" +
                                    whatTheLoaderReads(judging) + ", so it is never loaded."
                              : ", and the ASI loader here is not known, so whether it reads "
                                "that folder cannot be seen."),
                    {{"fix", homeStep(judging, "Move Quendril.asi")}});
        return;
    }
    if (damaged)
    {
        return;
    }
    // Where the search could not look, it says so rather than that there is no copy.
    const FolderSnapshot& snapshot = judging.snapshot();
    std::string unlisted;
    for (const std::string& folder : snapshot.unlisted())
    {
        unlisted += (unlisted.empty() ? "" : ", ") + folder;
    }
    judging.add(FindingId::pluginMissing, problem, std::string(pluginName), 0,
                (snapshot.cut() ? "not in the game folder, nor among the first " +
                                      std::to_string(snapshotLimit) +
                                      " names below it, where the search stopped"
                                : std::string("not in the game folder, nor in a folder below it")) +
                    (unlisted.empty() ? "" : " that could be listed (not " + unlisted + ")") + ".",
                {{"fix", homeStep(judging, "Copy Quendril.asi from the Quendril zip")}});
}

} // namespace

void judgePlugin(Judging& judging)
{
    const Survey& survey = judging.survey;
    bool damaged = false;
    std::vector<const PluginSeen*> loaded;
    for (const PluginSeen& copy : survey.copies)
    {
        if (!copy.cannotLoad.empty())
        {
            damaged = true;
            judging.add(FindingId::pluginNotLoadable, problem, copy.file->shown, 0,
                        copy.cannotLoad + ", so it cannot be loaded as the plug-in.");
        }
        if (copy.loaded)
        {
            loaded.push_back(&copy);
        }
    }
    if (loaded.empty())
    {
        judgeStrays(judging, damaged);
    }
    else
    {
        const PluginSeen& first = *loaded.front();
        judging.add(FindingId::pluginFound, ok, first.file->shown, 0,
                    "the plug-in, version " + first.version->fileVersion + ", in " +
                        judging.folderName(parentKey(first.file->key)) + ", which " +
                        (first.loader ? loaderDescription({first.loader->file, first.loader->kind,
                                                           first.loader->image})
                                      : std::string("the ScriptHookV zip's ASI loader, once it "
                                                    "is there,")) +
                        " reads.");
    }
    if (loaded.size() > 1)
    {
        std::string list;
        for (const PluginSeen* copy : loaded)
        {
            list += (list.empty() ? "" : ", ") + copy->file->shown;
        }
        const bool perhapsOne =
            std::any_of(loaded.begin(), loaded.end(),
                        [](const PluginSeen* copy) { return copy->perhapsSameAs != nullptr; });
        judging.add(FindingId::pluginDuplicate, problem, loaded[1]->file->shown, 0,
                    std::to_string(loaded.size()) + " copies of Quendril would be loaded (" + list +
                        "), and each runs the draw, so one press draws and holsters at once." +
                        (perhapsOne ? " Whether some are one file under two names (a folder "
                                      "linked to another) cannot be told here, from their "
                                      "names, sizes and times: quendril-ini doctor tells."
                                    : ""),
                    {{"keep", loaded.front()->file->shown}});
    }
    for (const PluginSeen& copy : survey.copies)
    {
        if (!loaded.empty() && !copy.loaded && copy.cannotLoad.empty())
        {
            judging.add(FindingId::pluginNotRead, info, copy.file->shown, 0,
                        "not loaded: the ASI loader does not read " +
                            judging.folderName(parentKey(copy.file->key)) + ", and loads " +
                            loaded.front()->file->shown + ". This copy is harmless.");
        }
    }
    for (const PluginSeen* copy : loaded)
    {
        checkSum(judging, *copy);
    }
    for (const FolderEntry* leftover : survey.leftovers)
    {
        judging.add(FindingId::pluginLeftover, info, leftover->shown, 0,
                    "left by an install of Quendril that was cut short; nothing loads it.");
    }
}

} // namespace ini

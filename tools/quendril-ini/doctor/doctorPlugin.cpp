// The doctor's judge of Quendril.asi: where its copies are, which a loader loads, and whether each
// is the plug-in unchanged.
#include <algorithm>

#include "tools/quendril-ini/doctor/judges.h"
#include "tools/quendril-ini/language/joined.h"

namespace ini
{

namespace
{

// The first loader of the editions here that is known, if any.
const LoaderSeen* knownLoader(const Survey& survey)
{
    // Editions without a loader, or with one of unknown kind, are passed over. Null therefore has
    // two meanings, no loader at all or only unknown ones, and judgeStrays tells them apart with a
    // test of its own.
    for (const EditionSeen& seen : survey.editions)
    {
        if (seen.loader && seen.loader->kind != LoaderKind::unknown)
        {
            return seen.loader;
        }
    }
    return nullptr;
}

// That the copy in the folder of key is where the first edition's known loader does not read,
// and which folders it reads ("the game folder and scripts; LoadRecursively=0 in global.ini:2").
std::string notReadThere(const Judging& judging, std::string_view key)
{
    // judgeStrays comes here without a known loader only when no edition has a loader at all, so
    // there are no folders to list and the message names none.
    const LoaderSeen* loader = knownLoader(judging.survey);
    if (loader == nullptr)
    {
        return judging.aboutFolder(
            key,
            msg("doctor: plugin-in-subfolder, in the game folder",
                "Quendril.asi is in the game folder, which the ASI loader does not read, so it "
                "is never loaded."),
            msg("doctor: plugin-in-subfolder",
                "Quendril.asi is in {folder}, a folder the ASI loader does not read, so it is "
                "never loaded."));
    }
    // A loader that reads no folder gets the word "none", so that the sentence reads "the folders
    // it reads: none" and not an empty place.
    const LoaderFolders& read = loader->reads;
    const Fields fill = {
        {"reads",
         read.folders.empty()
             ? tr(msg("doctor: plugin-in-subfolder, {reads} of a loader that reads none", "none"))
             : folderList(read.folders, judging.survey)},
        {"setting", loaderSettingsText(read.settings)}};
    // With no setting behind the choice of folders, the message leaves out {setting}; the field is
    // filled above in either case, but would have nothing to tell.
    if (read.settings.empty())
    {
        return judging.aboutFolder(
            key,
            msg("doctor: plugin-in-subfolder, in the game folder ({reads}: the folders the "
                "loader reads)",
                "Quendril.asi is in the game folder, which the ASI loader does not read (the "
                "folders it reads: {reads}), so it is never loaded."),
            msg("doctor: plugin-in-subfolder ({reads}: the folders the loader reads)",
                "Quendril.asi is in {folder}, a folder the ASI loader does not read (the folders "
                "it reads: {reads}), so it is never loaded."),
            fill);
    }
    return judging.aboutFolder(
        key,
        msg("doctor: plugin-in-subfolder, in the game folder ({reads}: the folders the loader "
            "reads; {setting}: the loader's setting that makes it so)",
            "Quendril.asi is in the game folder, which the ASI loader does not read (the folders "
            "it reads: {reads}; {setting}), so it is never loaded."),
        msg("doctor: plugin-in-subfolder ({reads}: the folders the loader reads; {setting}: the "
            "loader's setting that makes it so)",
            "Quendril.asi is in {folder}, a folder the ASI loader does not read (the folders it "
            "reads: {reads}; {setting}), so it is never loaded."),
        fill);
}

// The step that puts the plug-in where the loader reads it: moving the copy there, or copying
// it from the zip.
std::string homeStep(const Judging& judging, bool move)
{
    // The home has three states: unset, where no folder is read at all; empty, which is the game
    // folder itself; and otherwise the key of a folder below it. Unset and empty must not be
    // confused, since they lead to different advice.
    const Survey& survey = judging.survey;
    if (!survey.pluginHome)
    {
        // While the setting is off, no folder is right, so neither moving nor copying is advised
        // and move is ignored. The survey must have recorded the setting whenever it leaves the
        // home unset, because pluginsOff and its file are dereferenced here untested.
        return tr(msg("doctor: plugin-in-subfolder and plugin-missing fix, LoadPlugins=0",
                      "Set LoadPlugins=1 in {file}, line {line}, in place of LoadPlugins=0, with "
                      "which the ASI loader reads no folder at all; then look again."),
                  {{"file", survey.pluginsOff->file->shown},
                   {"line", std::to_string(survey.pluginsOff->line)}});
    }
    if (survey.pluginHome->empty())
    {
        return move ? tr(msg("doctor: plugin-in-subfolder fix",
                             "Move Quendril.asi into the game folder, beside ScriptHookV.dll."))
                    : tr(msg("doctor: plugin-missing fix",
                             "Copy Quendril.asi from the Quendril zip into the game folder, "
                             "beside ScriptHookV.dll."));
    }
    // Here the plug-in and the host belong in different folders, so the text says outright that
    // ScriptHookV.dll stays; otherwise a user might move both together.
    const Fields fill = {{"folder", judging.folderName(*survey.pluginHome)}};
    return move ? tr(msg("doctor: plugin-in-subfolder fix",
                         "Move Quendril.asi into {folder}; ScriptHookV.dll stays in the game "
                         "folder."),
                     fill)
                : tr(msg("doctor: plugin-missing fix",
                         "Copy Quendril.asi from the Quendril zip into {folder}; ScriptHookV.dll "
                         "stays in the game folder."),
                     fill);
}

// Adds a finding only for a copy marked as not matching. judgePlugin calls this for the copies
// that are loaded and not for the others, since only those affect the game.
void checkSum(Judging& judging, const PluginSeen& copy)
{
    if (copy.matchesSums == false)
    {
        judging.add(FindingId::pluginModified, warning, copy.file->shown, 0,
                    tr(msg("doctor: plugin-modified",
                           "does not match its checksum in the SHA256SUMS.txt beside it: it was "
                           "changed, damaged or comes from another release.")));
    }
}

// Where no loader reads a copy: copies elsewhere, or none at all. A damaged copy was already
// told of.
void judgeStrays(Judging& judging, bool damaged)
{
    const Survey& survey = judging.survey;
    // Together with anyLoader this gives three situations: a known loader, whose folders can be
    // told; no loader at all; and loaders of unknown kind only, of which nothing sure can be said.
    const bool loaderKnown = knownLoader(survey) != nullptr;
    const bool anyLoader = std::any_of(survey.editions.begin(), survey.editions.end(),
                                       [](const EditionSeen& seen) { return seen.loader; });
    // Takes the first copy that could be loaded if it were in the right place. Further ones are
    // not told of, as one moved copy is enough, and those that cannot be loaded already have their
    // own finding.
    const auto stray = std::find_if(survey.copies.begin(), survey.copies.end(),
                                    [](const PluginSeen& copy) { return !copy.cannotLoad; });
    if (stray != survey.copies.end())
    {
        const std::string_view where = parentKey(stray->file->key);
        // Decides both the severity and the wording. It is false only when there are loaders and
        // none of them is known: the copy may then be in a folder that is read, so this is a
        // warning and not a problem. One known loader among two editions is enough to make it
        // true.
        const bool sure = loaderKnown || !anyLoader;
        judging.add(
            FindingId::pluginInSubfolder, sure ? problem : warning, stray->file->shown, 0,
            sure ? notReadThere(judging, where)
                 : judging.aboutFolder(
                       where,
                       msg("doctor: plugin-in-subfolder, in the game folder, the loader not known",
                           "Quendril.asi is in the game folder, and the ASI loader here is not "
                           "known, so whether it reads the game folder cannot be seen."),
                       msg("doctor: plugin-in-subfolder, the loader not known",
                           "Quendril.asi is in {folder}, and the ASI loader here is not known, "
                           "so whether it reads that folder cannot be seen.")),
            {{"fix", homeStep(judging, true)}});
        return;
    }
    // A damaged copy was found, so saying that the plug-in is missing would contradict the finding
    // already added. This comes after the search for strays, because an intact copy elsewhere is
    // worth telling of all the same.
    if (damaged)
    {
        return;
    }
    // Where the search could not look, it says so rather than that there is no copy.
    const std::string unlisted = joinList(survey.unlisted);
    const Fields fill = {{"limit", std::to_string(snapshotLimit)}, {"unlisted", unlisted}};
    std::string message;
    // Two facts limit what can be claimed, that the search stopped at its limit and that some
    // folders could not be listed, which makes four wordings. Only when neither holds does the
    // message say outright that no folder below has a copy.
    if (survey.cutIn)
    {
        message = unlisted.empty()
                      ? tr(msg("doctor: plugin-missing, the search stopped",
                               "not in the game folder, nor among the first {limit} names below "
                               "it, where the search stopped."),
                           fill)
                      : tr(msg("doctor: plugin-missing, the search stopped and folders could not "
                               "be listed",
                               "not in the game folder, nor among the first {limit} names below "
                               "it, where the search stopped that could be listed (not "
                               "{unlisted})."),
                           fill);
    }
    else
    {
        message = unlisted.empty()
                      ? tr(msg("doctor: plugin-missing",
                               "not in the game folder, nor in a folder below it."))
                      : tr(msg("doctor: plugin-missing, folders could not be listed",
                               "not in the game folder, nor in a folder below it that could be "
                               "listed (not {unlisted})."),
                           fill);
    }
    // There is no file to point at, so the finding carries the plug-in's plain name, and the fix
    // is to copy it from the zip, since there is nothing to move.
    judging.add(FindingId::pluginMissing, problem, std::string(pluginName), 0, message,
                {{"fix", homeStep(judging, false)}});
}

} // namespace

// First reports the copies that cannot be loaded and gathers those that a loader reads. With none
// of these, judgeStrays explains why; otherwise the first is reported as found and the rest as
// duplicates. After that come the copies not read, the checksums, the leftovers and, last, a
// search that was cut short.
void judgePlugin(Judging& judging)
{
    const Survey& survey = judging.survey;
    bool damaged = false;
    std::vector<const PluginSeen*> loaded;
    for (const PluginSeen& copy : survey.copies)
    {
        if (copy.cannotLoad)
        {
            // Remembered for judgeStrays, so that it does not call the plug-in missing when a
            // damaged copy is there.
            damaged = true;
            judging.add(FindingId::pluginNotLoadable, problem, copy.file->shown, 0,
                        tr(msg("doctor: plugin-not-loadable ({why}: why the file cannot be loaded)",
                               "{why}, so it cannot be loaded as the plug-in."),
                           {{"why", cannotLoadText(*copy.cannotLoad)}}));
        }
        if (copy.loaded)
        {
            // Keeps pointers into survey.copies, in the order of the survey. The first of them is
            // the one reported as found and the one the duplicate finding says to keep.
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
        const std::string_view folder = parentKey(first.file->key);
        // The version is dereferenced untested, so the survey must give a version to each copy it
        // marks as loaded.
        Fields fill = {{"version", first.version->fileVersion}};
        // A copy can count as loaded without a loader: it is then where the loader from the
        // ScriptHookV zip would read it. The field is left out in that case, and the message
        // chosen below speaks of that loader as one still to come.
        if (first.loader)
        {
            fill.emplace_back("loader", loaderDescription({first.loader->file, first.loader->kind,
                                                           first.loader->image}));
        }
        judging.add(FindingId::pluginFound, ok, first.file->shown, 0,
                    first.loader
                        ? judging.aboutFolder(
                              folder,
                              msg("doctor: plugin-found in the game folder ({loader}: which "
                                  "loader it is)",
                                  "the plug-in, version {version}, in the game folder, which "
                                  "{loader} reads."),
                              msg("doctor: plugin-found ({loader}: which loader it is)",
                                  "the plug-in, version {version}, in {folder}, which {loader} "
                                  "reads."),
                              fill)
                        : judging.aboutFolder(
                              folder,
                              msg("doctor: plugin-found in the game folder, no loader yet",
                                  "the plug-in, version {version}, in the game folder, which the "
                                  "ScriptHookV zip's ASI loader, once it is there, reads."),
                              msg("doctor: plugin-found, no loader yet",
                                  "the plug-in, version {version}, in {folder}, which the "
                                  "ScriptHookV zip's ASI loader, once it is there, reads."),
                              fill));
    }
    // Two loaded copies already make a problem, as each of them would act on the same press.
    if (loaded.size() > 1)
    {
        std::vector<std::string> names;
        for (const PluginSeen* copy : loaded)
        {
            names.push_back(copy->file->shown);
        }
        // One pair that may be the same file is enough for the careful wording, because the count
        // in the message could then be too high.
        const bool perhapsOne =
            std::any_of(loaded.begin(), loaded.end(),
                        [](const PluginSeen* copy) { return copy->perhapsSameAs != nullptr; });
        const Fields fill = {{"files", joinList(names)}};
        // The finding is put on the second copy, since the first already has the finding that the
        // plug-in was found, and "keep" carries the first. With three loaded copies there is still
        // a single finding, and {files} lists all three.
        judging.add(
            FindingId::pluginDuplicate, problem, loaded[1]->file->shown, 0,
            perhapsOne
                ? tr(msgPlural("doctor: plugin-duplicate, perhaps one file under two names",
                               "{count} copy of Quendril would be loaded ({files}), and each "
                               "runs the draw, so one press draws and holsters at once. Whether "
                               "some are one file under two names (a folder linked to another) "
                               "cannot be told here, from their names, sizes and times: "
                               "quendril-ini doctor tells.",
                               "{count} copies of Quendril would be loaded ({files}), and each "
                               "runs the draw, so one press draws and holsters at once. Whether "
                               "some are one file under two names (a folder linked to another) "
                               "cannot be told here, from their names, sizes and times: "
                               "quendril-ini doctor tells."),
                     loaded.size(), fill)
                : tr(msgPlural("doctor: plugin-duplicate",
                               "{count} copy of Quendril would be loaded ({files}), and each "
                               "runs the draw, so one press draws and holsters at once.",
                               "{count} copies of Quendril would be loaded ({files}), and each "
                               "runs the draw, so one press draws and holsters at once."),
                     loaded.size(), fill),
            {{"keep", loaded.front()->file->shown}});
    }
    for (const PluginSeen& copy : survey.copies)
    {
        // Only said when another copy is loaded; without one, judgeStrays has already dealt with
        // the copies that are not read, and calling them harmless would be wrong. Copies that
        // cannot be loaded were reported at the top and are not told of twice.
        if (!loaded.empty() && !copy.loaded && !copy.cannotLoad)
        {
            judging.add(FindingId::pluginNotRead, info, copy.file->shown, 0,
                        judging.aboutFolder(
                            parentKey(copy.file->key),
                            msg("doctor: plugin-not-read, in the game folder",
                                "not loaded: the ASI loader does not read the game folder, and "
                                "loads {file}. This copy is harmless."),
                            msg("doctor: plugin-not-read",
                                "not loaded: the ASI loader does not read {folder}, and loads "
                                "{file}. This copy is harmless."),
                            {{"file", loaded.front()->file->shown}}));
        }
    }
    // Each loaded copy is checked, not only the first, since with duplicates any of them may be
    // the changed one.
    for (const PluginSeen* copy : loaded)
    {
        checkSum(judging, *copy);
    }
    for (const FolderEntry* leftover : survey.leftovers)
    {
        judging.add(FindingId::pluginLeftover, info, leftover->shown, 0,
                    tr(msg("doctor: plugin-leftover",
                           "left by an install of Quendril that was cut short; nothing loads "
                           "it.")));
    }
    // Whatever else is said, a search that stopped may not have seen a copy or its settings.
    if (survey.cutIn)
    {
        const Fields fill = {{"limit", std::to_string(snapshotLimit)}};
        // Where the search stopped is a folder key, and the empty key is the game folder, shown as
        // ".". This is added even when a loaded copy was found, because a duplicate or a
        // Quendril.ini could lie in the part that was not searched.
        judging.add(
            FindingId::listingCut, warning,
            survey.cutIn->empty() ? "." : judging.folderName(*survey.cutIn), 0,
            judging.aboutFolder(
                *survey.cutIn,
                msg("doctor: listing-cut, in the game folder",
                    "the search stopped at its limit of {limit} names in the game folder, so it "
                    "did not see the rest of it nor the folders below it: a copy of Quendril or "
                    "a Quendril.ini there is not told of here."),
                msg("doctor: listing-cut",
                    "the search stopped at its limit of {limit} names in {folder}, so it did "
                    "not see the rest of it nor the folders it would have looked in next: a copy "
                    "of Quendril or a Quendril.ini there is not told of here."),
                fill),
            {{"fix", judging.aboutFolder(
                         *survey.cutIn,
                         msg("doctor: listing-cut fix, in the game folder",
                             "Look through the game folder yourself for another Quendril.asi "
                             "or Quendril.ini, or move what the game does not need out of it."),
                         msg("doctor: listing-cut fix",
                             "Look through {folder} yourself for another Quendril.asi or "
                             "Quendril.ini, or move what the game does not need out of it."))}});
    }
}

} // namespace ini

// The doctor's judge of the game itself and the ASI loaders beside it.
#include <algorithm>

#include "common/asciiCase.h"
#include "tools/quendril-ini/doctor/judges.h"
#include "tools/quendril-ini/language/joined.h"

namespace ini
{

namespace
{

// The loader of the ScriptHookV zip for the edition, or for either when there is none.
std::string zipLoaderFor(const Edition* edition)
{
    // A null edition means that neither executable was found, so the text names both loaders and
    // leaves the choice to the player.
    return edition ? std::string(edition->zipLoader)
                   : tr(msg("doctor: the ScriptHookV zip's loader when the edition is not known",
                            "dinput8.dll (for Legacy) or xinput1_4.dll (for Enhanced)"));
}

// The loader under a name, as its file is shown.
std::string loaderShown(const Survey& survey, std::string_view key)
{
    // The key must belong to a loader in the survey, because the result is dereferenced without a
    // comparison with end(). judgeEditionsLoaders meets this by asking runs() for the same key
    // first.
    const auto found =
        std::find_if(survey.loaders.begin(), survey.loaders.end(),
                     [&](const LoaderSeen& loader) { return loader.file->key == key; });
    return found->file->shown;
}

// Both editions may lie in one folder, and each gets its own finding. gameMissing is added only
// when the list is empty, and its fix depends on the audience: the page asks for another folder to
// be picked, the command line explains how to start the tool on the right one.
void judgeEditions(Judging& judging)
{
    for (const EditionSeen& seen : judging.survey.editions)
    {
        const Fields fill = {{"edition", std::string(seen.edition->name)},
                             {"version", seen.version ? seen.version->fileVersion : ""}};
        judging
            .add(FindingId::gameFound, ok, seen.executable->shown, 0,
                 seen.version ? tr(msg("doctor: game-found",
                                       "the game, {edition} edition, version {version}."),
                                   fill)
                              : tr(msg("doctor: game-found",
                                       "the game, {edition} edition, version unknown."),
                                   fill))
            .json = {{"edition", std::string(seen.edition->id)}};
    }
    if (judging.survey.editions.empty())
    {
        judging.add(FindingId::gameMissing, problem, "GTA5.exe", 0,
                    tr(msg("doctor: game-missing",
                           "neither GTA5.exe (Legacy) nor GTA5_Enhanced.exe (Enhanced) is in this "
                           "folder, so this is not the game folder.")),
                    {{"fix", judging.audience == Audience::page
                                 ? tr(msg("doctor: game-missing fix on the page",
                                          "Pick the folder that holds GTA5.exe or "
                                          "GTA5_Enhanced.exe above, or drop it on this page."))
                                 : tr(msg("doctor: game-missing fix",
                                          "Copy quendril-ini.exe into the folder that holds "
                                          "GTA5.exe or GTA5_Enhanced.exe and double-click it "
                                          "there, drop that folder on quendril-ini.exe, or run: "
                                          "quendril-ini doctor \"GAME FOLDER\""))}});
    }
}

// The switch that turns BattlEye off is looked at first, so an installed BattlEye raises no
// warning once -nobattleye was found. With neither seen, nothing is added.
void judgeBattlEye(Judging& judging)
{
    const BattlEyeSeen& seen = judging.survey.battlEye;
    if (seen.offIn)
    {
        judging.add(FindingId::battleyeOff, info, seen.offIn->shown, seen.offLine,
                    tr(msg("doctor: battleye-off",
                           "-nobattleye is given here, so a start through Steam or Epic "
                           "skips BattlEye, which would block the ASI loader.")));
    }
    else if (seen.installed)
    {
        // The option goes into the message fields and also into the JSON, so a reader of the JSON
        // need not cut it out of a translated sentence.
        const std::string launchOptions = "-nobattleye";
        judging
            .add(FindingId::battleyeOn, warning, seen.installed->shown, 0,
                 tr(msg("doctor: battleye-on",
                        "BattlEye, the game's anti-cheat, is installed, and neither "
                        "commandline.txt nor args.txt gives -nobattleye. While it is on, it "
                        "blocks the ASI loader, so no plug-in loads.")),
                 {{"launchOptions", launchOptions}})
            .json = {{"launchOptions", launchOptions}};
    }
}

// The editions here, or one that is not known when the folder holds neither.
std::vector<const Edition*> editionsHere(const Survey& survey)
{
    std::vector<const Edition*> here;
    for (const EditionSeen& seen : survey.editions)
    {
        here.push_back(seen.edition);
    }
    // The single null entry makes a loop over the result run once even without an executable, so
    // loaders are still judged in a folder whose edition is unknown. Callers must therefore test
    // each pointer before reading a name or an id from it.
    return here.empty() ? std::vector<const Edition*>{nullptr} : here;
}

// A null edition accepts every loader, since nothing is known that would rule one out. Otherwise
// the test compares addresses, so loadedBy and the survey's editions must point at the same
// Edition objects; an equal copy would not match.
bool loads(const Edition* edition, const LoaderSeen& loader)
{
    return edition == nullptr || std::find(loader.loadedBy.begin(), loader.loadedBy.end(),
                                           edition) != loader.loadedBy.end();
}

// Windows' own DLL under a loader's name, where each edition that loads it has a loader that
// loads plug-ins: putting a loader in its place would make two.
bool harmless(const Survey& survey, const LoaderSeen& loader)
{
    // loader.cannotLoad is dereferenced at once, so the caller must have tested it. A DLL that
    // fails to load for another reason than being Windows' own is never excused here, even if a
    // working loader stands beside it.
    return loader.cannotLoad->why == CannotLoad::Why::windowsOwn && !loader.loadedBy.empty() &&
           std::all_of(survey.editions.begin(), survey.editions.end(),
                       [&](const EditionSeen& seen)
                       { return !loads(seen.edition, loader) || seen.loader != nullptr; });
}

// Each loader file ends in exactly one finding: the two branches for files that cannot load leave
// with continue, and what remains is reported as found. Whether the editions together have enough
// loaders, or too many, is left to judgeEditionsLoaders.
void judgeLoaderFiles(Judging& judging)
{
    for (const LoaderSeen& loader : judging.survey.loaders)
    {
        std::vector<std::string> which;
        bool used = false;
        for (const EditionSeen& seen : judging.survey.editions)
        {
            const bool edition = loads(seen.edition, loader);
            // One edition that loads the file is enough to make it matter. With Legacy loading it
            // and Enhanced not, used stays true while which holds one clause for each of them.
            used = used || edition;
            const Fields name = {{"edition", std::string(seen.edition->name)}};
            which.push_back(edition ? tr(msg("doctor: loader-found, {which} of its sentence",
                                             "{edition} loads it"),
                                         name)
                                    : tr(msg("doctor: loader-found, {which} of its sentence",
                                             "{edition} never loads it"),
                                         name));
        }
        const Fields fill = {
            {"why", loader.cannotLoad ? cannotLoadText(*loader.cannotLoad) : ""},
            {"loader", loaderDescription({loader.file, loader.kind, loader.image})},
            {"which", joinList(which, ListEnd::clauses)}};
        // Without an edition the loop above did not run, so used would be false and which is
        // empty. Counting the file as used keeps a broken loader a problem in that folder, and the
        // empty list selects the sentences without {which}.
        used = used || judging.survey.editions.empty();
        if (loader.cannotLoad && harmless(judging.survey, loader))
        {
            const LoaderSeen* working = judging.survey.editions.front().loader;
            for (const EditionSeen& seen : judging.survey.editions)
            {
                working = loads(seen.edition, loader) ? seen.loader : working;
            }
            Fields told = fill;
            told.emplace_back("working", working->file->shown);
            judging.add(FindingId::loaderNotLoadable, info, loader.file->shown, 0,
                        tr(msg("doctor: loader-not-loadable, Windows' own DLL beside a loader "
                               "({why}: which DLL it is; {which}: \"Legacy loads it\"; "
                               "{working}: the loader that loads plug-ins)",
                               "{why}, so it loads no plug-in; {which}, and {working} loads the "
                               "plug-ins: it does no harm there."),
                           told));
            continue;
        }
        if (loader.cannotLoad)
        {
            // The suggested replacement follows the file first: the first edition known to load
            // that name decides. If no edition loads it, the first edition in the folder decides,
            // and if there is none either, null makes zipLoaderFor name both.
            const std::string zipLoader = zipLoaderFor(
                !loader.loadedBy.empty()          ? loader.loadedBy.front()
                : judging.survey.editions.empty() ? nullptr
                                                  : judging.survey.editions.front().edition);
            // A file that cannot be loaded is a problem only where some edition would try to load
            // it. Under a name that none of the editions here loads, it changes nothing for the
            // player and is reported as info.
            judging.add(
                FindingId::loaderNotLoadable, used ? problem : info, loader.file->shown, 0,
                which.empty()
                    ? tr(msg("doctor: loader-not-loadable ({why}: why the file cannot be loaded)",
                             "{why}, so it loads no plug-in."),
                         fill)
                    : tr(msg("doctor: loader-not-loadable ({why}: why the file cannot be loaded; "
                             "{which}: \"Legacy loads it and Enhanced never loads it\")",
                             "{why}, so it loads no plug-in; {which}."),
                         fill),
                {{"fix", tr(msg("doctor: loader-not-loadable fix",
                                "Put an ASI loader in its place: {loader} from the ScriptHookV "
                                "zip's bin folder, or Ultimate ASI Loader."),
                            {{"loader", zipLoader}})}});
            continue;
        }
        // ok needs both a name that is loaded and a recognised kind. A DLL of unknown kind may not
        // be a plug-in loader at all, so it is reported as info even when an edition loads it.
        judging.add(
            FindingId::loaderFound, used && loader.kind != LoaderKind::unknown ? ok : info,
            loader.file->shown, 0,
            which.empty()
                ? tr(msg("doctor: loader-found ({loader}: which loader it is)", "{loader}."), fill)
                : tr(msg("doctor: loader-found ({loader}: which loader it is; {which}: "
                         "\"Legacy loads it and Enhanced never loads it\")",
                         "{loader}; {which}."),
                     fill));
    }
}

bool runs(const std::vector<const LoaderSeen*>& running, std::string_view key)
{
    return std::any_of(running.begin(), running.end(),
                       [&](const LoaderSeen* loader) { return loader->file->key == key; });
}

// Judges the loaders of one edition as a set, after judgeLoaderFiles has judged them one by one.
// An edition with no usable loader gets loaderWrongEdition or loaderMissing, unless a file that
// cannot load already accounts for it; one with several may get loaderConflict. With two editions
// here, each is judged separately, so the same file can be fine for one and wrong for the other.
void judgeEditionsLoaders(Judging& judging)
{
    const Survey& survey = judging.survey;
    for (const Edition* edition : editionsHere(survey))
    {
        // Holds the loaders that this edition loads and that can be loaded, of unknown kind too.
        // The pointers go into survey.loaders, which must not change while they are used.
        std::vector<const LoaderSeen*> running;
        bool unusable = false;
        for (const LoaderSeen& loader : survey.loaders)
        {
            if (loads(edition, loader) && !loader.cannotLoad)
            {
                running.push_back(&loader);
            }
            // Remembers that a file this edition would load is there but cannot be loaded. Such a
            // file already has its own finding, so it holds back loaderMissing below.
            unusable = unusable || (loads(edition, loader) && loader.cannotLoad);
        }
        // This looks at the whole folder, not just this edition's loaders. A recognised loader
        // that works, together with an empty running, means that it stands under a name this
        // edition does not load. For example, a working dinput8.dll that only Legacy loads leaves
        // Enhanced with an empty running and anyKnown true.
        const bool anyKnown =
            std::any_of(survey.loaders.begin(), survey.loaders.end(),
                        [](const LoaderSeen& loader)
                        { return !loader.cannotLoad && loader.kind != LoaderKind::unknown; });
        if (running.empty() && anyKnown)
        {
            // anyKnown has proved that at least one loader can be loaded, so the search succeeds
            // and first may be dereferenced without a comparison with end().
            const auto first = std::find_if(survey.loaders.begin(), survey.loaders.end(),
                                            [](const LoaderSeen& l) { return !l.cannotLoad; });
            const Fields fill = {{"edition", edition ? std::string(edition->name) : ""},
                                 {"loader", zipLoaderFor(edition)}};
            judging.add(FindingId::loaderWrongEdition, problem, first->file->shown, 0,
                        edition ? tr(msg("doctor: loader-wrong-edition",
                                         "the only ASI loader here is one that {edition} never "
                                         "loads, so no plug-in is loaded."),
                                     fill)
                                : tr(msg("doctor: loader-wrong-edition",
                                         "the only ASI loader here is one that never loads, so no "
                                         "plug-in is loaded.")),
                        fill);
        }
        else if (running.empty() && !unusable)
        {
            // The finding is filed under the name of the loader that should be there, because no
            // file exists to point at. Without an edition that name is dinput8.dll, while the
            // loader field still mentions both choices.
            judging.add(FindingId::loaderMissing, problem,
                        std::string(edition ? edition->zipLoader : "dinput8.dll"), 0,
                        edition ? tr(msg("doctor: loader-missing",
                                         "no ASI loader that {edition} loads is in the game "
                                         "folder, so no .asi plug-in is loaded."),
                                     {{"edition", std::string(edition->name)}})
                                : tr(msg("doctor: loader-missing",
                                         "no ASI loader is in the game folder, so no .asi plug-in "
                                         "is loaded.")),
                        {{"loader", zipLoaderFor(edition)}});
        }
        // Recognised loaders move to the front and keep their order, and known marks where they
        // end. From [unknown, A, B] comes [A, B, unknown] with a count of 2, so A is kept and B is
        // named for removal. Without this step running[0] or running[1] could be a DLL that is not
        // known to load plug-ins.
        const auto known = std::stable_partition(running.begin(), running.end(),
                                                 [](const LoaderSeen* loader)
                                                 { return loader->kind != LoaderKind::unknown; });
        if (known - running.begin() >= 2)
        {
            // Only the first two are named, even when more recognised loaders run.
            const Fields fill = {{"keep", running[0]->file->shown},
                                 {"remove", running[1]->file->shown},
                                 {"edition", edition ? std::string(edition->name) : ""}};
            judging.add(FindingId::loaderConflict, warning, running[1]->file->shown, 0,
                        edition ? tr(msg("doctor: loader-conflict",
                                         "{keep} and {remove} would both load plug-ins into "
                                         "{edition}, so each plug-in loads twice and one press "
                                         "toggles twice."),
                                     fill)
                                : tr(msg("doctor: loader-conflict",
                                         "{keep} and {remove} would both load plug-ins, so each "
                                         "plug-in loads twice and one press toggles twice."),
                                     fill),
                        fill);
        }
        else if (edition && edition->id == "legacy" && runs(running, "dsound.dll") &&
                 runs(running, "dinput8.dll"))
        {
            // Reached only with fewer than two recognised loaders, so at least one of this pair is
            // of unknown kind and the count above did not catch it. The names alone are the
            // evidence here, hence the message says that plug-ins may load twice. runs() has found
            // both keys, which loaderShown relies on.
            judging.add(FindingId::loaderConflict, warning, loaderShown(survey, "dsound.dll"), 0,
                        tr(msg("doctor: loader-conflict",
                               "an obsolete dsound.dll loader is beside dinput8.dll, so plug-ins "
                               "may load twice.")),
                        {{"keep", loaderShown(survey, "dinput8.dll")},
                         {"remove", loaderShown(survey, "dsound.dll")}});
        }
    }
}

// Under Wine or Proton the game takes Wine's own DLL of a loader's name unless told to take the
// one in the game folder; current Proton takes a dinput8.dll from there by default.
void judgeWine(Judging& judging)
{
    if (!judging.underWine)
    {
        return;
    }
    // One finding for each loader name, with the editions it serves.
    std::vector<std::pair<std::string, std::string>> loaders;
    // editionsHere keeps the order of survey.editions, so index i means the same edition in both
    // lists. Sorting or filtering one of them alone would pair an edition with another's loader.
    // The single null entry for an unknown edition has no counterpart, which is why the loop tests
    // for empty editions before it indexes.
    const std::vector<const Edition*> here = editionsHere(judging.survey);
    for (std::size_t i = 0; i < here.size(); ++i)
    {
        const LoaderSeen* loader =
            judging.survey.editions.empty() ? nullptr : judging.survey.editions[i].loader;
        // With no loader present, the advice is given for the one that the player is told to
        // install, so that the override is right once the file is in place.
        const std::string file = loader ? loader->file->shown
                                        : std::string(here[i] ? here[i]->zipLoader : "dinput8.dll");
        const auto same = std::find_if(loaders.begin(), loaders.end(),
                                       [&](const auto& seen) { return seen.first == file; });
        const std::string edition = here[i] ? std::string(here[i]->name) : "";
        if (same == loaders.end())
        {
            loaders.emplace_back(file, edition);
        }
        else
        {
            // Two editions served by the same file share one entry, and their names are joined
            // through a translated message because the word between them differs by language.
            // Legacy and Enhanced on one file become "Legacy and Enhanced" in English.
            same->second = tr(msg("doctor: wine-override, the editions that take the loader",
                                  "{edition} and {otherEdition}"),
                              {{"edition", same->second}, {"otherEdition", edition}});
        }
    }
    for (const auto& [loader, served] : loaders)
    {
        // The shown name may carry a folder in front. If it has no separator, find_last_of returns
        // npos, and adding 1 wraps to 0, so the whole name is kept.
        const std::string name = loader.substr(loader.find_last_of("\\/") + 1);
        // The override names the DLL without its extension, and lower case lets DInput8.dll match
        // the comparison below. For xinput1_4.dll the stem is xinput1_4 and the option becomes
        // WINEDLLOVERRIDES="xinput1_4=n,b" %command%, where n,b tells Wine to try the native DLL
        // before its builtin one.
        const std::string stem = common::asciiLowered(name.substr(0, name.rfind('.')));
        const bool takenByDefault = stem == "dinput8";
        // Also a field of its own in the JSON, for the page to show as code to copy.
        const std::string launchOptions = "WINEDLLOVERRIDES=\"" + stem + "=n,b\" %command%";
        const Fields fill = {
            {"loader", name}, {"editions", served}, {"launchOptions", launchOptions}};
        std::string message;
        if (takenByDefault)
        {
            // served is empty only when the edition is unknown, and then the sentence that ends in
            // {editions} would have nothing to name.
            message = served.empty()
                          ? tr(msg("doctor: wine-override, a loader that Proton takes",
                                   "under Proton the game takes the {loader} in the game folder by "
                                   "default; under Wine, or an older Proton, it takes Wine's own "
                                   "unless told otherwise, and then no plug-in loads."),
                               fill)
                          : tr(msg("doctor: wine-override, a loader that Proton takes",
                                   "under Proton the game takes the {loader} in the game folder by "
                                   "default; under Wine, or an older Proton, it takes Wine's own "
                                   "unless told otherwise, and then no plug-in loads into "
                                   "{editions}."),
                               fill);
        }
        else
        {
            message = served.empty()
                          ? tr(msg("doctor: wine-override",
                                   "under Wine or Proton the game uses Wine's own {loader} unless "
                                   "told otherwise, and then no plug-in loads."),
                               fill)
                          : tr(msg("doctor: wine-override",
                                   "under Wine or Proton the game uses Wine's own {loader} unless "
                                   "told otherwise, and then no plug-in loads into {editions}."),
                               fill);
        }
        // The severity stays info in both cases, since the folder does not show whether the player
        // has set the override already. For a loader that Proton takes by default, the fix is
        // worded as something to try only if no plug-in loads.
        Finding& finding = judging.add(
            FindingId::wineOverride, info, loader, 0, message,
            {{"fix", takenByDefault
                         ? tr(msg("doctor: wine-override fix, a loader that Proton takes",
                                  "If no plug-in loads: In the game's launch options (on Steam: "
                                  "Properties, Launch Options) put: {launchOptions}"),
                              fill)
                         : tr(msg("doctor: wine-override fix",
                                  "In the game's launch options (on Steam: Properties, Launch "
                                  "Options) put: {launchOptions}"),
                              fill)}});
        finding.json = {{"launchOptions", launchOptions}};
    }
}

} // namespace

// The findings come out in this order, from the game itself through BattlEye to the loaders, and
// Wine last. The five share nothing but the survey and the list of findings, so moving a call
// changes the order of the report and not what is found.
void judgeGame(Judging& judging)
{
    judgeEditions(judging);
    judgeBattlEye(judging);
    judgeLoaderFiles(judging);
    judgeEditionsLoaders(judging);
    judgeWine(judging);
}

} // namespace ini

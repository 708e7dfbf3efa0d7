// The doctor's judge of the script host: where ScriptHookV.dll is, whether it can be the host,
// and whether it knows the game.
#include <algorithm>
#include <tuple>

#include "common/printableText.h"
#include "tools/quendril-ini/doctor/judges.h"
#include "tools/quendril-ini/language/joined.h"

namespace ini
{

namespace
{

// "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)" names Legacy's build 3586.0 and
// Enhanced's 889.22; before 2025, "(build Oct 27 2022, v1.0.2699.16)" named Legacy's alone.
std::string hostMadeFor(const std::string& header)
{
    // The mark is three characters long, so the builds start at at + 3. A header without it gives
    // the empty text, which judgeHostVersion reads as builds not known, choosing a message that
    // does not name them.
    const std::size_t at = header.find(", v");
    if (at == std::string::npos)
    {
        return "";
    }
    // Takes the run of digits, dots and slashes after the mark; in ", v3586.0/889.22)" it stops at
    // the bracket and leaves "3586.0/889.22". When the run reaches the end of the header, end is
    // npos and the length comes out far too large, which substr cuts down to what is there.
    const std::size_t end = header.find_first_not_of("0123456789./", at + 3);
    const std::string builds = header.substr(at + 3, end - at - 3);
    const std::size_t slash = builds.find('/');
    if (slash == std::string::npos)
    {
        return "Legacy " + common::printable(builds);
    }
    return tr(msg("doctor: host-outdated, the builds the host was made for",
                  "Legacy 1.0.{legacy} and Enhanced 1.0.{enhanced}"),
              {{"legacy", common::printable(builds.substr(0, slash))},
               {"enhanced", common::printable(builds.substr(slash + 1))}});
}

// Joins the parts of the number with dots after the edition's name, so Legacy with 1, 0, 3586 and
// 0 gives "Legacy 1.0.3586.0". The edition is dereferenced untested, so a build passed here must
// have one.
std::string buildText(const GameBuild& build)
{
    std::string text = std::string(build.edition->name) + " ";
    for (std::size_t i = 0; i < build.number.size(); ++i)
    {
        text += (i == 0 ? "" : ".") + std::to_string(build.number[i]);
    }
    return text;
}

// Keeps the order of the list. judgeHost calls this even when the host names no builds, and then
// picks a message that does not use the result.
std::string buildsText(const std::vector<GameBuild>& builds)
{
    std::vector<std::string> told;
    for (const GameBuild& build : builds)
    {
        told.push_back(buildText(build));
    }
    return joinList(told);
}

// What to copy into the game folder: the host, and the zip's loaders that the editions here
// still lack.
std::string hostInSubfolderFix(const Survey& survey, const std::string& folder)
{
    // These point into survey.editions and are used only within this call. The order of the
    // editions decides which loader becomes {loader} and which {otherLoader}.
    std::vector<const EditionSeen*> lacking;
    for (const EditionSeen& seen : survey.editions)
    {
        if (seen.loader == nullptr)
        {
            lacking.push_back(&seen);
        }
    }
    // Fields are added only as far as there are editions lacking a loader, and the message is
    // chosen by the same count, so none of the messages below names a field that was not filled.
    Fields fill = {{"folder", folder}};
    if (!lacking.empty())
    {
        fill.emplace_back("loader", std::string(lacking[0]->edition->zipLoader));
        fill.emplace_back("edition", std::string(lacking[0]->edition->name));
    }
    if (lacking.size() > 1)
    {
        fill.emplace_back("otherLoader", std::string(lacking[1]->edition->zipLoader));
        fill.emplace_back("otherEdition", std::string(lacking[1]->edition->name));
    }
    // With neither an edition nor a loader seen, the list is empty because nothing is known, not
    // because nothing is lacking. This has to be asked before the switch, whose case 0 would tell
    // the user to copy the host alone.
    if (survey.editions.empty() && survey.loaders.empty())
    {
        return tr(msg("doctor: host-in-subfolder fix, the edition not known",
                      "Copy ScriptHookV.dll and dinput8.dll (for Legacy) or xinput1_4.dll (for "
                      "Enhanced) from {folder} into the game folder."),
                  fill);
    }
    // Case 0 also covers loaders seen without an edition: then only the host is named. Two lacking
    // editions match no case and go on to the message after the switch.
    switch (lacking.size())
    {
    case 0:
        return tr(msg("doctor: host-in-subfolder fix",
                      "Copy ScriptHookV.dll from {folder} into the game folder."),
                  fill);
    case 1:
        return tr(msg("doctor: host-in-subfolder fix, with the loader the edition lacks",
                      "Copy ScriptHookV.dll and {loader} (for {edition}) from {folder} into the "
                      "game folder."),
                  fill);
    }
    return tr(msg("doctor: host-in-subfolder fix, with the loaders both editions lack",
                  "Copy ScriptHookV.dll and {loader} (for {edition}) and {otherLoader} (for "
                  "{otherEdition}) from {folder} into the game folder."),
              fill);
}

// "GTA5.exe is 1.0.3586.0 and GTA5_Enhanced.exe is 1.0.889.22", of the versions known.
std::string gameVersions(const Survey& survey)
{
    // An edition whose version could not be read is passed over rather than shown with a gap.
    // judgeHostVersion tests the joined text for being empty and then leaves the versions out of
    // its message.
    std::vector<std::string> versions;
    for (const EditionSeen& seen : survey.editions)
    {
        if (seen.version)
        {
            versions.push_back(
                tr(msg("doctor: host-outdated, a game's version", "{file} is {version}"),
                   {{"file", seen.executable->shown}, {"version", seen.version->fileVersion}}));
        }
    }
    return joinList(versions);
}

// Why the host may not know an edition's build, from the builds its version names; empty when
// it names one as new as the game's.
std::string outdatedFor(const HostSeen& host, const EditionSeen& seen)
{
    // The host may name a build for one edition and not for another, so the comparison below must
    // use the build of this very edition.
    const auto named =
        std::find_if(host.supports.begin(), host.supports.end(),
                     [&](const GameBuild& build) { return build.edition == seen.edition; });
    // Both versions are dereferenced here, so the caller must have checked that the host and the
    // edition each have one, as judgeHostVersion does.
    const Fields fill = {{"version", host.version->fileVersion},
                         {"file", seen.executable->shown},
                         {"edition", std::string(seen.edition->name)},
                         {"gameVersion", seen.version->fileVersion}};
    if (named == host.supports.end())
    {
        Fields alone = fill;
        alone.emplace_back("build", buildText(host.supports.front()));
        return tr(msg("doctor: host-outdated, from the versions",
                      "the script host's version, {version}, names {build} alone: it is from "
                      "before {edition}, and does not know {file} (no current log says yet)."),
                  alone);
    }
    const auto& game = seen.version->number;
    // Only the last two of the four parts are compared, the third first. A host for 1.0.3586.0 is
    // older than a game at 1.0.3586.2, since 3586 is equal and 0 is below 2; against 1.0.3570.9
    // the third part decides and the 9 is not looked at. Equal builds are not older, so they give
    // the empty text.
    if (std::tie(named->number[2], named->number[3]) < std::tie(game[2], game[3]))
    {
        return tr(msg("doctor: host-outdated, from the versions",
                      "the script host's version, {version}, is older than {file}'s, "
                      "{gameVersion}, so it may not know this game version (no current log says "
                      "yet)."),
                  fill);
    }
    return "";
}

// The host's log is asked first, since it records what really happened: an unknown game there ends
// the judgement with a problem, and a current launch of Quendril ends it with nothing to say. Only
// when the log settles neither are version numbers compared, and that gives no more than a
// warning, because it is an inference.
void judgeHostVersion(Judging& judging)
{
    const Survey& survey = judging.survey;
    const LogSeen& log = judging.hostLog;
    const std::string madeFor = hostMadeFor(log.header);
    bool launched = false;
    for (const LogEvent& event : log.events)
    {
        // Once set, this stays set: a later launch of some other script does not clear it.
        // Launches of other scripts alone leave it false.
        launched =
            launched || (event.kind == LogEvent::Kind::launched && namesPlugin(survey, event.name));
        // The first such event is reported and ends the function, so it wins over a launch read
        // earlier in the same log. It counts in a log older than the files too, which is why each
        // message comes with a second wording that names {changed}.
        if (event.kind == LogEvent::Kind::unknownGame)
        {
            const std::string versions = gameVersions(survey);
            const Fields fill = {{"madeFor", madeFor}, {"versions", versions}};
            std::string message;
            // The four wordings follow from which of the two texts is known, so that no message
            // shows an empty place. A header without builds beside a GTA5.exe whose version was
            // read takes the third, which names only the game's version.
            if (!madeFor.empty() && !versions.empty())
            {
                message = fromLastStart(
                    log,
                    msg("doctor: host-outdated, from the host's log",
                        "at its last start the script host did not know the game's version: it was "
                        "made for {madeFor}, and {versions}. Until it is updated, no script "
                        "plug-in runs, Quendril included."),
                    msg("doctor: host-outdated, from the host's log, before a file was put there",
                        "at its last start, before {changed} was put there, the script host did "
                        "not know the game's version: it was made for {madeFor}, and {versions}. "
                        "Until it is updated, no script plug-in runs, Quendril included."),
                    fill);
            }
            else if (!madeFor.empty())
            {
                message = fromLastStart(
                    log,
                    msg("doctor: host-outdated, from the host's log",
                        "at its last start the script host did not know the game's version: it was "
                        "made for {madeFor}. Until it is updated, no script plug-in runs, Quendril "
                        "included."),
                    msg("doctor: host-outdated, from the host's log, before a file was put there",
                        "at its last start, before {changed} was put there, the script host did "
                        "not know the game's version: it was made for {madeFor}. Until it is "
                        "updated, no script plug-in runs, Quendril included."),
                    fill);
            }
            else if (!versions.empty())
            {
                message = fromLastStart(
                    log,
                    msg("doctor: host-outdated, from the host's log",
                        "at its last start the script host did not know the game's version, and "
                        "{versions}. Until it is updated, no script plug-in runs, Quendril "
                        "included."),
                    msg("doctor: host-outdated, from the host's log, before a file was put there",
                        "at its last start, before {changed} was put there, the script host did "
                        "not know the game's version, and {versions}. Until it is updated, no "
                        "script plug-in runs, Quendril included."),
                    fill);
            }
            else
            {
                message = fromLastStart(
                    log,
                    msg("doctor: host-outdated, from the host's log",
                        "at its last start the script host did not know the game's version. Until "
                        "it is updated, no script plug-in runs, Quendril included."),
                    msg("doctor: host-outdated, from the host's log, before a file was put there",
                        "at its last start, before {changed} was put there, the script host did "
                        "not know the game's version. Until it is updated, no script plug-in runs, "
                        "Quendril included."),
                    fill);
            }
            judging.addFromLog(log, FindingId::hostOutdated, problem, event.line, message);
            return;
        }
    }
    // A current log that launched Quendril shows that the host knows the game.
    if ((launched && !log.olderThan) || !survey.host.file || !survey.host.version ||
        survey.host.cannotWork)
    {
        return;
    }
    for (const EditionSeen& seen : survey.editions)
    {
        // An edition without a version cannot be compared, and outdatedFor would dereference the
        // missing version, so it is given the empty text here. Each edition is judged by itself,
        // so one host file can receive a warning for each of them.
        const std::string why = seen.version ? outdatedFor(survey.host, seen) : "";
        if (!why.empty())
        {
            judging.add(FindingId::hostOutdated, warning, survey.host.file->shown, 0, why);
        }
    }
}

} // namespace

// The branches are ordered, and one finding on the file comes of them: a host in the game folder
// that cannot work, one that can, one only in a subfolder, or none. The version is judged after
// all four, since the log can tell of an unknown game even when the file has since gone.
void judgeHost(Judging& judging)
{
    const HostSeen& host = judging.survey.host;
    if (host.file && host.cannotWork)
    {
        judging.add(FindingId::hostNotLoadable, problem, host.file->shown, 0,
                    tr(msg("doctor: host-not-loadable ({why}: why the file cannot be the host)",
                           "{why}, so it cannot be the script host, and Quendril.asi does not "
                           "load."),
                       {{"why", cannotLoadText(*host.cannotWork)}}));
    }
    else if (host.file)
    {
        // The version may be unknown, and the field is then empty; the first message below is
        // chosen in that case and names no field. A known version without builds takes the second,
        // which leaves {builds} out.
        const Fields fill = {{"version", host.version ? host.version->fileVersion : ""},
                             {"builds", buildsText(host.supports)}};
        judging.add(
            FindingId::hostFound, ok, host.file->shown, 0,
            !host.version ? tr(msg("doctor: host-found", "the script host, version unknown."))
            : host.supports.empty()
                ? tr(msg("doctor: host-found", "the script host, version {version}."), fill)
                : tr(msg("doctor: host-found", "the script host, version {version}, for {builds}."),
                     fill));
    }
    else if (host.inSubfolder)
    {
        // The same folder name goes into the message and the fix, so both point the user to one
        // place.
        const std::string folder = judging.folderName(parentKey(host.inSubfolder->key));
        judging.add(FindingId::hostInSubfolder, problem, host.inSubfolder->shown, 0,
                    tr(msg("doctor: host-in-subfolder",
                           "the script host is only in {folder}, where nothing loads it; without "
                           "it in the game folder Quendril.asi does not load."),
                       {{"folder", folder}}),
                    {{"fix", hostInSubfolderFix(judging.survey, folder)}});
    }
    else
    {
        judging.add(FindingId::hostMissing, problem, std::string(hostName), 0,
                    tr(msg("doctor: host-missing",
                           "the script host is not in the game folder; without it Quendril.asi "
                           "does not load.")));
    }
    judgeHostVersion(judging);
}

} // namespace ini

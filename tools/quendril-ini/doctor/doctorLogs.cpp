// The doctor's judge of the logs of the ASI loader and the script host: what their last start
// did, and whether that start came after the files were put there.
#include <algorithm>

#include "common/printableText.h"
#include "tools/quendril-ini/doctor/judges.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

namespace
{

// The game as the host's log names it: "EN_1_0_811_8" is Enhanced 1.0.811.8; "1_0_3586_0" is
// Legacy 1.0.3586.0.
std::string recognisedGame(std::string name)
{
    // A log that gave no version leads here to the empty text, by which judgeHostLog chooses the
    // message that does not name the game.
    if (name.empty())
    {
        return "";
    }
    // The prefix alone tells the edition, so it is tested before it is erased; a name without it
    // counts as Legacy, whatever else it holds, and erasing zero characters leaves it whole. The
    // name is taken by value because it is edited in place.
    const bool enhanced = name.starts_with("EN_");
    name.erase(0, enhanced ? 3 : 0);
    std::replace(name.begin(), name.end(), '_', '.');
    return (enhanced ? "Enhanced " : "Legacy ") + common::printable(name);
}

// A log's name, its start mark and the ids of what may be wrong with it as a whole.
struct LogKind
{
    std::string_view name;
    std::string_view mark;
    // Serves two cases in logUsable: there is no file, or there is a file without the start mark.
    // In both there is no start to judge.
    FindingId missing;
    FindingId unreadable;
    // Unlike the two ids above, this one does not end the judgement of the log: its events are
    // still read.
    FindingId stale;
};

// The two logs differ only in these values, so logUsable can judge both. The three ids share one
// type and are given by position, so swapping two of them would still compile and would report the
// wrong finding.
constexpr LogKind loaderLogKind = {loaderLogName, loaderLogStart, FindingId::loaderLogMissing,
                                   FindingId::loaderLogUnreadable, FindingId::loaderLogStale};
constexpr LogKind hostLogKind = {hostLogName, hostLogStart, FindingId::hostLogMissing,
                                 FindingId::hostLogUnreadable, FindingId::hostLogStale};

// Whether a log can be read, and records a start; the finding when not. Of a log that is not
// there: whether the loader writes none.
bool logUsable(Judging& judging, const LogSeen& log, const LogKind& kind, bool noneWritten)
{
    // Worked out before the file is tested, since the finding for a log that is not there needs a
    // name to show as well.
    const std::string shown = logShown(log, kind.name);
    const Fields fill = {{"file", shown}};
    // A log that is not there is only information, since it proves nothing about the last start.
    // Only judgeLoaderLog can pass noneWritten as true; judgeHostLog passes false and so gets the
    // general wording.
    if (log.file == nullptr)
    {
        judging.add(kind.missing, info, shown, 0,
                    noneWritten ? tr(msg("doctor: loader-log-missing, beside Ultimate ASI Loader",
                                         "there is no {file} in the game folder; Ultimate ASI "
                                         "Loader writes none; ScriptHookV.log tells what loaded."),
                                     fill)
                                : tr(msg("doctor: loader-log-missing and host-log-missing",
                                         "there is no {file} in the game folder; not every "
                                         "version writes one."),
                                     fill));
        return false;
    }
    if (!log.readable)
    {
        // Of the log itself, however old it is, not of what it records.
        judging
            .add(kind.unreadable, warning, shown, 0,
                 tr(msg("doctor: loader-log-unreadable and host-log-unreadable",
                        "is there but cannot be read, so what the last start did cannot be "
                        "seen.")))
            .written = logWritten(log);
        return false;
    }
    // A file that can be read but has no start mark may not be this tool's log at all, so its
    // events are not judged. Past this point log.start is set, and both callers rely on that when
    // they dereference it after a true result.
    if (!log.start)
    {
        judging.addFromLog(log, kind.missing, info, 0,
                           tr(msg("doctor: loader-log-missing and host-log-missing",
                                  "{file} records no start (no \"{mark}\" line); it may be "
                                  "another tool's file, and is left aside."),
                              {{"file", shown}, {"mark", std::string(kind.mark)}}));
        return false;
    }
    // An old log still tells something, so this warns and goes on to return true. The callers'
    // messages then have a wording that says the start came before {changed} was put there.
    if (log.olderThan)
    {
        judging
            .add(kind.stale, warning, shown, 0,
                 tr(msg("doctor: loader-log-stale and host-log-stale",
                        "is older than {file}, so it records a start from before that was put "
                        "there; what it says below is of that start."),
                    {{"file", log.olderThan->shown}}))
            .written = logWritten(log);
    }
    return true;
}

// Where no loader here writes a log of its own, there is nothing to say of none.
bool noLogWritten(const Survey& survey)
{
    // The test for no editions is needed because all_of is true of an empty list, which would
    // claim that no log is written when nothing is known. An edition without a loader also makes
    // this false: if one edition has a loader that writes no log and the other has none, the
    // answer is false.
    return !survey.editions.empty() &&
           std::all_of(survey.editions.begin(), survey.editions.end(),
                       [](const EditionSeen& seen)
                       { return seen.loader && !traitsOf(seen.loader->kind).writesLog; });
}

// Looks for the first outcome the log gives for Quendril.asi, failed or loaded, and stops there.
// Without an outcome, an attempt that was begun is reported, and without that, that it was not
// tried. So at most one of these verdicts is added, besides what logUsable has to say of the log
// itself.
void judgeLoaderLog(Judging& judging)
{
    const LogSeen& log = judging.loaderLog;
    const bool noneWritten = noLogWritten(judging.survey);
    // A log is there though the loaders here write none, so its events belong to another loader
    // and must not be read as theirs. This comes before logUsable, which would accept the file;
    // afterwards noneWritten can only be true where there is no file.
    if (log.file && noneWritten)
    {
        judging
            .add(FindingId::loaderLogMissing, info, log.file->shown, 0,
                 tr(msg("doctor: loader-log-missing, beside Ultimate ASI Loader",
                        "was written by another loader: Ultimate ASI Loader writes none; "
                        "ScriptHookV.log tells what loaded.")))
            .written = logWritten(log);
        return;
    }
    if (!logUsable(judging, log, loaderLogKind, noneWritten))
    {
        return;
    }
    // Holds the latest attempt until its outcome is read. If the loop ends without one, this is
    // what shows that loading was begun.
    std::optional<LogEvent> tried;
    for (const LogEvent& event : log.events)
    {
        // Lines about other plug-ins are passed over, so their failures are not reported here.
        if (!namesPlugin(judging.survey, event.name))
        {
            continue;
        }
        if (event.kind == LogEvent::Kind::tried)
        {
            tried = event;
            continue;
        }
        const std::string name = event.name;
        // An event for the plug-in that is neither an attempt nor a failure is taken as loaded by
        // the code below. The first outcome decides: if a failure is followed by a later success
        // in the same log, only the failure is told.
        if (event.kind == LogEvent::Kind::failed)
        {
            judging.addFromLog(
                log, FindingId::loaderLogFailed, problem, event.line,
                fromLastStart(
                    log,
                    msg("doctor: loader-log-failed",
                        "at its last start the ASI loader tried {file} and failed to load it. That "
                        "usually means Windows could not load a DLL it needs: ScriptHookV.dll is "
                        "missing or too old; or an antivirus tool blocked the file, or it is "
                        "damaged."),
                    msg("doctor: loader-log-failed, before a file was put there",
                        "at its last start, before {changed} was put there, the ASI loader tried "
                        "{file} and failed to load it. That usually means Windows could not load a "
                        "DLL it needs: ScriptHookV.dll is missing or too old; or an antivirus tool "
                        "blocked the file, or it is damaged."),
                    {{"file", common::printable(name)}}),
                {{"fix", tr(msg("doctor: loader-log-failed fix",
                                "Put the current ScriptHookV.dll beside Quendril.asi, compare "
                                "Quendril.asi with SHA256SUMS.txt and look in your antivirus "
                                "tool's quarantine."))}});
            return;
        }
        judging.addFromLog(
            log, FindingId::loaderLogLoaded, ok, event.line,
            fromLastStart(
                log,
                msg("doctor: loader-log-loaded", "at its last start the ASI loader loaded {file}."),
                msg("doctor: loader-log-loaded, before a file was put there",
                    "at its last start, before {changed} was put there, the ASI loader loaded "
                    "{file}."),
                {{"file", common::printable(name)}}));
        return;
    }
    // Both outcomes return from within the loop, so this is reached only when none was recorded
    // for the plug-in. The finding points at the line of the last attempt.
    if (tried)
    {
        judging.addFromLog(
            log, FindingId::loaderLogFailed, problem, tried->line,
            fromLastStart(
                log,
                msg("doctor: loader-log-failed, the log ends",
                    "at its last start the ASI loader began to load Quendril.asi, and its log ends "
                    "there: the game stopped while loading it."),
                msg("doctor: loader-log-failed, the log ends, before a file was put there",
                    "at its last start, before {changed} was put there, the ASI loader began to "
                    "load Quendril.asi, and its log ends there: the game stopped while loading "
                    "it.")),
            {{"fix", tr(msg("doctor: loader-log-failed fix, the log ends",
                            "Start the game again; if it stops again, take the "
                            "other .asi files out of the game folder to find the "
                            "one at fault."))}});
        return;
    }
    // No event named the plug-in, so there is no line of its own to point at, and the line of the
    // start mark is given. Dereferencing log.start is sound here because logUsable returned true.
    judging.addFromLog(
        log, FindingId::loaderLogNotTried, warning, *log.start,
        fromLastStart(log,
                      msg("doctor: loader-log-not-tried",
                          "at its last start the ASI loader did not try Quendril.asi: it was not "
                          "where the loader reads then, or the game has not been started since."),
                      msg("doctor: loader-log-not-tried, before a file was put there",
                          "at its last start, before {changed} was put there, the ASI loader did "
                          "not try Quendril.asi: it was not where the loader reads then, or the "
                          "game has not been started since.")));
}

// Called by judgeHostLog for each crash it reads, so two crashes in one log give two findings.
// Quendril's own crash is a problem; another script's is a warning, since it may or may not have
// taken Quendril with it.
void crashed(Judging& judging, const LogSeen& log, const LogEvent& event)
{
    const std::string& name = event.name;
    const Fields fill = {{"file", common::printable(name)}};
    if (namesPlugin(judging.survey, name))
    {
        judging.addFromLog(
            log, FindingId::hostLogCrashed, problem, event.line,
            fromLastStart(log,
                          msg("doctor: host-log-crashed, Quendril",
                              "at its last start {file} crashed, and the script host stopped it."),
                          msg("doctor: host-log-crashed, Quendril, before a file was put there",
                              "at its last start, before {changed} was put there, {file} crashed, "
                              "and the script host stopped it."),
                          fill),
            {{"fix", tr(msg("doctor: host-log-crashed fix, Quendril",
                            "Copy Quendril.asi again from its zip and compare it with "
                            "SHA256SUMS.txt; if it crashes again, take the other scripts out to "
                            "see whether one of them is at fault."))}});
        return;
    }
    // The same fields fill the message and the fix, since both name the script that crashed.
    judging.addFromLog(
        log, FindingId::hostLogCrashed, warning, event.line,
        fromLastStart(log,
                      msg("doctor: host-log-crashed, another script",
                          "at its last start another script, {file}, crashed; a crashed script can "
                          "take the others with it."),
                      msg("doctor: host-log-crashed, another script, before a file was put there",
                          "at its last start, before {changed} was put there, another script, "
                          "{file}, crashed; a crashed script can take the others with it."),
                      fill),
        {{"fix", tr(msg("doctor: host-log-crashed fix, another script", "Update or remove {file}."),
                    fill)}});
}

// Missing natives and crashes are reported as they are read. What the log says of Quendril's
// registration, its launch and the game's version is only remembered, because later lines can
// still change the verdict. After the last event one verdict is added: launched, registered only,
// or not registered.
void judgeHostLog(Judging& judging)
{
    const LogSeen& log = judging.hostLog;
    if (!logUsable(judging, log, hostLogKind, false))
    {
        return;
    }
    std::optional<LogEvent> registered;
    std::optional<LogEvent> launched;
    std::string game;
    for (const LogEvent& event : log.events)
    {
        switch (event.kind)
        {
        case LogEvent::Kind::gameVersion:
            // If the log names the version more than once, the last one is kept. It may stand
            // before or after the launch, since the message is only built once all events are
            // read.
            game = recognisedGame(event.name);
            break;
        case LogEvent::Kind::nativeMissing:
            // Added at once, and so ahead of the verdict after the loop, whose text for a plug-in
            // that was not registered says "see above". The loop goes on, so several such events
            // give several findings.
            judging.addFromLog(
                log, FindingId::hostNativeMissing, problem, event.line,
                fromLastStart(
                    log,
                    msg("doctor: host-native-missing",
                        "at its last start the script host stopped, since a script calls native "
                        "{native}, which this game version lacks; no script runs after that."),
                    msg("doctor: host-native-missing, before a file was put there",
                        "at its last start, before {changed} was put there, the script host "
                        "stopped, since a script calls native {native}, which this game version "
                        "lacks; no script runs after that."),
                    {{"native", common::printable(event.name)}}));
            break;
        case LogEvent::Kind::crashed:
            crashed(judging, log, event);
            break;
        case LogEvent::Kind::registered:
            registered = namesPlugin(judging.survey, event.name) ? event : registered;
            break;
        case LogEvent::Kind::launched:
            launched = namesPlugin(judging.survey, event.name) ? event : launched;
            break;
        // These kinds add nothing here; a game the host does not know is reported by
        // judgeHostVersion instead. They are listed rather than left to a default, so that a
        // compiler that checks switches over enums can point out a new kind that is not handled.
        case LogEvent::Kind::tried:
        case LogEvent::Kind::loaded:
        case LogEvent::Kind::failed:
        case LogEvent::Kind::unknownGame:
            break;
        }
    }
    // Asked before the registration, because a script that was launched has usually been
    // registered as well, and the further step is the one to tell.
    if (launched)
    {
        judging.addFromLog(
            log, FindingId::hostLogLaunched, ok, launched->line,
            game.empty()
                ? fromLastStart(log,
                                msg("doctor: host-log-launched",
                                    "at its last start the script host started Quendril's script."),
                                msg("doctor: host-log-launched, before a file was put there",
                                    "at its last start, before {changed} was put there, the script "
                                    "host started Quendril's script."))
                : fromLastStart(
                      log,
                      msg("doctor: host-log-launched",
                          "at its last start the script host started Quendril's script; it "
                          "recognised the game as {game}."),
                      msg("doctor: host-log-launched, before a file was put there",
                          "at its last start, before {changed} was put there, the script host "
                          "started Quendril's script; it recognised the game as {game}."),
                      {{"game", game}}));
    }
    else if (registered)
    {
        // Registered without a launch is only information: the game may have been closed before
        // story mode had loaded, which is no fault of the installation.
        judging.addFromLog(
            log, FindingId::hostLogRegistered, info, registered->line,
            fromLastStart(log,
                          msg("doctor: host-log-registered",
                              "at its last start the script host registered Quendril, but had not "
                              "started its script yet: it does once story mode has loaded."),
                          msg("doctor: host-log-registered, before a file was put there",
                              "at its last start, before {changed} was put there, the script host "
                              "registered Quendril, but had not started its script yet: it does "
                              "once story mode has loaded.")));
    }
    else
    {
        // Neither event named the plug-in, so the finding points at the start mark, which
        // logUsable has made sure is there.
        judging.addFromLog(
            log, FindingId::hostLogNotRegistered, problem, *log.start,
            fromLastStart(
                log,
                msg("doctor: host-log-not-registered",
                    "at its last start the script host did not register Quendril: the ASI loader "
                    "did not load it, or the host stopped before (see above)."),
                msg("doctor: host-log-not-registered, before a file was put there",
                    "at its last start, before {changed} was put there, the script host did not "
                    "register Quendril: the ASI loader did not load it, or the host stopped before "
                    "(see above).")));
    }
}

} // namespace

// The loader's log goes first, following the order in which things happen: the loader loads the
// plug-in, then the plug-in registers with the host. It also puts the loader's findings ahead of
// the host's "see above".
void judgeLogs(Judging& judging)
{
    judgeLoaderLog(judging);
    judgeHostLog(judging);
}

} // namespace ini

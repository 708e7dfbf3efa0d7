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

// "INIT: Success, game version is VER_EN_1_0_811_8" is Enhanced 1.0.811.8; "VER_1_0_3586_0"
// is Legacy 1.0.3586.0.
std::string recognisedGame(const std::string& line)
{
    // The mark may stand anywhere in the line, so the words before it don't matter. A line without
    // it names no game.
    const std::size_t at = line.find("VER_");
    if (at == std::string::npos)
    {
        return "";
    }
    // The four characters of the mark are skipped and the name runs to the next blank. With no
    // blank the search gives npos, and what is left after the subtraction is still far longer than
    // the line, so substr stops at its end. The length can't fall below zero: the mark holds no
    // blank, so a blank found lies at at + 4 or later.
    std::string name = line.substr(at + 4, line.find_first_of(" \t", at) - at - 4);
    // Has to be asked while the underscores are still there, since after the replacement below EN_
    // would never match. EN_1_0_811_8 loses its three characters, then becomes 1.0.811.8.
    const bool enhanced = name.starts_with("EN_");
    name.erase(0, enhanced ? 3 : 0);
    std::replace(name.begin(), name.end(), '_', '.');
    return (enhanced ? "Enhanced " : "Legacy ") + common::printable(name);
}

// A log's name, its start mark and the ids of what may be wrong with it as a whole.
struct LogKind
{
    // Both texts are views and own nothing, so what they point at must outlive the LogKind. The
    // two constants below are built from names fixed at compile time.
    std::string_view name;
    std::string_view mark;
    // Used for two cases: no file at all, and a file in which no start was found.
    FindingId missing;
    FindingId unreadable;
    // Unlike the other two, this one doesn't end the judging: logUsable adds it and still returns
    // true.
    FindingId stale;
};

// The two logs go through the same steps in logUsable, and these constants hold all that differs
// between them there, apart from noneWritten.
constexpr LogKind loaderLogKind = {loaderLogName, loaderLogStart, FindingId::loaderLogMissing,
                                   FindingId::loaderLogUnreadable, FindingId::loaderLogStale};
constexpr LogKind hostLogKind = {hostLogName, hostLogStart, FindingId::hostLogMissing,
                                 FindingId::hostLogUnreadable, FindingId::hostLogStale};

// Whether a log can be read, and records a start; the finding when not. Of a log that is not
// there: whether the loader writes none.
bool logUsable(Judging& judging, const LogSeen& log, const LogKind& kind, bool noneWritten)
{
    // The order of the tests matters, as each relies on the one before: a file, then one that can
    // be read, then a start in it, and only then its age. A caller that gets true may use
    // log.log.start without testing it, and both judges do so in their last finding.
    const std::string shown = logShown(log, kind.name);
    const Fields fill = {{"file", shown}};
    // Only info, since a log that isn't there proves nothing about the plug-in. noneWritten
    // changes the wording and nothing else.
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
    if (!log.log.readable)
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
    // Reported under the id of a missing log, because a file of the right name without a start
    // tells as little as no file. The mark is put in the message so that the reader can see what
    // was looked for.
    if (!log.log.start)
    {
        judging.addFromLog(log, kind.missing, info, 0,
                           tr(msg("doctor: loader-log-missing and host-log-missing",
                                  "{file} records no start (no \"{mark}\" line); it may be "
                                  "another tool's file, and is left aside."),
                              {{"file", shown}, {"mark", std::string(kind.mark)}}));
        return false;
    }
    // No return here. An old log still tells what happened at that start, so the judging goes on,
    // and this warning comes first to say how the later findings are to be read.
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

// Ultimate ASI Loader writes no log of its own: without one there is nothing to say.
bool noLogWritten(const Survey& survey)
{
    // all_of is true for an empty list, so the first test keeps a folder with no edition from
    // counting as one whose loader writes no log. One edition without a loader, or with a loader
    // of another kind, makes the answer false.
    return !survey.editions.empty() &&
           std::all_of(survey.editions.begin(), survey.editions.end(),
                       [](const EditionSeen& seen)
                       { return seen.loader && seen.loader->kind == LoaderKind::ultimate; });
}

// Walks the lines until one tells how loading the plug-in ended, reports that and returns. Lines
// that only announce an attempt are remembered in tried. When the walk ends without an outcome,
// tried decides between two findings: an attempt that never finished, or no attempt at all.
void judgeLoaderLog(Judging& judging)
{
    const LogSeen& log = judging.survey.loaderLog;
    const bool noneWritten = noLogWritten(judging.survey);
    // Must come before logUsable. A log beside a loader that writes none was left by another
    // loader, and reading on would credit its results to the loader that is there now.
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
    std::optional<LogLine> tried;
    for (const LogLine& line : log.log.lines)
    {
        // An attempt is not an outcome, hence the continue at the end of this block. Without it
        // such a line could reach the code below, which takes a line that names the plug-in and
        // doesn't speak of failure as a success.
        if (const std::size_t at = line.text.find("ASI: Loading"); at != std::string::npos)
        {
            const std::string path = quotedAfter(line.text, at, '"');
            // The quoted text may be a whole path, of which only the last part is compared. With
            // no separator find_last_of gives npos, and npos + 1 wraps to 0, so a bare name is
            // kept whole: scripts\Quendril.asi and Quendril.asi both give Quendril.asi.
            const std::string name = path.substr(path.find_last_of("\\/") + 1);
            // A line about another plug-in leaves tried as it was, and a later attempt at Quendril
            // replaces an earlier one.
            tried = namesPlugin(judging.survey, name) ? std::optional(line) : tried;
            continue;
        }
        const std::string name = quotedAfter(line.text, 0, '"');
        if (!namesPlugin(judging.survey, name))
        {
            continue;
        }
        // Failure is the case that is recognised by its words; success is whatever remains. The
        // test therefore has to stand before the finding that the plug-in was loaded.
        if (line.text.find("failed to load") != std::string::npos)
        {
            judging.addFromLog(
                log, FindingId::loaderLogFailed, problem, line.number,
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
        // No word for success is looked for: the line names the plug-in, isn't an attempt and
        // doesn't say that it failed. The return makes the first outcome count, so later lines
        // about the plug-in are not looked at.
        judging.addFromLog(
            log, FindingId::loaderLogLoaded, ok, line.number,
            fromLastStart(
                log,
                msg("doctor: loader-log-loaded", "at its last start the ASI loader loaded {file}."),
                msg("doctor: loader-log-loaded, before a file was put there",
                    "at its last start, before {changed} was put there, the ASI loader loaded "
                    "{file}."),
                {{"file", common::printable(name)}}));
        return;
    }
    // Both outcomes return from inside the loop, so an attempt still held here had none. The
    // finding points at the line of that attempt.
    if (tried)
    {
        judging.addFromLog(
            log, FindingId::loaderLogFailed, problem, tried->number,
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
    // With neither an attempt nor an outcome there is no line of the plug-in's own to point at, so
    // the finding takes the line of the start. It is set, because logUsable returned true.
    judging.addFromLog(
        log, FindingId::loaderLogNotTried, warning, *log.log.start,
        fromLastStart(log,
                      msg("doctor: loader-log-not-tried",
                          "at its last start the ASI loader did not try Quendril.asi: it was not "
                          "where the loader reads then, or the game has not been started since."),
                      msg("doctor: loader-log-not-tried, before a file was put there",
                          "at its last start, before {changed} was put there, the ASI loader did "
                          "not try Quendril.asi: it was not where the loader reads then, or the "
                          "game has not been started since.")));
}

// Called for each exception line, so one log can give several of these findings. A crash of the
// plug-in itself is a problem; that of another script is only a warning, since it may or may not
// have harmed Quendril. The name is compared as the log has it, and made printable only for the
// message.
void crashed(Judging& judging, const LogSeen& log, const LogLine& line, const std::string& name)
{
    const Fields fill = {{"file", common::printable(name)}};
    if (namesPlugin(judging.survey, name))
    {
        judging.addFromLog(
            log, FindingId::hostLogCrashed, problem, line.number,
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
    judging.addFromLog(
        log, FindingId::hostLogCrashed, warning, line.number,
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

// Reads all the lines before it says how far Quendril got, since a script can be registered,
// launched and crash later in the same log. Missing natives and crashes are reported as they are
// met. After the loop exactly one more finding is added, for the furthest step reached: launched,
// registered, or neither.
void judgeHostLog(Judging& judging)
{
    const LogSeen& log = judging.survey.hostLog;
    if (!logUsable(judging, log, hostLogKind, false))
    {
        return;
    }
    std::optional<LogLine> registered;
    std::optional<LogLine> launched;
    // Stays empty when the host reported no success, and the launched finding then uses the
    // wording without {game}.
    std::string game;
    for (const LogLine& line : log.log.lines)
    {
        if (line.text.find("INIT: Success") != std::string::npos)
        {
            game = recognisedGame(line.text);
        }
        if (const std::size_t at = line.text.find("FATAL: Can't find native");
            at != std::string::npos)
        {
            // The search begins at the message, so a number earlier in the line isn't taken for
            // the hash. Eighteen characters are 0x and sixteen hexadecimal digits, the length of a
            // 64-bit hash; substr cuts a shorter rest at the end of the line. The test for npos is
            // needed, as substr would throw for a start beyond the text.
            const std::size_t hash = line.text.find("0x", at);
            const std::string native =
                hash == std::string::npos ? "" : common::printable(line.text.substr(hash, 18));
            judging.addFromLog(
                log, FindingId::hostNativeMissing, problem, line.number,
                fromLastStart(
                    log,
                    msg("doctor: host-native-missing",
                        "at its last start the script host stopped, since a script calls native "
                        "{native}, which this game version lacks; no script runs after that."),
                    msg("doctor: host-native-missing, before a file was put there",
                        "at its last start, before {changed} was put there, the script host "
                        "stopped, since a script calls native {native}, which this game version "
                        "lacks; no script runs after that."),
                    {{"native", native}}));
        }
        const std::string name = quotedAfter(line.text, 0, '\'');
        // Asked before the name is compared with the plug-in's, because a crash of any script is
        // worth telling. Below that comparison, the crashes of other scripts would be passed over.
        if (line.text.find("An exception occurred") != std::string::npos)
        {
            crashed(judging, log, line, name);
            continue;
        }
        if (!namesPlugin(judging.survey, name))
        {
            continue;
        }
        if (line.text.find("Registering script") != std::string::npos)
        {
            // Overwritten by each later match, as launched is below, so the finding points at the
            // last such line.
            registered = line;
        }
        else if (line.text.find("Launching main()") != std::string::npos)
        {
            launched = line;
        }
    }
    // The furthest step is asked for first. A launched script will usually have its registration
    // line too, and the other order would report a running script as one that is still waiting.
    if (launched)
    {
        judging.addFromLog(
            log, FindingId::hostLogLaunched, ok, launched->number,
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
        // Info rather than a warning, since this is also what a sound install leaves when the game
        // was closed before story mode had loaded.
        judging.addFromLog(
            log, FindingId::hostLogRegistered, info, registered->number,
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
        // The "see above" in the message means findings the loop has already added, such as a
        // missing native that stopped the host. They must therefore be added before this one.
        judging.addFromLog(
            log, FindingId::hostLogNotRegistered, problem, *log.log.start,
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

// The loader's log goes first because loading comes before registering, so a reader meets the
// earlier cause first. The two judges don't depend on each other's result: a loader log that is
// missing or can't be read doesn't keep the host's from being judged.
void judgeLogs(Judging& judging)
{
    judgeLoaderLog(judging);
    judgeHostLog(judging);
}

} // namespace ini

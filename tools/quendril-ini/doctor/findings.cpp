/*
 * Keeps the table of everything the doctor can report and turns a list of findings into its
 * answer, as text and as JSON. A judge calls makeFinding, which takes the row for the id, checks
 * the severity against it and settles the fix. findingsReport then goes through the finished list
 * once, in the order given, writes each finding in both forms and counts problems and warnings for
 * the summary and the status. Findings point into the table instead of copying from it, and the
 * compiler checks that its rows follow FindingId. Further functions put the state of a DLL, a
 * settings file or a loader's settings into words for use in messages.
 */
#include "tools/quendril-ini/doctor/findings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/printableText.h"
#include "common/textColumns.h"
#include "tools/quendril-ini/doctor/survey.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/settings/checkReport.h"

namespace ini
{

namespace
{

using Json = nlohmann::ordered_json;

// Fixes that more than one finding gives.
constexpr Message staleLogFix = msg(
    "doctor: loader-log-stale and host-log-stale fix",
    "Start the game once in story mode, then run the doctor again. If the log stays old although "
    "the game was started, the loader did not run: BattlEye blocked it, or it is a loader this "
    "edition never loads.");
constexpr Message unreadableLogFix =
    msg("doctor: loader-log-unreadable and host-log-unreadable fix",
        "Close what holds it open, or delete it and start the game again.");
// {loader} is filled in by makeFinding, so a judge that adds either of these two findings must
// pass a field named loader.
constexpr Message copyLoaderFix =
    msg("doctor: loader-missing and loader-wrong-edition fix",
        "Copy {loader} from the ScriptHookV zip's bin folder into the game folder.");

// The rows stand in the order of FindingId, because makeFinding uses the id as an index.
// Severities are bits, so "ok | info" allows either of the two and nothing else. A row with a fix
// text gives that fix every time; a row with {} takes the one the judge passes as the field "fix",
// or has none. A new kind needs its enumerator and its row at the same place.
constexpr FindingKind kinds[] = {
    {FindingId::gameFound,
     "game-found",
     ok,
     "the game's executable, with its edition and version",
     {}},
    {FindingId::gameMissing,
     "game-missing",
     problem,
     "neither GTA5.exe (Legacy) nor GTA5_Enhanced.exe (Enhanced) is there: not the game folder",
     {}},
    {FindingId::battleyeOn, "battleye-on", warning,
     "BattlEye is installed and no -nobattleye is given in the folder: it blocks the ASI loader",
     msg("doctor: battleye-on fix",
         "For story mode, start the game without BattlEye: in the Rockstar Games Launcher, turn "
         "BattlEye off in the game's settings; on Steam or Epic, add the launch option "
         "{launchOptions} (or write it in commandline.txt in the game folder). GTA Online needs "
         "BattlEye on; script plug-ins such as Quendril are for story mode only. The launcher's "
         "own switch cannot be seen from the folder: if you turned BattlEye off there, this is "
         "already done.")},
    {FindingId::battleyeOff,
     "battleye-off",
     info,
     "-nobattleye is given in commandline.txt or args.txt",
     {}},
    {FindingId::loaderFound,
     "loader-found",
     ok | info,
     "a DLL under a name that ASI loaders use: which loader it is, and whether the edition "
     "loads it",
     {}},
    {FindingId::loaderNotLoadable,
     "loader-not-loadable",
     problem | info,
     "a file under a loader's name that cannot load anything: empty, 32-bit, or Windows' own DLL",
     {}},
    {FindingId::loaderMissing, "loader-missing", problem,
     "no DLL under any name that the edition loads a loader from", copyLoaderFix},
    {FindingId::loaderWrongEdition, "loader-wrong-edition", problem,
     "the only loader there is one that the edition never loads", copyLoaderFix},
    {FindingId::loaderConflict, "loader-conflict", warning,
     "two loaders that would both load plug-ins, or the obsolete dsound.dll beside dinput8.dll",
     msg("doctor: loader-conflict fix", "Keep {keep} and delete {remove}.")},
    {FindingId::wineOverride,
     "wine-override",
     info,
     "under Wine or Proton, the launch options must make it use the loader in the game folder",
     {}},
    {FindingId::hostFound,
     "host-found",
     ok,
     "ScriptHookV.dll, the script host, with its version",
     {}},
    {FindingId::hostNotLoadable, "host-not-loadable", problem,
     "a ScriptHookV.dll that cannot be the host: empty, 32-bit, or without the host's functions",
     msg("doctor: host-not-loadable fix",
         "Copy ScriptHookV.dll again from its zip's bin folder into the game folder.")},
    {FindingId::hostMissing, "host-missing", problem,
     "ScriptHookV.dll is neither in the game folder nor below it",
     msg("doctor: host-missing fix",
         "Install ScriptHookV: copy ScriptHookV.dll from its zip's bin folder into the game "
         "folder.")},
    {FindingId::hostInSubfolder,
     "host-in-subfolder",
     problem,
     "ScriptHookV.dll is only in a subfolder, such as the zip's bin",
     {}},
    {FindingId::hostOutdated, "host-outdated", problem | warning | info,
     "the script host is older than the game: from its log, or from the two versions",
     msg("doctor: host-outdated fix",
         "Install the ScriptHookV made for your game version, then start the game again.")},
    {FindingId::pluginFound,
     "plugin-found",
     ok,
     "Quendril.asi, with its version, its folder and the loader that reads it",
     {}},
    {FindingId::pluginNotLoadable, "plugin-not-loadable", problem,
     "a Quendril.asi that is no plug-in: empty, no 64-bit DLL, cut short or another file renamed",
     msg("doctor: plugin-not-loadable fix",
         "Copy Quendril.asi again from the Quendril zip, and look in your antivirus tool's "
         "quarantine.")},
    {FindingId::pluginMissing,
     "plugin-missing",
     problem,
     "no Quendril.asi in or below the game folder",
     {}},
    {FindingId::pluginInSubfolder,
     "plugin-in-subfolder",
     problem | warning,
     "Quendril.asi only in folders the loader does not read (a warning when the loader is "
     "unknown)",
     {}},
    {FindingId::pluginNotRead, "plugin-not-read", info,
     "a copy the loader does not read, beside the one it loads: harmless, but confusing",
     msg("doctor: plugin-not-read fix", "Delete it, to avoid confusion.")},
    {FindingId::pluginDuplicate, "plugin-duplicate", problem,
     "more than one copy that the loader would load, renamed ones too",
     msg("doctor: plugin-duplicate fix", "Keep {keep} and delete the other copies.")},
    {FindingId::pluginModified, "plugin-modified", warning,
     "Quendril.asi does not match the SHA256SUMS.txt beside it",
     msg("doctor: plugin-modified fix",
         "Copy Quendril.asi again from the zip that SHA256SUMS.txt came with, and check that no "
         "antivirus tool changed it.")},
    {FindingId::pluginLeftover, "plugin-leftover", info,
     "a *.quendril-part file, left by an install that was cut short",
     msg("doctor: plugin-leftover fix",
         "Delete it, or run install or uninstall, which remove it.")},
    {FindingId::loaderLogStale, "loader-log-stale", warning,
     "asiloader.log is older than the files it should have loaded: it records an earlier start",
     staleLogFix},
    {FindingId::loaderLogLoaded,
     "loader-log-loaded",
     ok | info,
     "the loader's last start loaded Quendril.asi",
     {}},
    {FindingId::loaderLogFailed,
     "loader-log-failed",
     problem | info,
     "the loader's last start tried Quendril.asi and failed, or stopped there",
     {}},
    {FindingId::loaderLogNotTried, "loader-log-not-tried", warning | info,
     "the loader's last start did not try Quendril.asi",
     msg("doctor: loader-log-not-tried fix",
         "Start the game once with Quendril.asi where the loader reads it, then look again.")},
    {FindingId::loaderLogMissing,
     "loader-log-missing",
     info,
     "no asiloader.log, one that records no start, or one beside Ultimate ASI Loader, which writes "
     "none",
     {}},
    {FindingId::loaderLogUnreadable, "loader-log-unreadable", warning,
     "asiloader.log is there but cannot be read", unreadableLogFix},
    {FindingId::hostLogStale, "host-log-stale", warning,
     "ScriptHookV.log is older than the files it should have loaded: it records an earlier "
     "start",
     staleLogFix},
    {FindingId::hostLogLaunched,
     "host-log-launched",
     ok | info,
     "the host's last start ran Quendril's script, with the edition and build it recognised",
     {}},
    {FindingId::hostLogRegistered, "host-log-registered", info,
     "the host's last start registered Quendril but had not yet started its script",
     msg("doctor: host-log-registered fix",
         "Play until story mode has loaded, then press the hotkey.")},
    {FindingId::hostLogNotRegistered, "host-log-not-registered", problem | info,
     "the host's last start did not register Quendril",
     msg("doctor: host-log-not-registered fix",
         "Fix what the findings above point at, start the game, then look again.")},
    {FindingId::hostLogCrashed,
     "host-log-crashed",
     problem | warning | info,
     "a script crashed at the host's last start: a problem when it is Quendril.asi",
     {}},
    {FindingId::hostNativeMissing, "host-native-missing", problem | info,
     "the host stopped at its last start: a script calls a native the game lacks",
     msg("doctor: host-native-missing fix",
         "Update the script host, and the script plug-ins that are older than the game; take them "
         "out one by one to find the one that calls it.")},
    {FindingId::hostLogMissing,
     "host-log-missing",
     info,
     "no ScriptHookV.log, or one that records no start",
     {}},
    {FindingId::hostLogUnreadable, "host-log-unreadable", warning,
     "ScriptHookV.log is there but cannot be read", unreadableLogFix},
    {FindingId::settingsOk,
     "settings-ok",
     ok,
     "Quendril.ini as the plug-in reads it, with nothing to warn of",
     {}},
    {FindingId::settingsWarning,
     "settings-warning",
     warning,
     "one per warning of check on the Quendril.ini the plug-in reads, with the same text",
     {}},
    {FindingId::settingsMissing,
     "settings-missing",
     info,
     "no Quendril.ini where the plug-in reads it: the defaults apply",
     {}},
    {FindingId::settingsElsewhere,
     "settings-elsewhere",
     warning,
     "a Quendril.ini where the plug-in does not read it",
     {}},
    {FindingId::settingsMisnamed,
     "settings-misnamed",
     warning,
     "Quendril.ini.txt, Quendril (1).ini and the like, which the plug-in does not read, and "
     "quendril.ini in other letters than Quendril.ini",
     {}},
    {FindingId::listingCut,
     "listing-cut",
     warning,
     "the folder holds more names than the doctor lists: what lies past them is not seen",
     {}},
};

// The first row that does not hold the id of its place: the table's size when each does.
constexpr std::size_t firstRowOutOfPlace()
{
    // Counts the rows that are in place from the top. Were the rows with ids 3 and 4 swapped, it
    // would stop at 3, which is not the table's size, and the build would fail. The cast from a
    // row number works only while the enumerators count up from 0 without gaps.
    std::size_t row = 0;
    // The bound is tested first, so a table in full order ends the loop without reading past its
    // last row.
    while (row < std::size(kinds) && kinds[row].which == FindingId(row))
    {
        ++row;
    }
    return row;
}

// Catches swapped, doubled or left-out rows while compiling; at run time such a row would give
// findings the id and the fix of another kind.
static_assert(firstRowOutOfPlace() == std::size(kinds),
              "each row of the table holds the FindingId of its place");
// The check above goes only by the rows that exist, so it would pass if the last enumerators had
// no row at all. This one catches that, and needs FindingId::count to stay the last enumerator.
static_assert(std::size(kinds) == std::size_t(FindingId::count), "a row for each FindingId");

} // namespace

// These names are ids for programs that read the JSON, so they are not translated; severityLabel
// gives the words for people.
std::string_view severityName(Severity severity)
{
    switch (severity)
    {
    case problem:
        return "problem";
    case warning:
        return "warning";
    case info:
        return "info";
    case ok:
        // ok leaves the switch to share the final return, so every path gives a value. Without a
        // default case, a compiler can still warn when a new severity is not handled here.
        break;
    }
    return "ok";
}

// The span looks at the constant table itself, so it stays valid as long as the program runs.
std::span<const FindingKind> findingKinds()
{
    return kinds;
}

// Builds a finding from its table row and what the judge saw. A severity that the row does not
// allow ends the program.
Finding makeFinding(FindingId id, Severity severity, std::string file, int line,
                    std::string message, const Fields& fill)
{
    // The id is the row's index, which holds only because of the assertions above. The finding
    // keeps this pointer, which is sound since the table is never destroyed while findings exist.
    const FindingKind* kind = &kinds[std::size_t(id)];
    // The row's severities are a set of bits: for loader-found, "ok | info" shares no bit with
    // problem, so a problem under that id gives 0 and stops here.
    if ((kind->severities & severity) == 0)
    {
        // Neither a stream nor printf: the page's module would carry them for this one line.
        const std::string text = "quendril-ini: internal error: no finding " +
                                 std::string(kind->id) + " of severity " +
                                 std::string(severityName(severity)) + "\n";
        std::fputs(text.c_str(), stderr);
        // A wrong severity is a mistake in the judge's code and not in the player's setup, so it
        // must not end up in a report. The message is written first because abort does not return.
        std::abort();
    }
    std::string fix;
    // The table's own fix goes first: where it has one, a "fix" among the fields is not used as
    // the fix. tr puts the fields into its placeholders, such as {keep} and {remove} for
    // loader-conflict.
    if (!kind->fix.english.empty())
    {
        fix = tr(kind->fix, fill);
    }
    else if (const auto given = std::find_if(
                 fill.begin(), fill.end(), [](const auto& field) { return field.first == "fix"; });
             given != fill.end())
    {
        // Taken word for word, without filling placeholders again. If the judge gave no such
        // field, or an empty one, the fix stays empty and the report leaves it out.
        fix = given->second;
    }
    // The time a log was written and the additional JSON fields start out empty; a judge that has
    // them sets them on the finding afterwards.
    return {kind, severity, std::move(file), line, "", std::move(message), std::move(fix), {}};
}

namespace
{

// The severity as the text output begins a finding's line with; the JSON gives its id.
std::string severityLabel(Severity severity)
{
    // Each label carries its own colon, so its width depends on the language, and findingsReport
    // measures the labels before it pads them.
    switch (severity)
    {
    case problem:
        return tr(msg("doctor: severity of a finding in the text output", "problem:"));
    case warning:
        return tr(msg("doctor: severity of a finding in the text output", "warning:"));
    case info:
        return tr(msg("doctor: severity of a finding in the text output", "info:"));
    case ok:
        break;
    }
    return tr(msg("doctor: severity of a finding in the text output", "ok:"));
}

std::string evidence(const Finding& finding)
{
    const std::string file =
        finding.file + (finding.line > 0 ? ":" + std::to_string(finding.line) : "");
    return finding.written.empty()
               ? file
               : tr(msg("doctor: a finding's evidence, a log with the time it was written",
                        "{file} (written {time})"),
                    {{"file", file}, {"time", finding.written}});
}

// The last line: what to fix first, with the number of problems and of warnings, each in the
// form its number takes.
std::string summary(int problems, int warnings, const Finding* first)
{
    // first is set at the first problem or warning, so null here means that both counts are 0.
    // Findings of information do not stop the player from being told that all is ready.
    if (first == nullptr)
    {
        return tr(msg("doctor: summary",
                      "Nothing stands in the way: press the hotkey on foot, with the weapon."));
    }
    // Names the finding to begin with in the same way for every form below, such as
    // "Quendril.ini:12 [settings-warning]". The time of a log is left out here, unlike in the
    // finding's own line.
    const Fields fill = {{"first", first->file +
                                       (first->line > 0 ? ":" + std::to_string(first->line) : "") +
                                       " [" + std::string(first->kind->id) + "]"}};
    // One finding alone is "it", where a plural form may serve 21 as well as 1.
    if (problems + warnings == 1)
    {
        return problems == 1 ? tr(msg("doctor: summary with one problem and no warning",
                                      "1 problem and 0 warnings: fix it ({first})."),
                                  fill)
                             : tr(msg("doctor: summary with one warning and no problem",
                                      "0 problems and 1 warning: fix it ({first})."),
                                  fill);
    }
    // At least two problems are left here, as a single finding was dealt with above. The singular
    // form is still needed for languages that use it for other numbers too.
    if (warnings == 0)
    {
        return tr(msgPlural("doctor: summary with problems and no warning",
                            "{count} problem and 0 warnings: fix them from the top, beginning "
                            "with {first}.",
                            "{count} problems and 0 warnings: fix them from the top, beginning "
                            "with {first}."),
                  problems, fill);
    }
    // The mirror of the case above: at least two warnings, which now choose the plural form.
    if (problems == 0)
    {
        return tr(msgPlural("doctor: summary with warnings and no problem",
                            "0 problems and {count} warning: fix them from the top, beginning "
                            "with {first}.",
                            "0 problems and {count} warnings: fix them from the top, beginning "
                            "with {first}."),
                  warnings, fill);
    }
    // A message takes its plural form from one number only, so the warnings are put into words
    // first and passed in as a field. With 2 problems and 3 warnings, "3 warnings" is made here
    // and the sentence below becomes "2 problems and 3 warnings: ...".
    Fields both = fill;
    both.emplace_back("warnings",
                      tr(msgPlural("doctor: summary, the number of warnings after that of problems",
                                   "{count} warning", "{count} warnings"),
                         warnings));
    return tr(msgPlural("doctor: summary with problems and warnings ({warnings}: \"2 warnings\")",
                        "{count} problem and {warnings}: fix them from the top, beginning with "
                        "{first}.",
                        "{count} problems and {warnings}: fix them from the top, beginning with "
                        "{first}."),
              problems, both);
}

} // namespace

// Writes the text and the JSON side by side from the same strings, so that the two cannot say
// different things. The findings are neither sorted nor filtered: the caller's order is the order
// in which the player is told to fix them.
Answer findingsReport(const std::string& shownFolder, const std::vector<Finding>& findings)
{
    Answer answer;
    const std::string heading =
        tr(msg("doctor: heading", "Game folder {folder}:"), {{"folder", shownFolder}});
    answer.json["folder"] = shownFolder;
    answer.json["heading"] = heading;
    // Set before the loop, so that a report without findings holds an empty array and not a null.
    answer.json["findings"] = Json::array();
    answer.text = heading + "\n";
    int problems = 0;
    int warnings = 0;
    // Points into the caller's list, which does not change while this function runs.
    const Finding* first = nullptr;
    // The severities' column as wide as the language's widest label and a blank, so that every
    // finding starts at the same column in every language.
    std::size_t severityWidth = 0;
    for (const Severity severity : {problem, warning, info, ok})
    {
        // Measured in columns on the screen and not in bytes, since a translated label may hold
        // characters of several bytes or of double width. In English the widest labels take 8
        // columns, so the column is 9 wide and "ok:" is followed by 6 blanks.
        severityWidth = std::max(severityWidth, common::displayWidth(severityLabel(severity)) + 1);
    }
    for (const Finding& finding : findings)
    {
        const std::string_view severity = severityName(finding.severity);
        // Each comparison adds 1 when it holds and 0 when not, so findings of information and
        // those that are fine are not counted.
        problems += finding.severity == problem;
        warnings += finding.severity == warning;
        // The first in the list wins, not the most severe: a warning that stands before a problem
        // is the one the summary tells the player to begin with.
        if (first == nullptr && (finding.severity == problem || finding.severity == warning))
        {
            first = &finding;
        }
        const std::string line =
            common::paddedToWidth(severityLabel(finding.severity), severityWidth);
        // Whole, so that a language writes its own colon and the space between two sentences;
        // the page shows these words too.
        const Fields fill = {
            {"file", evidence(finding)}, {"message", finding.message}, {"fix", finding.fix}};
        // Two messages instead of one with an empty {fix}, which would leave a stray blank at the
        // end. The sentence is kept apart from the severity and the id because the JSON carries it
        // as well.
        const std::string told =
            finding.fix.empty()
                ? tr(msg("doctor: a finding in the text output, after its severity",
                         "{file}: {message}"),
                     fill)
                : tr(msg("doctor: a finding and its fix in the text output, after its severity",
                         "{file}: {message} {fix}"),
                     fill);
        // The id in brackets is the same in every language, so a player's text output can be
        // matched with its row in the table.
        answer.text += "  " + line + told + " [" + std::string(finding.kind->id) + "]\n";
        Json json = {{"id", finding.kind->id},
                     {"severity", severity},
                     {"file", finding.file},
                     {"line", finding.line > 0 ? Json(finding.line) : Json(nullptr)},
                     {"written", finding.written.empty() ? Json(nullptr) : Json(finding.written)},
                     {"message", finding.message},
                     {"fix", finding.fix.empty() ? Json(nullptr) : Json(finding.fix)},
                     {"told", told}};
        // Added after the fixed keys, so an extra field that has the name of one of them would
        // replace its value.
        for (const auto& [name, value] : finding.json)
        {
            json[name] = value;
        }
        answer.json["findings"].push_back(std::move(json));
    }
    // The status is 1 as soon as there is one problem or warning; information alone leaves it at
    // 0.
    answer.status = first != nullptr ? 1 : 0;
    // The summary is made once and then read back from the JSON for the text, so both end with the
    // same words.
    answer.json["summary"] = summary(problems, warnings, first);
    answer.text += answer.json["summary"].get<std::string>() + "\n";
    return answer;
}

// Gives the reason as the opening words of a finding's message, to be read after the file's name.
std::string cannotLoadText(const CannotLoad& why)
{
    switch (why.why)
    {
    case CannotLoad::Why::empty:
        return tr(
            msg("doctor: {why} a file cannot be loaded, beginning a finding", "an empty file"));
    case CannotLoad::Why::notPeFile:
        return tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                      "no Windows DLL at all (a web page or text saved under its name?)"));
    case CannotLoad::Why::program:
        return tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                      "a program, not a DLL"));
    case CannotLoad::Why::bits32:
        return tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                      "a 32-bit DLL, which the 64-bit game cannot load"));
    case CannotLoad::Why::cutShort:
        return tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                      "shorter than its own headers say: cut short"));
    case CannotLoad::Why::windowsOwn:
    {
        // The name here is that of the Windows DLL. Where windowsOwnDll has a message for it, that
        // is translated and shown; otherwise the bare name is shown, made printable because it is
        // not one of the program's own texts.
        const std::optional<Message> dll = windowsOwnDll(why.name);
        return tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                      "Windows' {dll}, not an ASI loader"),
                  {{"dll", dll ? tr(*dll) : common::printable(why.name)}});
    }
    case CannotLoad::Why::notQuendril:
        return tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                      "a DLL, but not Quendril: another file renamed"));
    // The same field, name, holds something else in this case: the function that was looked for
    // among the DLL's exports and not found.
    case CannotLoad::Why::missingExport:
        return tr(msg("doctor: {why} a file cannot be the host, beginning a finding",
                      "does not export the script host's functions (not {function}): another "
                      "DLL under its name"),
                  {{"function", common::printable(why.name)}});
    }
    // Reached only with a value outside the cases above; the empty text keeps every path returning
    // something.
    return "";
}

// The order of the tests matters: what the entry is comes before its size, so a folder is called a
// folder and not just something other than a plain file. The last text is what remains, so callers
// must ask only about an entry whose content they do not have: a readable file would be called
// unreadable too.
std::string settingsUnreadableText(const SettingsFileSeen& seen)
{
    // Said after the file's name, which the finding or the step gives.
    return seen.file->folder  ? tr(msg("doctor: settings-warning, Quendril.ini is a folder",
                                       "is a folder, not a settings file, so the defaults apply."))
           : !seen.file->file ? tr(msg("doctor: settings-warning, Quendril.ini is no plain file",
                                       "is not a plain file, so it cannot be a settings file."))
           : seen.tooLarge    ? tooLargeReason()
                              : tr(msg("doctor: settings-warning, Quendril.ini cannot be read",
                                       "cannot be read: another program may hold it open."));
}

std::string loaderSettingsText(const std::vector<LoaderSettingSeen>& settings)
{
    std::vector<std::string> told;
    for (const LoaderSettingSeen& setting : settings)
    {
        told.push_back(
            tr(msg("doctor: a loader's setting and where it is", "{setting} in {where}"),
               {{"setting", std::string(setting.name) + "=" + std::to_string(setting.value)},
                {"where", setting.file->shown + ":" + std::to_string(setting.line)}}));
    }
    return joinList(told);
}

} // namespace ini

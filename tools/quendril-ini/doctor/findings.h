#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/language/messages.h"

// The doctor's findings: every kind it can report, with its severities, what it means and its
// fix, in one table; and how a list of them is told as text and as JSON.
namespace ini
{

enum Severity : unsigned
{
    problem = 1, // stops the hotkey from working
    warning = 2, // may stop it, or something looks wrong
    info = 4,    // a fact worth knowing, or one from before the last change
    ok = 8,      // as it should be
};

std::string_view severityName(Severity severity);

// Every kind of finding, in the order of the table in findings.cpp, which it indexes: each row
// names its id, and a row out of place or missing does not compile.
enum class FindingId
{
    gameFound,
    gameMissing,
    battleyeOn,
    battleyeOff,
    loaderFound,
    loaderNotLoadable,
    loaderMissing,
    loaderWrongEdition,
    loaderConflict,
    wineOverride,
    hostFound,
    hostNotLoadable,
    hostMissing,
    hostInSubfolder,
    hostOutdated,
    pluginFound,
    pluginNotLoadable,
    pluginMissing,
    pluginInSubfolder,
    pluginNotRead,
    pluginDuplicate,
    pluginModified,
    pluginLeftover,
    loaderLogStale,
    loaderLogLoaded,
    loaderLogFailed,
    loaderLogNotTried,
    loaderLogMissing,
    loaderLogUnreadable,
    hostLogStale,
    hostLogLaunched,
    hostLogRegistered,
    hostLogNotRegistered,
    hostLogCrashed,
    hostNativeMissing,
    hostLogMissing,
    hostLogUnreadable,
    settingsOk,
    settingsWarning,
    settingsMissing,
    settingsElsewhere,
    settingsMisnamed,
    listingCut,
    count
};

struct FindingKind
{
    FindingId which;
    std::string_view id;
    unsigned severities; // those it may have, one bit each
    // What it means, for the README's list of findings: read by developers, not by players.
    std::string_view about;
    // What to do, with {name} where the finding fills in a name. Empty: the judge gives the fix
    // as its "fix" field, one message for each case, or there is nothing to do.
    Message fix;
};

// In the order the doctor reports them.
std::span<const FindingKind> findingKinds();

struct Finding
{
    const FindingKind* kind;
    Severity severity;
    std::string file;    // the evidence: a file of the game folder, as the folder names it
    int line = 0;        // in a log or the settings; 0: the file as a whole
    std::string written; // a log's time, "2026-12-20 14:03"; empty for other files
    std::string message;
    std::string fix;
    Fields json; // more fields of its JSON object, such as the edition
};

// A finding of a kind from the table, its fix translated and filled in (or fill's "fix", made by
// the judge); message is in the language in use. A severity the kind does not have is a
// mistake of the code, and ends the program.
Finding makeFinding(FindingId id, Severity severity, std::string file, int line,
                    std::string message, const Fields& fill = {});

// The findings for a game folder: one line each, then a summary that says "Nothing stands in the
// way" only when there is neither a problem nor a warning. Status 1 when there is either.
Answer findingsReport(const std::string& shownFolder, const std::vector<Finding>& findings);

// The survey's facts that findings and install's questions put in their sentences, each worded
// here alone.
struct CannotLoad;
struct LoaderSettingSeen;
struct SettingsFileSeen;
// Why a file cannot be loaded, as the {why} that begins a sentence: "an empty file".
std::string cannotLoadText(const CannotLoad& why);
// Why the plug-in cannot read a settings file seen, whose bytes the survey has not, said after the
// file's name: "is a folder, not a settings file, so the defaults apply."
std::string settingsUnreadableText(const SettingsFileSeen& seen);
// The loader's settings that change what it reads: "LoadFromScriptsOnly=1 in scripts\global.ini:2".
std::string loaderSettingsText(const std::vector<LoaderSettingSeen>& settings);

} // namespace ini

/*
 * Turns a game folder into the doctor's report. A readable listing is surveyed once, and judge
 * carries that survey through five judges that share one Judging and append to its findings, so
 * the order of their calls is the order in which findings are collected. Both logs are adjusted
 * before the first judge runs, because the age of a log decides how severe its findings may be.
 * The remaining functions word times, folders, logs and fixes for those judges.
 */
#include "tools/quendril-ini/doctor/doctor.h"

#include <algorithm>
#include <ctime>

#include "common/printableText.h"
#include "tools/quendril-ini/doctor/judges.h"
#include "tools/quendril-ini/pathText.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

using Clock = std::chrono::system_clock;

std::string timeText(const std::optional<Clock::time_point>& time)
{
    if (!time)
    {
        return "";
    }
    const std::time_t seconds = Clock::to_time_t(*time);
    std::tm local{};
#ifdef _WIN32
    // The two platforms take these arguments in opposite order: Windows wants the destination
    // first, POSIX the source first.
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Whether a log's last start shows Quendril at work: loaded by the loader, or registered by
// the host that then did not stop.
bool showsPluginWorking(const Survey& survey, const LogSeen& log)
{
    using Kind = LogEvent::Kind;
    bool working = false;
    for (const LogEvent& event : log.events)
    {
        const bool ours = namesPlugin(survey, event.name);
        // The events are replayed in order, so a later one can undo an earlier one: registered
        // then crashed ends false, crashed then launched ends true. A crash counts only when it
        // names the plug-in, while nativeMissing and unknownGame end the working state whatever
        // name they carry.
        working = (working || ((event.kind == Kind::loaded || event.kind == Kind::registered ||
                                event.kind == Kind::launched) &&
                               ours)) &&
                  !(event.kind == Kind::crashed && ours) && event.kind != Kind::nativeMissing &&
                  event.kind != Kind::unknownGame;
    }
    return working;
}

LogSeen asJudged(const LogSeen& log, bool working)
{
    LogSeen judged = log;
    // The condition groups as (olderThan || working). A log already marked older keeps its mark,
    // one that shows the plug-in working is left unmarked, and only in the remaining case does
    // perhapsOlderThan become olderThan.
    judged.olderThan = judged.olderThan || working ? judged.olderThan : judged.perhapsOlderThan;
    return judged;
}

} // namespace

// The reference points into findings, so use it before the next add, which may reallocate the
// vector.
Finding& Judging::add(FindingId id, Severity severity, std::string file, int line,
                      std::string message, const Fields& fill)
{
    findings.push_back(makeFinding(id, severity, std::move(file), line, std::move(message), fill));
    return findings.back();
}

// Evidence from a log older than a change in the folder may no longer hold, so such a finding
// drops to info and loses its fix. log.file must be set, as it is dereferenced here.
Finding& Judging::addFromLog(const LogSeen& log, FindingId id, Severity severity, int line,
                             std::string message, const Fields& fill)
{
    Finding& finding =
        add(id, log.olderThan ? info : severity, log.file->shown, line, std::move(message), fill);
    finding.written = logWritten(log);
    if (log.olderThan)
    {
        finding.fix.clear();
    }
    return finding;
}

std::string Judging::folderName(std::string_view key) const
{
    return folderShown(key, survey);
}

// An empty key stands for the game folder itself and picks the message without a folder name. fill
// is taken by value, so the added field does not reach the caller's list.
std::string Judging::aboutFolder(std::string_view key, const Message& gameFolder,
                                 const Message& named, Fields fill) const
{
    if (key.empty())
    {
        return tr(gameFolder, fill);
    }
    fill.emplace_back("folder", folderName(key));
    return tr(named, fill);
}

std::string Judging::newSettingsFileFix(const FolderEntry& file, bool replacing) const
{
    const Fields fill = {{"file", file.shown}};
    if (audience == Audience::page)
    {
        return replacing
                   ? tr(msg("doctor: settings-warning fix on the page",
                            "Save a new one with the form below and its Save, and move the saved "
                            "Quendril.ini from your downloads folder into the game folder as "
                            "{file}, in place of this one."),
                        fill)
                   : tr(msg("doctor: settings-warning fix on the page, Quendril.ini is a folder",
                            "Remove or rename the folder {file}, then save the file with the form "
                            "below and its Save, and move the saved Quendril.ini from your "
                            "downloads folder into the game folder as {file}."),
                        fill);
    }
    // make_preferred turns the slash into the platform's separator: on Windows, D:\Games\GTA and
    // Quendril.ini give D:\Games\GTA\Quendril.ini inside the quoted command.
    const Fields command = {{"file", file.shown},
                            {"path", common::printable(shownFolder) +
                                         utf8Path(fs::path("/").make_preferred()) + file.shown}};
    return replacing ? tr(msg("doctor: settings-warning fix",
                              "Write a new one with: quendril-ini new --force \"{path}\""),
                          command)
                     : tr(msg("doctor: settings-warning fix, Quendril.ini is a folder",
                              "Remove or rename the folder {file}, then write the file with: "
                              "quendril-ini new \"{path}\""),
                          command);
}

std::string logShown(const LogSeen& log, std::string_view name)
{
    return log.file ? log.file->shown : std::string(name);
}

std::string logWritten(const LogSeen& log)
{
    return log.file ? timeText(log.file->written) : "";
}

std::string fromLastStart(const LogSeen& log, const Message& lastStart, const Message& beforeChange,
                          const Fields& fill)
{
    if (!log.olderThan)
    {
        return tr(lastStart, fill);
    }
    Fields changed = fill;
    changed.emplace_back("changed", log.olderThan->shown);
    return tr(beforeChange, changed);
}

bool namesPlugin(const Survey& survey, std::string_view text)
{
    // Comparing with the file names of the copies found as well lets a renamed plug-in still be
    // recognised in a log.
    return sameName(text, pluginName) ||
           std::any_of(survey.copies.begin(), survey.copies.end(),
                       [&](const PluginSeen& copy) { return sameName(text, copy.file->name); });
}

std::vector<Finding> judge(const Survey& survey, std::string shownFolder, bool underWine,
                           Audience audience)
{
    // The logs are adjusted as copies, so the survey keeps what was read from them.
    Judging judging{survey,
                    std::move(shownFolder),
                    underWine,
                    audience,
                    {},
                    asJudged(survey.loaderLog, showsPluginWorking(survey, survey.loaderLog)),
                    asJudged(survey.hostLog, showsPluginWorking(survey, survey.hostLog))};
    judgeGame(judging);
    judgeHost(judging);
    judgePlugin(judging);
    judgeLogs(judging);
    judgeSettings(judging);
    // A member of a local is not moved implicitly on return, so without the move the whole list
    // would be copied.
    return std::move(judging.findings);
}

Answer doctorReport(const GameFolderFiles& files, const fs::path& folder,
                    const std::string& shownFolder, bool underWine, Audience audience)
{
    return doctorReport(FolderSnapshot(files, folder, snapshotDepth, snapshotLimit), shownFolder,
                        underWine, audience);
}

Answer doctorReport(const FolderSnapshot& snapshot, const std::string& shownFolder, bool underWine,
                    Audience audience)
{
    // Refusing before the survey keeps an unreadable folder from being reported as one that lacks
    // the game.
    if (!snapshot.readable())
    {
        return refusal(tr(msg("doctor: the game folder cannot be read",
                              "{folder}: cannot be read: the system does not let it be listed."),
                          {{"folder", common::printable(shownFolder)}}),
                       {{"folder", common::printable(shownFolder)}});
    }
    return findingsReport(common::printable(shownFolder),
                          judge(surveyFolder(snapshot), shownFolder, underWine, audience));
}

} // namespace ini

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/quendril-ini/doctor/findings.h"
#include "tools/quendril-ini/doctor/survey.h"

// The doctor's judges: free functions over one survey of a game folder, each adding the findings
// of its part of the setup, in the order a player should fix them (judge() runs them so):
// the game and its loaders (doctorGame.cpp), the host (doctorHost.cpp), the plug-in
// (doctorPlugin.cpp), the logs (doctorLogs.cpp), the settings (doctorSettings.cpp).
namespace ini
{

// How deep and how far the snapshot goes: a game folder holds many thousand files.
inline constexpr int snapshotDepth = 3;
inline constexpr std::size_t snapshotLimit = 50000;

// What every judge reads, and the findings they add.
struct Judging
{
    const Survey& survey;
    // The folder as the player named it, for the commands a fix gives.
    std::string shownFolder;
    // Whether the game runs under Wine or Proton here.
    bool underWine;
    // Whom the fixes speak to: the command line's give commands, the page's its form.
    Audience audience;
    std::vector<Finding> findings;
    // The survey's logs as judged: where a log shows no start of Quendril and a copy may have come
    // after it (no creation time tells), it is taken as of an earlier start, as the command line,
    // which can tell, takes it.
    LogSeen loaderLog;
    LogSeen hostLog;

    Finding& add(FindingId id, Severity severity, std::string file, int line, std::string message,
                 const Fields& fill = {});
    // A finding from a log: with the log's time, and only a fact of the past when the log is
    // older than the files it should have seen.
    Finding& addFromLog(const LogSeen& log, FindingId id, Severity severity, int line,
                        std::string message, const Fields& fill = {});
    // "the game folder" in the language in use, or a folder as the system spells it.
    std::string folderName(std::string_view key) const;
    // A sentence about the folder of key: gameFolder where it is the game folder, else named,
    // with {folder} as the system spells it. Two whole sentences, since each language words
    // "in the game folder" by its own grammar ("в папке игры", "na pasta do jogo").
    std::string aboutFolder(std::string_view key, const Message& gameFolder, const Message& named,
                            Fields fill = {}) const;
    // The fix that writes a new Quendril.ini in file's place, replacing the one there or after
    // the folder under its name is gone: `new` on the command line, the form on the page.
    std::string newSettingsFileFix(const FolderEntry& file, bool replacing) const;
};

void judgeGame(Judging& judging);
void judgeHost(Judging& judging);
void judgePlugin(Judging& judging);
void judgeLogs(Judging& judging);
void judgeSettings(Judging& judging);

std::vector<Finding> judge(const Survey& survey, std::string shownFolder, bool underWine,
                           Audience audience);

// A log's file as findings name it, and its time as they give it ("2026-12-20 14:03").
std::string logShown(const LogSeen& log, std::string_view name);
std::string logWritten(const LogSeen& log);
// A log's finding: of its last start, or, when the log is older than a file put there since,
// of the last one before it, with {changed} filled by that file.
std::string fromLastStart(const LogSeen& log, const Message& lastStart, const Message& beforeChange,
                          const Fields& fill = {});
// Whether a name in a log is one of Quendril's copies.
bool namesPlugin(const Survey& survey, std::string_view text);

} // namespace ini

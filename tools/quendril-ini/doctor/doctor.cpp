#include "tools/quendril-ini/doctor/doctor.h"

#include <algorithm>

#include "common/asciiCase.h"
#include "common/printableText.h"
#include "tools/quendril-ini/doctor/doctorRules.h"
#include "tools/quendril-ini/pathText.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

constexpr std::string_view loaderLogName = "asiloader.log";
constexpr std::string_view hostLogName = "ScriptHookV.log";

} // namespace

std::vector<Finding> Doctor::run()
{
    lookAtGame();
    lookAtBattlEye();
    lookAtLoaders();
    lookAtWine();
    findCopies();
    loaderLog_ =
        readLog(loaderLogName, "LOADER: Loading", {"ASI: Loading", "\" =>", "failed to load"});
    hostLog_ = readLog(hostLogName, "INIT: Started",
                       {"Registering script", "Launching main()", "FATAL:", "INIT: Success",
                        "An exception occurred"});
    lookAtHost();
    lookAtPlugin();
    lookAtLoaderLog();
    lookAtHostLog();
    lookAtSettings();
    return findings_;
}

PluginInstalled Doctor::installed()
{
    lookAtGame();
    lookAtLoaders();
    findCopies();
    findings_.clear();
    PluginInstalled installed;
    for (const PluginCopy& copy : copies_)
    {
        installed.copies.push_back(copy.file->path);
    }
    const std::string folder = settingsFolder();
    const FolderEntry* inside = snapshot_.find(folder);
    installed.settingsFolder = inside ? inside->path : snapshot_.root();
    const FolderEntry* file = snapshot_.find(keyIn(folder, settingsName));
    if (file != nullptr && file->file)
    {
        installed.settings = file->path;
    }
    return installed;
}

Finding& Doctor::add(std::string_view id, Severity severity, std::string file, int line,
                     std::string message, const Fields& fill)
{
    findings_.push_back(makeFinding(id, severity, std::move(file), line, std::move(message), fill));
    return findings_.back();
}

// A finding from a log: with the log's time, and only a fact of the past when the log is
// older than the files it should have seen.
Finding& Doctor::addFromLog(const LogRead& log, std::string_view id, Severity severity, int line,
                            std::string message, const Fields& fill)
{
    Finding& finding =
        add(id, log.staleSince.empty() ? severity : info, log.shown, line, message, fill);
    finding.written = log.written;
    if (!log.staleSince.empty())
    {
        finding.fix.clear();
    }
    return finding;
}

const FolderEntry* Doctor::rootFile(std::string_view name) const
{
    const FolderEntry* entry = snapshot_.find(name);
    return entry != nullptr && entry->file ? entry : nullptr;
}

std::string Doctor::folderName(std::string_view key) const
{
    if (key.empty())
    {
        return "the game folder";
    }
    const FolderEntry* entry = snapshot_.find(key);
    return entry ? entry->shown : std::string(key);
}

std::string Doctor::keyIn(std::string_view folder, std::string_view name) const
{
    return common::asciiLowered(folder.empty() ? std::string(name)
                                               : std::string(folder) + "/" + std::string(name));
}

// Whether a name in a log is one of Quendril's copies.
bool Doctor::namesPlugin(std::string_view text) const
{
    return sameName(text, pluginName) ||
           std::any_of(copies_.begin(), copies_.end(),
                       [&](const PluginCopy& copy) { return sameName(text, copy.file->name); });
}

std::string Doctor::commandPath(const FolderEntry& file) const
{
    return common::printable(shownFolder_) + utf8Path(fs::path("/").make_preferred()) + file.shown;
}

Answer doctorReport(const GameFolderFiles& files, const fs::path& folder,
                    const std::string& shownFolder, bool underWine)
{
    const FolderSnapshot snapshot(files, folder, snapshotDepth, snapshotLimit);
    if (!snapshot.readable())
    {
        return refusal(common::printable(shownFolder) +
                           ": cannot be read: the system does not let it be listed.",
                       {{"folder", common::printable(shownFolder)}});
    }
    return findingsReport(common::printable(shownFolder),
                          Doctor(shownFolder, snapshot, underWine).run());
}

PluginInstalled pluginInstalled(const GameFolderFiles& files, const fs::path& folder)
{
    const FolderSnapshot snapshot(files, folder, snapshotDepth, snapshotLimit);
    return Doctor(utf8Path(folder), snapshot, false).installed();
}

} // namespace ini

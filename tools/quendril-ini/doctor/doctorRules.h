#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/peFile.h"
#include "tools/quendril-ini/doctor/doctor.h"
#include "tools/quendril-ini/doctor/findings.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/doctor/gameSetup.h"
#include "tools/quendril-ini/doctor/startLog.h"

// The rules of the doctor, over one snapshot of a game folder: each part of a player's setup in a
// file of its own (the game and its loaders, the host, the plug-in, the logs, the settings), all
// adding to one list of findings in the order a player should fix them.
namespace ini
{

inline constexpr std::string_view pluginName = "Quendril.asi";
inline constexpr std::string_view settingsName = "Quendril.ini";
inline constexpr std::string_view hostName = "ScriptHookV.dll";
// How deep and how far the snapshot goes: a game folder holds many thousand files.
inline constexpr int snapshotDepth = 3;
inline constexpr std::size_t snapshotLimit = 50000;

// One edition that the folder holds, with the loader that would load plug-ins into it.
struct EditionFound
{
    const Edition* edition; // none: the folder holds neither executable
    const FolderEntry* executable;
    std::optional<common::FileVersion> version;
    const Loader* loader = nullptr; // none: no loader it would run
};

// A copy of Quendril.asi that is the plug-in, in a folder a loader reads or not.
struct PluginCopy
{
    const FolderEntry* file;
    std::optional<common::FileVersion> version;
    // The loader that reads its folder; none: the zip's loader would, once it is there.
    const Loader* loader;
};

// A log with what the doctor needs of it.
struct LogRead
{
    const FolderEntry* file = nullptr; // none: there is no log
    StartLog log;
    std::string shown;
    std::string written;
    std::string staleSince; // the file the log is older than; empty: the log is current
};

class Doctor
{
  public:
    // The folder as the player named it, for the commands a fix gives; whether the game runs
    // under Wine or Proton here.
    Doctor(std::string shownFolder, const FolderSnapshot& snapshot, bool underWine)
        : shownFolder_(std::move(shownFolder)), snapshot_(snapshot), underWine_(underWine)
    {
    }

    std::vector<Finding> run();
    // Only what it takes to know the copies that would be loaded and the settings they read.
    PluginInstalled installed();

  private:
    Finding& add(std::string_view id, Severity severity, std::string file, int line,
                 std::string message, const Fields& fill = {});
    // A finding from a log: with the log's time, and only a fact of the past when the log is
    // older than the files it should have seen.
    Finding& addFromLog(const LogRead& log, std::string_view id, Severity severity, int line,
                        std::string message, const Fields& fill = {});
    const FolderEntry* rootFile(std::string_view name) const;
    std::string folderName(std::string_view key) const;
    std::string keyIn(std::string_view folder, std::string_view name) const;
    // A file's path as a command given in a fix names it.
    std::string commandPath(const FolderEntry& file) const;
    // Whether a name in a log is one of Quendril's copies.
    bool namesPlugin(std::string_view text) const;

    // The game and its loaders: doctorGame.cpp
    void lookAtGame();
    void lookAtBattlEye();
    // The loader for the edition's own name in the ScriptHookV zip, or for either when the
    // edition is not known.
    static std::string zipLoaderFor(const EditionFound& found);
    static std::string forEdition(const EditionFound& found);
    bool runs(const EditionFound& found, const Loader& loader) const;
    void lookAtLoaders();
    void lookAtWine();
    // Whether a loader of the editions here reads a folder, and which: none when an edition has
    // no loader yet, and the folder is one its loader from the ScriptHookV zip would read.
    std::optional<const Loader*> readerOf(std::string_view folderKey) const;

    // The script host: doctorHost.cpp
    void lookAtHost();
    // The zip's loaders that the editions here still lack, to copy with the host: " and
    // xinput1_4.dll (for Enhanced)", or empty.
    std::string loadersNeeded() const;
    void lookAtHostVersion();
    std::string gameVersions() const;

    // The plug-in and its copies: doctorPlugin.cpp
    // Every Quendril.asi in the snapshot, renamed ones too (known by their version resource):
    // those a loader would load, those it would not, and those that cannot be the plug-in.
    void findCopies();
    void lookAtPlugin();
    void notLoadable(const FolderEntry& entry, const std::optional<common::PeFile>& image);
    // Where no loader reads a copy: copies elsewhere, or none at all. A damaged copy was already
    // told of.
    void lookForStrays();
    // Where a player should put the plug-in: a folder the loader reads.
    std::string pluginHome() const;
    std::string whatTheLoaderReads() const;
    void checkSum(const PluginCopy& copy);

    // The two logs: doctorLogs.cpp
    LogRead readLog(std::string_view name, std::string_view start,
                    const std::vector<std::string_view>& wanted) const;
    // How a log's findings begin: its last start, or the last one before a file changed.
    static std::string lastStart(const LogRead& log);
    // Whether a log can be read, and records a start; the finding when not.
    bool logUsable(const LogRead& log, std::string_view missing, std::string_view unreadable,
                   std::string_view mark);
    void lookAtLoaderLog();
    void lookAtHostLog();
    void crashed(const LogRead& log, const LogLine& line, const std::string& name);

    // The settings file: doctorSettings.cpp
    // The folder whose Quendril.ini the plug-in reads: its current folder while it loads, which
    // is the game folder under the zip's loaders, and the plug-in's own under Ultimate ASI Loader.
    std::string settingsFolder() const;
    void lookAtSettings();
    void lookForMisnamed(const std::string& folder, bool realOneThere);
    void lookElsewhere(const std::string& folder);

    const std::string shownFolder_;
    const FolderSnapshot& snapshot_;
    const bool underWine_;
    std::vector<EditionFound> found_;
    std::vector<Loader> loaders_;
    std::vector<PluginCopy> copies_;
    std::vector<PluginCopy> strays_;
    std::vector<std::pair<const FolderEntry*, std::optional<common::PeFile>>> damaged_;
    std::optional<common::FileVersion> hostVersion_;
    LogRead loaderLog_;
    LogRead hostLog_;
    std::vector<Finding> findings_;
};

} // namespace ini

#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/peFile.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/doctor/gameSetup.h"
#include "tools/quendril-ini/doctor/startLog.h"
#include "tools/quendril-ini/gameFileNames.h"

// What a game folder holds, as facts and nothing else: the editions, the ASI loaders and what each
// can load, the script host, every copy of the plug-in with the loader that loads it and the
// settings file it reads, and the logs. The doctor's judges, install, uninstall and the page all
// read one survey, so they never disagree about what is there.
namespace ini
{

// A build of the game, as an executable's version resource or a host's version names it.
struct GameBuild
{
    const Edition* edition;
    std::array<std::uint16_t, 4> number; // 1.0.3889.0
};

struct LoaderSeen;

struct EditionSeen
{
    const Edition* edition;
    const FolderEntry* executable;
    std::optional<common::FileVersion> version;
    // The loader that loads plug-ins into it; none: no file under its names can.
    const LoaderSeen* loader = nullptr;
};

struct LoaderSeen
{
    const FolderEntry* file;
    LoaderKind kind;
    std::optional<common::PeFile> image;
    // Why it cannot load anything ("an empty file", "a 32-bit DLL", "Windows' DirectInput, not an
    // ASI loader"); empty when it can.
    std::string cannotLoad;
    std::vector<const Edition*> loadedBy; // the editions here that load it
    LoaderFolders reads;                  // with its [GlobalSets] where it has any
};

struct HostSeen
{
    const FolderEntry* file = nullptr;        // ScriptHookV.dll in the game folder
    const FolderEntry* inSubfolder = nullptr; // the first one below it, when none is there
    std::optional<common::FileVersion> version;
    std::string cannotWork;          // why it cannot be the host; empty when it can
    std::vector<GameBuild> supports; // the builds its version names
};

// One copy of the plug-in, counted once however many names it has (links, junctions).
struct PluginSeen
{
    const FolderEntry* file;
    std::vector<const FolderEntry*> otherNames; // the same file under other paths
    std::optional<common::FileVersion> version;
    // Why it cannot be the plug-in ("an empty file", "a 32-bit DLL", cut short, another DLL
    // renamed); empty when it is the plug-in.
    std::string cannotLoad;
    // The loader that loads it; none with loaded true: the zip's loader would, once it is there.
    const LoaderSeen* loader = nullptr;
    bool loaded = false;
    // The folder whose Quendril.ini it reads (its current folder while it loads), as a key, and
    // that file when a plain file is there.
    std::string settingsFolder;
    const FolderEntry* settings = nullptr;
    const FolderEntry* sums = nullptr; // SHA256SUMS.txt beside it
    // Where the listing gives no identity (the browser's files): an earlier copy of the same size
    // and time, which may be this file under another name (a folder linked to another).
    const FolderEntry* perhapsSameAs = nullptr;
};

// The log of the loader or the host, from its last start.
// The line with which each log records a start of the game.
inline constexpr std::string_view loaderLogStart = "LOADER: Loading";
inline constexpr std::string_view hostLogStart = "INIT: Started";

struct LogSeen
{
    const FolderEntry* file = nullptr; // none: there is no log
    StartLog log;
    // A file the log should have seen that came after it was written (by the later of its
    // creation and modification times: a copy keeps its source's): the log is of an earlier
    // start. None: the log is current.
    const FolderEntry* olderThan = nullptr;
};

struct Survey
{
    const FolderSnapshot* snapshot;
    std::vector<EditionSeen> editions; // none: the folder holds neither executable
    std::deque<LoaderSeen> loaders;    // a deque, so that editions and copies may point into it
    HostSeen host;
    // The loaded ones first, in the order the loader comes to their folders, then as listed.
    std::vector<PluginSeen> copies;
    // Where the plug-in goes where no copy is loaded: the folder the editions' loaders read, as a
    // key; none when no loader here reads any folder (LoadPlugins=0), with why in pluginHomeNote.
    std::optional<std::string> pluginHome;
    std::string pluginHomeNote;
    std::vector<const FolderEntry*> leftovers; // *.quendril-part files of an install cut short
    LogSeen loaderLog; // asiloader.log, which the ScriptHookV zip's loaders write
    LogSeen hostLog;   // ScriptHookV.log
};

Survey surveyFolder(const FolderSnapshot& snapshot);

} // namespace ini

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

// Why a file cannot be loaded as what its name says it is: a DLL at all, the plug-in, the host.
struct CannotLoad
{
    enum class Why
    {
        empty,         // it holds no bytes
        notPeFile,     // no Windows DLL at all: a web page or text saved under its name?
        program,       // a program, not a DLL
        bits32,        // a 32-bit DLL, which the 64-bit game cannot load
        cutShort,      // shorter than its own headers say
        windowsOwn,    // one of Windows' own DLLs (name: the description its version gives)
        notQuendril,   // a DLL under the plug-in's name that is not Quendril
        missingExport, // a host that lacks a function the plug-in imports (name: the function)
    };
    Why why;
    std::string name = "";
    bool operator==(const CannotLoad&) const = default;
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
    std::optional<CannotLoad> cannotLoad; // none: it can load plug-ins
    std::vector<const Edition*> loadedBy; // the editions here that load it
    LoaderFolders reads;                  // with its [GlobalSets] where it has any
};

struct HostSeen
{
    const FolderEntry* file = nullptr;        // ScriptHookV.dll in the game folder
    const FolderEntry* inSubfolder = nullptr; // the first one below it, when none is there
    std::optional<common::FileVersion> version;
    std::optional<CannotLoad> cannotWork; // none: it can be the host
    std::vector<GameBuild> supports;      // the builds its version names
};

// A Quendril.ini in any letter case, or a folder of that name: the plug-in asks for the exact
// name, which Windows and Wine find in any case where no file has that name exactly.
struct SettingsFileSeen
{
    const FolderEntry* file;
    bool exactName;
    // Its bytes, read once and no further than a settings file can be long; none when it is no
    // plain file, cannot be read, or is longer (tooLarge, by its size).
    std::optional<std::string> bytes;
    bool tooLarge = false;
};

// A SHA256SUMS.txt, read once: the checksum it lists for Quendril.asi, if it lists one.
struct SumsSeen
{
    const FolderEntry* file;
    std::optional<std::string> pluginListed;
};

// One copy of the plug-in, counted once however many names it has (links, junctions).
struct PluginSeen
{
    const FolderEntry* file;
    std::vector<const FolderEntry*> otherNames; // the same file under other paths
    std::optional<common::FileVersion> version;
    std::optional<CannotLoad> cannotLoad; // none: it is the plug-in
    // The loader that loads it; none with loaded true: the zip's loader would, once it is there.
    const LoaderSeen* loader = nullptr;
    bool loaded = false;
    // The folder whose Quendril.ini it reads (its current folder while it loads), as a key, and
    // the Quendril.ini it reads there, if any (see settingsFileIn).
    std::string settingsFolder;
    const FolderEntry* settings = nullptr;
    const FolderEntry* sums = nullptr; // SHA256SUMS.txt beside it
    // Whether its bytes are those that sums lists for Quendril.asi (see listedAs).
    std::optional<bool> matchesSums = std::nullopt;
    // Where the listing gives no identity (the browser's files): an earlier copy of the same size
    // and time, which may be this file under another name (a folder linked to another).
    const FolderEntry* perhapsSameAs = nullptr;
};

// The line with which each log records a start of the game.
inline constexpr std::string_view loaderLogStart = "LOADER: Loading";
inline constexpr std::string_view hostLogStart = "INIT: Started";

// What a line of a log after its last start tells of the plug-ins and the game.
struct LogEvent
{
    enum class Kind
    {
        tried,         // the loader began to load name (the file's name, without its folder)
        loaded,        // the loader loaded name
        failed,        // the loader failed to load name
        registered,    // the host registered the script name
        launched,      // the host started the script name
        crashed,       // the script name crashed, and the host stopped it
        nativeMissing, // the host stopped: a script calls the native name ("0x..."), not there
        unknownGame,   // the host did not know the game's version
        gameVersion,   // the host recognised the game: name as the log gives it ("EN_1_0_811_8")
    };
    Kind kind;
    int line; // 0: after a part of the log that was not read
    std::string name = "";
    bool operator==(const LogEvent&) const = default;
};

// The log of the loader or the host, from its last start.
struct LogSeen
{
    const FolderEntry* file = nullptr; // none: there is no log
    bool readable = false;
    std::string header;       // the last "(build ...)" line before its last start: its writer
    std::optional<int> start; // the last start's line; none: it records no start
    std::vector<LogEvent> events;
    // A file the log should have seen that came after it was written (by the later of its
    // creation and modification times: a copy keeps its source's): the log is of an earlier
    // start. None: the log is current.
    const FolderEntry* olderThan = nullptr;
    // One that may have, where none did: its creation time is not known (the browser gives none),
    // and its own time, which a copy keeps from its source, is well before the log's.
    const FolderEntry* perhapsOlderThan = nullptr;
};

// Whether BattlEye would start with the game.
struct BattlEyeSeen
{
    // The launch file (commandline.txt, args.txt) that gives -nobattleye, and its line.
    const FolderEntry* offIn = nullptr;
    int offLine = 0;
    const FolderEntry* installed = nullptr; // its folder or launcher; none: not there
};

struct Survey
{
    const FolderSnapshot* snapshot;
    std::vector<EditionSeen> editions; // none: the folder holds neither executable
    std::deque<LoaderSeen> loaders;    // a deque, so that editions and copies may point into it
    HostSeen host;
    BattlEyeSeen battlEye;
    // Every Quendril.ini in the folder tree, in any letter case, as listed; and the files named
    // almost so.
    std::vector<SettingsFileSeen> settingsFiles;
    std::vector<const FolderEntry*> misnamedSettings;
    std::vector<SumsSeen> sumsFiles; // every SHA256SUMS.txt in the folder tree, as listed
    // The loaded ones first, in the order the loader comes to their folders, then as listed.
    std::vector<PluginSeen> copies;
    // Where the plug-in goes where no copy is loaded: the folder the editions' loaders read, as a
    // key; none when no loader here reads any folder, for the LoadPlugins=0 of pluginsOff.
    std::optional<std::string> pluginHome;
    std::optional<LoaderSettingSeen> pluginsOff;
    std::vector<const FolderEntry*> leftovers; // *.quendril-part files of an install cut short
    LogSeen loaderLog; // asiloader.log, which the ScriptHookV zip's loaders write
    LogSeen hostLog;   // ScriptHookV.log
    // Where the listing stopped at its limit: the folder it was in, or was to list next, with
    // those after it unseen ("" the game folder); none when it listed all. And the folders that
    // could not be listed, as shown.
    std::optional<std::string> cutIn;
    std::vector<std::string> unlisted;
};

Survey surveyFolder(const FolderSnapshot& snapshot);

// The settings file seen in a folder that the plug-in reads: the one by the exact name, else a
// variant, which Windows and Wine find in its place; none when there is neither.
const SettingsFileSeen* settingsFileIn(const Survey& survey, std::string_view folderKey);

// Whether a loader of the game loads plug-ins from the folder (a key), as it would a copy there.
bool loaderReads(const Survey& survey, std::string_view folderKey);

// The SHA256SUMS.txt in a folder, the first listed where case twins are; none when it has none.
const SumsSeen* sumsFileIn(const Survey& survey, std::string_view folderKey);

// A folder of the game folder as the system spells it, or "the game folder" in the language in
// use; and a list of them: "the game folder, scripts and plugins".
std::string folderShown(std::string_view key, const Survey& survey);
std::string folderList(const std::vector<std::string>& folders, const Survey& survey);

} // namespace ini

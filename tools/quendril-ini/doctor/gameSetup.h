#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/peFile.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/language/messages.h"

// What the doctor knows of the game's two PC editions and of the ASI loaders that load plug-ins
// into them: which DLL names each edition loads, what each loader is, and which folders it reads.
namespace ini
{

struct Edition
{
    std::string_view id;         // "legacy", as the JSON names it
    std::string_view name;       // "Legacy", as players read it
    std::string_view executable; // "GTA5.exe"
    std::string_view battlEye;   // the program that starts it with BattlEye
    std::string_view zipLoader;  // the loader of the ScriptHookV zip's bin folder for it
    std::vector<std::string_view> loaderNames; // the DLL names it loads from the game folder
};

const std::array<Edition, 2>& editions();

// Whether a snapshot's folder holds either edition's executable, in any letter case.
bool holdsGame(const FolderSnapshot& snapshot);

enum class LoaderKind
{
    zipLegacy,   // the ScriptHookV zip's loader for Legacy
    zipEnhanced, // the ScriptHookV zip's loader for Enhanced
    ultimate,    // Ultimate ASI Loader, under any of its names
    unknown,     // a DLL under a loader's name that says nothing of being one
};

// What a kind of loader is and does, one row each, in the order they are told apart: a DLL is of
// the first kind whose marks it has; the last row, with none, is any other DLL.
struct LoaderTraits
{
    LoaderKind kind;
    // Known by all of these in its version resource's description, in any letter case, or by
    // this export.
    std::vector<std::string_view> described;
    std::string_view exported;
    // The folders it loads plug-ins from, "" the game folder; with [GlobalSets] the settings may
    // take the game folder away, and it reads the others' subfolders too.
    std::vector<std::string_view> folders;
    bool globalSets;
    bool writesLog; // asiloader.log
    // Whether a plug-in's current folder while it loads, where it reads its Quendril.ini, is its
    // own folder; else the game folder.
    bool pluginInOwnFolder;
    std::vector<std::string_view> editions; // the ids of the editions it loads plug-ins into
    // Its first release that loads plug-ins into Enhanced; none: any.
    std::optional<std::array<std::uint16_t, 4>> firstForEnhanced;
};

const std::vector<LoaderTraits>& loaderKinds();
const LoaderTraits& traitsOf(LoaderKind kind);

// Every DLL name under which some edition loads a loader.
std::vector<std::string_view> allLoaderNames();

struct Loader
{
    const FolderEntry* file;
    LoaderKind kind;
    std::optional<common::PeFile> image;
};

Loader identifyLoader(const FolderEntry& file, const FolderSnapshot& snapshot);

// Which of Windows' own DLLs, that go by the names loaders use, a version resource's description
// names ("DirectInput"); none when it names none of them.
std::optional<Message> windowsOwnDll(std::string_view description);

// What a loader is, for a player: "the ScriptHookV zip's ASI loader for Legacy".
std::string loaderDescription(const Loader& loader);

// Whether an edition would load this loader and the loader would then load plug-ins: the
// edition loads the name, and the loader is not the other edition's, nor an Ultimate ASI Loader
// from before Enhanced.
bool editionRuns(const Edition& edition, const Loader& loader);

// The folders a loader loads .asi files from, as keys of the snapshot ("" is the game folder),
// read from its settings where it has any, with the file and line of each setting that changed
// what it reads.
// One [GlobalSets] value of Ultimate ASI Loader that changes what it reads, and where it is set.
struct LoaderSettingSeen
{
    std::string_view name; // "LoadFromScriptsOnly"
    std::uint32_t value;
    const FolderEntry* file; // its own <name>.ini or a global.ini
    int line;
    bool operator==(const LoaderSettingSeen&) const = default;
};

struct LoaderFolders
{
    std::vector<std::string> folders; // none at all with LoadPlugins=0
    // The settings that made them differ from the kind's own folders: LoadPlugins=0 alone, or
    // LoadFromScriptsOnly and LoadRecursively=0 where they are given.
    std::vector<LoaderSettingSeen> settings;
};

LoaderFolders foldersRead(const Loader& loader, const FolderSnapshot& snapshot);

// How the folders read are told to a player: "the game folder, scripts and plugins".
std::string folderList(const std::vector<std::string>& folders, const FolderSnapshot& snapshot);
// A folder of the game folder by its key as the system spells it, or "the game folder" in the
// language in use, as a list names it.
std::string folderShown(std::string_view key, const FolderSnapshot& snapshot);

} // namespace ini

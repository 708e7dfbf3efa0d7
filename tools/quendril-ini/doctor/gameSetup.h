#pragma once

#include <array>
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
struct LoaderFolders
{
    std::vector<std::string> folders; // none at all with LoadPlugins=0
    std::string settingsNote;         // "LoadFromScriptsOnly=1 in scripts\global.ini:2", or empty
    std::string pluginsOff;           // where LoadPlugins=0 is set: "winmm.ini:2"; or empty
};

LoaderFolders foldersRead(const Loader& loader, const FolderSnapshot& snapshot);

// How the folders read are told to a player: "the game folder, scripts and plugins".
std::string folderList(const std::vector<std::string>& folders, const FolderSnapshot& snapshot);
// A folder of the game folder by its key as the system spells it, or "the game folder" in the
// language in use, as a list names it.
std::string folderShown(std::string_view key, const FolderSnapshot& snapshot);

} // namespace ini

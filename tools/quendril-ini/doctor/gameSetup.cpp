/*
 * Tells which loader a DLL is, whether an edition runs it and which folders it then takes plug-ins
 * from, all from a folder snapshot. identifyLoader comes first: it reads the DLL's headers and
 * settles the kind, on which editionRuns, foldersRead and loaderDescription then decide. Only for
 * Ultimate ASI Loader does foldersRead look into ini files, through LoaderSettings; the other
 * kinds have fixed folders. Folders are passed on as snapshot keys, and folderList turns them into
 * text for players.
 */
#include "tools/quendril-ini/doctor/gameSetup.h"

#include <algorithm>

#include "common/asciiCase.h"
#include "common/profileReader.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

namespace
{

// Where Ultimate ASI Loader looks for plug-ins besides the game folder, and for its global.ini.
constexpr std::string_view ultimateFolders[] = {"scripts", "plugins", "update"};

bool contains(std::string_view text, std::string_view part)
{
    return common::asciiLowered(text).find(common::asciiLowered(part)) != std::string::npos;
}

// One [GlobalSets] value of Ultimate ASI Loader: from its own <name>.ini beside it, else from the
// first global.ini that gives it.
struct LoaderSetting
{
    std::uint32_t value;
    std::string where; // "scripts\global.ini:3"; empty: the default
};

// The order of the add() calls is the order of precedence, since get() stops at the first file
// that gives the key. With LoadPlugins in both winmm.ini and scripts/global.ini, winmm.dll follows
// winmm.ini.
class LoaderSettings
{
  public:
    LoaderSettings(const Loader& loader, const FolderSnapshot& snapshot) : snapshot_(snapshot)
    {
        // Only the extension is cut off, so winmm.dll leads to winmm.ini, and a loader in a
        // subfolder would keep its folder. A key without a dot stays whole, as substr takes npos
        // for the rest.
        const std::string stem = loader.file->key.substr(0, loader.file->key.rfind('.'));
        add(snapshot.find(stem + ".ini"));
        add(snapshot.find("global.ini"));
        for (std::string_view folder : ultimateFolders)
        {
            add(snapshot.find(std::string(folder) + "/global.ini"));
        }
    }

    LoaderSetting get(std::string_view key, std::uint32_t defaultValue) const
    {
        for (const auto& [shown, profile] : files_)
        {
            if (const auto found = findInteger(profile, "GlobalSets", key))
            {
                return {found->read.value, shown + ":" + std::to_string(found->entry->line)};
            }
        }
        return {defaultValue, ""};
    }

  private:
    void add(const FolderEntry* file)
    {
        // A loader's settings are a few lines; a larger file is read only that far.
        constexpr std::size_t largest = 1 << 16;
        // The snapshot finds folders too, so one named global.ini is passed over like a file that
        // is not there.
        if (file == nullptr || !file->file)
        {
            return;
        }
        // A file that cannot be read is parsed as empty text, and get() goes on to the files after
        // it.
        files_.emplace_back(file->shown,
                            parseProfile(snapshot_.bytes(*file, largest).value_or("")));
    }

    const FolderSnapshot& snapshot_;
    std::vector<std::pair<std::string, ProfileFile>> files_;
};

} // namespace

const std::array<Edition, 2>& editions()
{
    // The loader names must be in lower case, because editionRuns compares them exactly with an
    // entry's lowered key. The executables may keep their capitals, as find() lowers what it is
    // given. editionRuns also tests for the ids "legacy" and "enhanced" literally.
    static const std::array<Edition, 2> all = {{
        {"legacy",
         "Legacy",
         "GTA5.exe",
         "GTA5_BE.exe",
         "dinput8.dll",
         {"dinput8.dll", "dsound.dll", "version.dll", "winmm.dll", "xinput1_3.dll",
          "xinput9_1_0.dll"}},
        {"enhanced",
         "Enhanced",
         "GTA5_Enhanced.exe",
         "GTA5_Enhanced_BE.exe",
         "xinput1_4.dll",
         {"xinput1_4.dll", "version.dll", "winmm.dll", "dsound.dll"}},
    }};
    return all;
}

bool holdsGame(const FolderSnapshot& snapshot)
{
    return std::any_of(editions().begin(), editions().end(),
                       [&](const Edition& edition)
                       {
                           // A folder of the executable's name does not count as the game.
                           const FolderEntry* exe = snapshot.find(edition.executable);
                           return exe != nullptr && exe->file;
                       });
}

std::vector<std::string_view> allLoaderNames()
{
    std::vector<std::string_view> names;
    for (const Edition& edition : editions())
    {
        for (std::string_view name : edition.loaderNames)
        {
            // Both editions load version.dll, winmm.dll and dsound.dll. Each comes once, at its
            // place in the first edition's list, so six names and four give seven.
            if (std::find(names.begin(), names.end(), name) == names.end())
            {
                names.push_back(name);
            }
        }
    }
    return names;
}

// The result points to the given entry, so the snapshot that owns the entry must outlive it. A
// kind other than unknown is set only once the headers have been read, so it implies that image is
// there.
Loader identifyLoader(const FolderEntry& file, const FolderSnapshot& snapshot)
{
    Loader loader{&file, LoaderKind::unknown, snapshot.peFile(file)};
    if (!loader.image)
    {
        return loader;
    }
    const std::vector<std::string>& exports = loader.image->exports;
    const std::string description =
        loader.image->version ? loader.image->version->description : std::string();
    // This test must come before the next one: letter case is ignored, so "Ultimate ASI Loader"
    // also contains "ASI loader" and would pass for a zip loader. The export identifies the loader
    // even when its version resource is absent or says something else.
    if (contains(description, "Ultimate ASI Loader") ||
        std::find(exports.begin(), exports.end(), "IsUltimateASILoader") != exports.end())
    {
        loader.kind = LoaderKind::ultimate;
    }
    else if (contains(description, "ASI loader"))
    {
        // Legacy is what remains: a description that names an ASI loader without the word
        // "enhanced" counts as the Legacy one.
        loader.kind =
            contains(description, "ENHANCED") ? LoaderKind::zipEnhanced : LoaderKind::zipLegacy;
    }
    return loader;
}

std::optional<Message> windowsOwnDll(std::string_view description)
{
    // Their FileDescription, as Windows' own files give it, and what players know them as.
    static constexpr std::pair<std::string_view, Message> own[] = {
        {"DirectInput", msg("doctor: Windows' own DLL, in \"Windows' {dll}\"", "DirectInput")},
        {"DirectSound", msg("doctor: Windows' own DLL, in \"Windows' {dll}\"", "DirectSound")},
        {"MCI API DLL",
         msg("doctor: Windows' own DLL, in \"Windows' {dll}\"", "multimedia library (winmm.dll)")},
        {"Version Checking and File Installation",
         msg("doctor: Windows' own DLL, in \"Windows' {dll}\"", "version library (version.dll)")},
        {"Common Controller API", msg("doctor: Windows' own DLL, in \"Windows' {dll}\"", "XInput")},
    };
    // The first entry found anywhere in the description wins, in any ASCII letter case. The
    // message is returned untranslated, so the caller has to pass it through tr().
    for (const auto& [described, name] : own)
    {
        if (contains(description, described))
        {
            return name;
        }
    }
    return std::nullopt;
}

std::string loaderDescription(const Loader& loader)
{
    switch (loader.kind)
    {
    case LoaderKind::zipLegacy:
        return tr(msg("doctor: {loader}, which loader a file is",
                      "the ScriptHookV zip's ASI loader for Legacy"));
    case LoaderKind::zipEnhanced:
        return tr(msg("doctor: {loader}, which loader a file is",
                      "the ScriptHookV zip's ASI loader for Enhanced"));
    case LoaderKind::ultimate:
        // This kind implies an image, so only the version needs a test. It may be missing when the
        // export alone gave the loader away, and the name then stands without a number.
        return "Ultimate ASI Loader" +
               (loader.image->version ? " " + loader.image->version->fileVersion : "");
    case LoaderKind::unknown:
        break;
    }
    return tr(msg("doctor: {loader}, which loader a file is",
                  "a DLL not known as an ASI loader (its version resource names no loader)"));
}

bool editionRuns(const Edition& edition, const Loader& loader)
{
    // Ultimate ASI Loader loads plug-ins into Enhanced from its release 9.7.2 on.
    constexpr std::array<std::uint16_t, 4> firstUltimateForEnhanced = {9, 7, 2, 0};
    // The key includes the folder, so scripts/dinput8.dll does not match: only a DLL directly in
    // the game folder counts.
    const bool named = std::any_of(edition.loaderNames.begin(), edition.loaderNames.end(),
                                   [&](std::string_view name) { return loader.file->key == name; });
    const bool otherEditions = (loader.kind == LoaderKind::zipLegacy && edition.id != "legacy") ||
                               (loader.kind == LoaderKind::zipEnhanced && edition.id != "enhanced");
    const bool tooOld = loader.kind == LoaderKind::ultimate && edition.id == "enhanced" &&
                        loader.image->version &&
                        loader.image->version->number < firstUltimateForEnhanced;
    // A DLL of unknown kind passes on its name alone, so a caller that needs a known loader must
    // also look at the kind.
    return named && !otherEditions && !tooOld;
}

LoaderFolders foldersRead(const Loader& loader, const FolderSnapshot& snapshot)
{
    LoaderFolders read;
    switch (loader.kind)
    {
    case LoaderKind::zipLegacy:
        read.folders = {"", "asi"};
        return read;
    case LoaderKind::zipEnhanced:
    case LoaderKind::unknown:
        read.folders = {""};
        return read;
    case LoaderKind::ultimate:
        break;
    }
    const LoaderSettings settings(loader, snapshot);
    const LoaderSetting plugins = settings.get("LoadPlugins", 1);
    const LoaderSetting scriptsOnly = settings.get("LoadFromScriptsOnly", 0);
    const LoaderSetting recursively = settings.get("LoadRecursively", 1);
    // This setting overrules the other two, so they are neither applied nor noted: the folder list
    // stays empty and pluginsOff says where the setting is.
    if (plugins.value == 0)
    {
        read.settingsNote =
            tr(msg("doctor: a loader's setting and where it is", "{setting} in {where}"),
               {{"setting", "LoadPlugins=0"}, {"where", plugins.where}});
        read.pluginsOff = plugins.where;
        return read;
    }
    // Any value but 0 leaves out the game folder, and the note gives the value as it was read.
    if (scriptsOnly.value == 0)
    {
        read.folders.push_back("");
    }
    else
    {
        read.settingsNote =
            tr(msg("doctor: a loader's setting and where it is", "{setting} in {where}"),
               {{"setting", "LoadFromScriptsOnly=" + std::to_string(scriptsOnly.value)},
                {"where", scriptsOnly.where}});
    }
    // The three folders are listed whether or not they exist; in() gives nothing for one that does
    // not. Folders directly below them are added too: scripts/a, but not scripts/a/b. The snapshot
    // must reach at least one level down for these to be seen.
    for (std::string_view folder : ultimateFolders)
    {
        read.folders.emplace_back(folder);
        for (const FolderEntry* below : snapshot.in(folder))
        {
            if (below->folder && recursively.value != 0)
            {
                read.folders.push_back(below->key);
            }
        }
    }
    // Appended, since the note may already hold LoadFromScriptsOnly; the two are then parted by a
    // comma.
    if (recursively.value == 0 && !recursively.where.empty())
    {
        read.settingsNote +=
            (read.settingsNote.empty() ? "" : ", ") +
            tr(msg("doctor: a loader's setting and where it is", "{setting} in {where}"),
               {{"setting", "LoadRecursively=0"}, {"where", recursively.where}});
    }
    return read;
}

std::string folderShown(std::string_view key, const FolderSnapshot& snapshot)
{
    if (key.empty())
    {
        return tr(
            msg("doctor: the game folder, as an item of a list of folders", "the game folder"));
    }
    // foldersRead may name a folder that is not there, such as asi, which is then shown by its
    // key.
    const FolderEntry* entry = snapshot.find(key);
    return entry ? entry->shown : std::string(key);
}

std::string folderList(const std::vector<std::string>& folders, const FolderSnapshot& snapshot)
{
    std::string list;
    for (std::size_t i = 0; i < folders.size(); ++i)
    {
        const std::string name = folderShown(folders[i], snapshot);
        // The text so far is wrapped in a message at each step, so a translation decides how items
        // are joined. Three folders grow from "the game folder" to "the game folder, scripts" and
        // then "the game folder, scripts and plugins". No folders give an empty text.
        list = i == 0 ? name
               : i + 1 == folders.size()
                   ? tr(msg("doctor: a list of folders, its last one", "{list} and {last}"),
                        {{"list", list}, {"last", name}})
                   : tr(msg("doctor: a list of folders, between two of them", "{list}, {next}"),
                        {{"list", list}, {"next", name}});
    }
    return list;
}

} // namespace ini

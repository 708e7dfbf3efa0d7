/*
 * Holds the tables of game editions and ASI loaders, and answers from them which loader a DLL is,
 * whether an edition runs it and which folders it loads plug-ins from. A DLL's entry first goes
 * through identifyLoader, whose Loader then feeds editionRuns, foldersRead and loaderDescription;
 * each finds the row for its kind or switches on the kind. Folders are snapshot keys throughout,
 * turned into a player's words only by folderShown and folderList. Loaders and settings point to
 * entries of the snapshot, so it must outlive them.
 */
#include "tools/quendril-ini/doctor/gameSetup.h"

#include <algorithm>

#include "common/asciiCase.h"
#include "common/profileReader.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

namespace
{

// Lowers both sides, ASCII letters only; an empty part is found in any text, so callers must rule
// that out where it matters.
bool contains(std::string_view text, std::string_view part)
{
    return common::asciiLowered(text).find(common::asciiLowered(part)) != std::string::npos;
}

// Ultimate ASI Loader's [GlobalSets]: from its own <name>.ini beside it, else from the first
// global.ini that gives a value, in the game folder or a folder it reads.
class LoaderSettings
{
  public:
    // The order of the add calls is the order of precedence, since get takes the first file that
    // gives a value.
    LoaderSettings(const Loader& loader, const FolderSnapshot& snapshot) : snapshot_(snapshot)
    {
        // The key keeps its folder, so the .ini is looked for beside the DLL: "dinput8.dll" gives
        // "dinput8.ini".
        const std::string stem = loader.file->key.substr(0, loader.file->key.rfind('.'));
        add(snapshot.find(stem + ".ini"));
        for (std::string_view folder : traitsOf(loader.kind).folders)
        {
            add(snapshot.find(keyIn(folder, "global.ini")));
        }
    }

    // The value given, and where; none: the default.
    std::optional<LoaderSettingSeen> get(std::string_view key) const
    {
        // Decided key by key: the loader's own .ini may give LoadPlugins while a global.ini gives
        // LoadRecursively. A file without the key, or without an integer for it, passes the
        // question on to the next.
        for (const auto& [file, profile] : files_)
        {
            if (const auto found = findInteger(profile, "GlobalSets", key))
            {
                // The result keeps a view of key, not a copy, so callers must pass text that
                // outlives it, such as a literal.
                return LoaderSettingSeen{key, found->read.value, file, found->entry->line};
            }
        }
        return std::nullopt;
    }

  private:
    void add(const FolderEntry* file)
    {
        // A loader's settings are a few lines; a larger file is read only that far.
        constexpr std::size_t largest = 1 << 16;
        // Null when the snapshot has no such name; a folder that bears the name is passed over
        // too.
        if (file == nullptr || !file->file)
        {
            return;
        }
        // A file that cannot be read counts as an empty one: it gives no value and the next file
        // is asked.
        files_.emplace_back(file, parseProfile(snapshot_.bytes(*file, largest).value_or("")));
    }

    const FolderSnapshot& snapshot_;
    std::vector<std::pair<const FolderEntry*, ProfileFile>> files_;
};

} // namespace

// Legacy must stay first and Enhanced second, since the survey takes them by index when it reads
// the host's version. The ids are matched against LoaderTraits::editions, and the loader names
// must be lower case, as editionRuns compares them with keys exactly.
const std::array<Edition, 2>& editions()
{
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
                           const FolderEntry* exe = snapshot.find(edition.executable);
                           // A folder named like the executable does not count.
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
            // The editions share names such as version.dll, and the survey looks at one loader per
            // name returned, so a repeated name would list the same DLL twice. Enhanced adds only
            // xinput1_4.dll to Legacy's six.
            if (std::find(names.begin(), names.end(), name) == names.end())
            {
                names.push_back(name);
            }
        }
    }
    return names;
}

const std::vector<LoaderTraits>& loaderKinds()
{
    // The order matters, because the marks overlap: "Ultimate ASI Loader" also contains "ASI
    // loader", and so does a description that has ENHANCED too. With zipLegacy's row any earlier,
    // it would claim both.
    static const std::vector<LoaderTraits> all = {
        // Ultimate ASI Loader loads plug-ins into Enhanced from its release 9.7.2 on.
        {LoaderKind::ultimate,
         {"Ultimate ASI Loader"},
         "IsUltimateASILoader",
         {"", "scripts", "plugins", "update"},
         true,
         false,
         true,
         {"legacy", "enhanced"},
         std::array<std::uint16_t, 4>{9, 7, 2, 0}},
        {LoaderKind::zipEnhanced,
         {"ASI loader", "ENHANCED"},
         "",
         {""},
         false,
         true,
         false,
         {"enhanced"},
         std::nullopt},
        {LoaderKind::zipLegacy,
         {"ASI loader"},
         "",
         {"", "asi"},
         false,
         true,
         false,
         {"legacy"},
         std::nullopt},
        {LoaderKind::unknown,
         {},
         "",
         {""},
         false,
         true,
         false,
         {"legacy", "enhanced"},
         std::nullopt},
    };
    return all;
}

const LoaderTraits& traitsOf(LoaderKind kind)
{
    const auto& all = loaderKinds();
    // The result is used without a check for the end, so each LoaderKind needs its row in
    // loaderKinds().
    return *std::find_if(all.begin(), all.end(),
                         [&](const LoaderTraits& traits) { return traits.kind == kind; });
}

Loader identifyLoader(const FolderEntry& file, const FolderSnapshot& snapshot)
{
    // A file without readable program headers stays unknown, with no image; later steps must check
    // image before they use it.
    Loader loader{&file, LoaderKind::unknown, snapshot.peFile(file)};
    if (!loader.image)
    {
        return loader;
    }
    const std::vector<std::string>& exports = loader.image->exports;
    const std::string description =
        loader.image->version ? loader.image->version->description : std::string();
    for (const LoaderTraits& traits : loaderKinds())
    {
        // All the marks must be there. The check for an empty list is needed because all_of is
        // true of one, which would make the last row fit any description.
        const bool described =
            !traits.described.empty() &&
            std::all_of(traits.described.begin(), traits.described.end(),
                        [&](std::string_view mark) { return contains(description, mark); });
        // The export alone is enough, so a DLL with an altered or absent description is still
        // known by it.
        const bool exported =
            !traits.exported.empty() &&
            std::find(exports.begin(), exports.end(), traits.exported) != exports.end();
        if (described || exported)
        {
            loader.kind = traits.kind;
            break;
        }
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
    for (const auto& [described, name] : own)
    {
        // The text need only occur somewhere in the description, in any letter case; the first row
        // that fits gives the name.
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
        // Without a version resource the name stands alone.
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
    const LoaderTraits& traits = traitsOf(loader.kind);
    // The key includes the folder, so only a DLL in the game folder itself can match:
    // "scripts/dinput8.dll" is not "dinput8.dll".
    const bool named = std::any_of(edition.loaderNames.begin(), edition.loaderNames.end(),
                                   [&](std::string_view name) { return loader.file->key == name; });
    const bool itsEdition = std::find(traits.editions.begin(), traits.editions.end(), edition.id) !=
                            traits.editions.end();
    const bool tooOld = edition.id == "enhanced" && traits.firstForEnhanced &&
                        loader.image->version &&
                        loader.image->version->number < *traits.firstForEnhanced;
    return named && itsEdition && !tooOld;
}

LoaderFolders foldersRead(const Loader& loader, const FolderSnapshot& snapshot)
{
    const LoaderTraits& traits = traitsOf(loader.kind);
    LoaderFolders read;
    if (!traits.globalSets)
    {
        read.folders.assign(traits.folders.begin(), traits.folders.end());
        return read;
    }
    const LoaderSettings settings(loader, snapshot);
    const auto given = [&](std::string_view key, std::uint32_t defaultValue)
    {
        const auto setting = settings.get(key);
        return setting ? setting->value : defaultValue;
    };
    // Asked before the other settings, as it overrides them: the folders stay empty and this
    // setting is the only one reported, which the survey takes as the reason that plug-ins are
    // off.
    if (given("LoadPlugins", 1) == 0)
    {
        // The value can differ from the default only when a file gives it, so get has a result
        // here.
        read.settings.push_back(*settings.get("LoadPlugins"));
        return read;
    }
    const bool recursively = given("LoadRecursively", 1) != 0;
    if (const auto scriptsOnly = settings.get("LoadFromScriptsOnly");
        scriptsOnly && scriptsOnly->value != 0)
    {
        read.settings.push_back(*scriptsOnly);
    }
    // The order of the folders is kept, since the survey takes the first as the plug-in's home and
    // ranks copies by their place in the list.
    for (std::string_view folder : traits.folders)
    {
        if (folder.empty())
        {
            // A value other than 0 takes out only the game folder. With LoadFromScriptsOnly=1 and
            // a folder scripts/a, the list is scripts, scripts/a, plugins, update, when the last
            // two have no subfolders.
            if (given("LoadFromScriptsOnly", 0) == 0)
            {
                read.folders.emplace_back();
            }
            continue;
        }
        // Added even when the snapshot has no such folder; its subfolders follow it directly, one
        // level down and no deeper.
        read.folders.emplace_back(folder);
        for (const FolderEntry* below : snapshot.in(folder))
        {
            if (below->folder && recursively)
            {
                read.folders.push_back(below->key);
            }
        }
    }
    if (!recursively)
    {
        // As with LoadPlugins, a value other than the default of 1 proves that a file gives it.
        read.settings.push_back(*settings.get("LoadRecursively"));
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
    const FolderEntry* entry = snapshot.find(key);
    // A folder that a loader would read need not exist; its key is then shown as it is.
    return entry ? entry->shown : std::string(key);
}

std::string folderList(const std::vector<std::string>& folders, const FolderSnapshot& snapshot)
{
    std::vector<std::string> names;
    for (const std::string& folder : folders)
    {
        names.push_back(folderShown(folder, snapshot));
    }
    return joinList(names);
}

} // namespace ini

#include "tools/quendril-ini/find/installsFound.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "common/asciiCase.h"
#include "common/printableText.h"
#include "common/profileReader.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/find/steamKeyValues.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/pathText.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

// The records' places, as Steam, Epic and Rockstar write them.
struct RegistryRecord
{
    std::string_view key;
    std::string_view value;
    // Its value may end in \GTAV, which is not part of the folder.
    bool endsInGtav = false;
};

constexpr RegistryRecord steamRecords[] = {
    {"HKCU\\Software\\Valve\\Steam", "SteamPath"},
    {"HKLM\\SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath"},
};

constexpr RegistryRecord rockstarRecords[] = {
    {"HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\Grand Theft Auto V", "InstallFolder"},
    {"HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\Grand Theft Auto V", "InstallFolderEpic"},
    {"HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\GTAV", "InstallFolderSteam", true},
    {"HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\GTAV Enhanced", "InstallFolder"},
    {"HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\GTAV Enhanced", "InstallFolderEpic"},
    {"HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\GTAV Enhanced", "InstallFolderXboxPc"},
    {"HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\GTA V Enhanced", "InstallFolderSteam"},
};

// Each edition's number in each store.
struct StoreIds
{
    std::string_view steamApp;
    std::string_view epicApp;
};

constexpr StoreIds legacyIds{"271590", "9d2d0eb64d5c44529cece33fe2a46482"};
constexpr StoreIds enhancedIds{"3240220", "8769e24080ea413b8ebca3f1b8c50951"};
constexpr StoreIds storeIds[] = {legacyIds, enhancedIds};

// Far larger than any record a store writes.
constexpr std::size_t largestRecord = 1 << 20;

// The longest path Windows opens, in UTF-16 units: a record longer than this names no folder.
constexpr std::size_t longestPath = 32767;

// The UTF-16 units of UTF-8 text, as Windows counts a path's length: one for each character,
// two for one past U+FFFF.
std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) == 0x80 ? 0 : byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// A folder with "." and "name\.." taken out, one separator between names and none at the end:
// what lexically_normal makes of it, in time linear in its depth, where MinGW's lexically_normal
// takes the square of it (under Wine, 16,000 folders deep took 10 s, 100,000 over 120 s).
fs::path normalFolder(const fs::path& path)
{
    std::vector<fs::path> names;
    for (const fs::path& name : path.relative_path())
    {
        if (name.empty() || name == ".")
        {
            continue;
        }
        if (name == ".." && !names.empty() && names.back() != "..")
        {
            names.pop_back();
        }
        else if (name != ".." || !path.has_root_directory())
        {
            names.push_back(name);
        }
    }
    fs::path::string_type text = fs::path(path.root_name()).make_preferred().native();
    if (path.has_root_directory())
    {
        text += fs::path::preferred_separator;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (i != 0)
        {
            text += fs::path::preferred_separator;
        }
        text += names[i].native();
    }
    return text.empty() ? fs::path(".") : fs::path(std::move(text));
}

class Finder
{
  public:
    Finder(const GameRecords& records, const GameFolderFiles& files)
        : records_(records), files_(files)
    {
    }

    InstallsFound run()
    {
        lookInSteam();
        lookInEpic();
        for (const RegistryRecord& record : rockstarRecords)
        {
            if (const auto folder = registry(record))
            {
                candidate(*folder, RecordSource::rockstar, recordName(record), record.endsInGtav);
            }
        }
        found_.unseen = records_.unseen;
        return std::move(found_);
    }

  private:
    static std::string recordName(const RegistryRecord& record)
    {
        return std::string(record.key) + " " + std::string(record.value);
    }

    // A registry value that names a folder: none when it is not there; an empty one is skipped.
    std::optional<fs::path> registry(const RegistryRecord& record)
    {
        const auto text =
            records_.registry ? records_.registry(record.key, record.value) : std::nullopt;
        if (!text)
        {
            return std::nullopt;
        }
        if (text->empty())
        {
            skip(recordName(record), tr(msg("find: why a record is skipped", "it is empty")));
            return std::nullopt;
        }
        return recordFolder(*text, recordName(record));
    }

    // A folder as a record gives it, in the system's own form (Steam writes "c:/program files
    // (x86)/steam", its libraries' subfolders are added with backslashes; "D:\Games\GTA V\" names
    // the folder GTA V); none, skipped with why, when the text can name no folder.
    std::optional<fs::path> recordFolder(std::string_view text, const std::string& record)
    {
        if (const std::size_t length = utf16Length(text); length > longestPath)
        {
            skip(record, tr(msg("find: why a record is skipped",
                                "it is damaged: {length} characters long, longer than any path "
                                "on Windows (32,767)"),
                            {{"length", std::to_string(length)}}));
            return std::nullopt;
        }
        if (common::printable(text) != text)
        {
            skip(record, tr(msg("find: why a record is skipped",
                                "it names {folder}, but no folder's name holds control "
                                "characters or bytes that are not UTF-8"),
                            {{"folder", common::printable(text)}}));
            return std::nullopt;
        }
        return normalFolder(pathOfUtf8(text).make_preferred());
    }

    // A record's text, or why it cannot be read.
    std::optional<std::string> recordText(const fs::path& file)
    {
        auto bytes = files_.read(file, 0, largestRecord + 1, true);
        if (!bytes)
        {
            skip(shownPath(file), tr(msg("find: why a record is skipped", "it cannot be read")));
            return std::nullopt;
        }
        if (bytes->size() > largestRecord)
        {
            skip(shownPath(file), tr(msg("find: why a record is skipped",
                                         "it is larger than any such record (over 1 MiB)")));
            return std::nullopt;
        }
        return bytes;
    }

    // A folder's names, listed once however many records and libraries ask (a thousand
    // libraries in one folder would otherwise list it a thousand times), with each name found
    // as spelled and by its key.
    struct Listing
    {
        std::optional<std::vector<ListedName>> names;
        std::unordered_map<fs::path::string_type, std::size_t> byName;
        std::unordered_map<std::string, std::size_t> byKey; // the first of a key, as listed
    };

    const Listing& listing(const fs::path& folder) const
    {
        auto [at, isNew] = listings_.try_emplace(folder.native());
        Listing& kept = at->second;
        if (isNew)
        {
            kept.names = files_.list(folder);
            for (std::size_t i = 0; kept.names && i < kept.names->size(); ++i)
            {
                const fs::path& name = (*kept.names)[i].path;
                kept.byName.try_emplace(name.filename().native(), i);
                kept.byKey.try_emplace(nameKey(name), i);
            }
        }
        return kept;
    }

    const std::optional<std::vector<ListedName>>& listed(const fs::path& folder) const
    {
        return listing(folder).names;
    }

    // A name as the folder parent lists it: itself, or else the same name in another letter
    // case; none when the folder cannot be listed or holds no such name.
    const ListedName* listedAs(const fs::path& parent, const fs::path& name) const
    {
        const Listing& names = listing(parent);
        if (!names.names)
        {
            return nullptr;
        }
        if (const auto exact = names.byName.find(name.native()); exact != names.byName.end())
        {
            return &(*names.names)[exact->second];
        }
        const auto other = names.byKey.find(nameKey(name));
        return other == names.byKey.end() ? nullptr : &(*names.names)[other->second];
    }

    // A folder that is there as the file system spells it, which a record need not: Steam keeps
    // its own folder in lower case. Each name as its parent lists it, where a system that finds
    // names in any letter case lists it in another (on Linux each is listed as given); from the
    // first that is not listed, the rest as given.
    fs::path spelled(const fs::path& folder) const
    {
        std::string root = utf8Path(fs::path(folder.root_name()));
        // Windows shows a drive's letter in upper case, and no folder lists it.
        if (root.size() == 2 && root[1] == ':')
        {
            root[0] = common::asciiUpper(root[0]);
        }
        fs::path::string_type text =
            pathOfUtf8(root).native() + fs::path(folder.root_directory()).native();
        bool listing = true; // while every name so far is there, the next is looked up
        bool separate = false;
        // Built as text: appending to a path takes time in its depth.
        for (const fs::path& name : folder.relative_path())
        {
            const ListedName* listed =
                listing ? listedAs(text.empty() ? fs::path(".") : fs::path(text), name) : nullptr;
            listing = listed != nullptr;
            if (separate)
            {
                text += fs::path::preferred_separator;
            }
            text += listed ? listed->path.filename().native() : name.native();
            separate = true;
        }
        return fs::path(std::move(text));
    }

    bool isFolder(const fs::path& folder) const { return listed(folder).has_value(); }

    // Whether a folder that cannot be listed is there all the same: then it is unreadable, and
    // a record naming it is not simply stale.
    static bool thereAllTheSame(const fs::path& folder)
    {
        std::error_code error;
        return fs::exists(folder, error);
    }

    // Why a record's folder names no install it could look at.
    static std::string unlisted(const fs::path& folder)
    {
        const Fields fill = {{"folder", shownPath(folder)}};
        return thereAllTheSame(folder) ? tr(msg("find: why a record is skipped",
                                                "it names {folder}, which cannot be listed"),
                                            fill)
                                       : tr(msg("find: why a record is skipped",
                                                "it names {folder}, which is not there"),
                                            fill);
    }

    void lookInSteam()
    {
        std::vector<std::pair<fs::path, std::string>> steamFolders;
        for (const RegistryRecord& record : steamRecords)
        {
            if (const auto folder = registry(record))
            {
                steamFolders.emplace_back(*folder, recordName(record));
            }
        }
        for (const fs::path& folder : records_.steamFolders)
        {
            steamFolders.emplace_back(folder, "");
        }
        std::vector<fs::path> libraries;
        std::vector<fs::path> seen;
        for (const auto& [steam, record] : steamFolders)
        {
            // On Linux ~/.steam/steam is a link to Steam's folder.
            if (std::any_of(seen.begin(), seen.end(),
                            [&](const fs::path& other) { return sameFolder(other, steam); }))
            {
                continue;
            }
            seen.push_back(steam);
            if (!isFolder(steam))
            {
                // Where no record names it, a Steam folder that is not there is no record at all.
                if (!record.empty() || thereAllTheSame(steam))
                {
                    skip(record.empty() ? shownPath(steam) : record, unlisted(steam));
                }
                continue;
            }
            // Steam's own folder is always a library, whether or not the file lists it.
            libraries.push_back(spelled(steam));
            const fs::path list = libraries.back() / "steamapps" / "libraryfolders.vdf";
            if (!isFile(list))
            {
                continue;
            }
            for (fs::path& library : librariesListed(list))
            {
                libraries.push_back(std::move(library));
            }
        }
        // Each library once, however many records name it and however they spell it: by the
        // folder it resolves to (through links), a lookup each, where comparing every library
        // with every other took the square of their number.
        std::unordered_set<std::string> librariesSeen;
        for (const fs::path& library : libraries)
        {
            std::error_code error;
            const fs::path resolved = fs::canonical(library, error);
            if (librariesSeen.insert(utf8Path(normalFolder(error ? library : resolved))).second)
            {
                lookInLibrary(library);
            }
        }
    }

    bool isFile(const fs::path& file) const
    {
        const auto& names = listed(file.parent_path());
        return names && std::any_of(names->begin(), names->end(),
                                    [&](const ListedName& name) {
                                        return name.file && sameName(utf8Path(name.path.filename()),
                                                                     utf8Path(file.filename()));
                                    });
    }

    // The libraries that libraryfolders.vdf lists, in both of its forms: since 2021
    // "libraryfolders" { "1" { "path" "E:\\SteamLibrary" ... } }, before it
    // "LibraryFolders" { "1" "E:\\SteamLibrary" }, beside keys that are no library.
    std::vector<fs::path> librariesListed(const fs::path& list)
    {
        const auto text = recordText(list);
        if (!text)
        {
            return {};
        }
        const auto read = readKeyValues(*text);
        const KeyValues* top = std::get_if<KeyValues>(&read);
        const KeyValues* folders = top ? top->block("libraryfolders") : nullptr;
        if (folders == nullptr)
        {
            skip(shownPath(list),
                 top ? tr(msg("find: why a record is skipped", "it lists no libraryfolders"))
                     : std::get<std::string>(read));
            return {};
        }
        std::vector<fs::path> libraries;
        for (const KeyValues::Entry& entry : folders->entries)
        {
            if (entry.key.empty() || !std::all_of(entry.key.begin(), entry.key.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; }))
            {
                continue;
            }
            const std::string* path = std::holds_alternative<std::string>(entry.value)
                                          ? &std::get<std::string>(entry.value)
                                          : std::get<KeyValues>(entry.value).text("path");
            const std::string where =
                tr(msg("find: a skipped record, a library that libraryfolders.vdf lists",
                       "{file} library {key}"),
                   {{"file", shownPath(list)}, {"key", entry.key}});
            if (path == nullptr || path->empty())
            {
                skip(where, tr(msg("find: why a record is skipped", "it gives no path")));
                continue;
            }
            const auto library = recordFolder(*path, where);
            if (!library)
            {
                continue;
            }
            if (isFolder(*library))
            {
                libraries.push_back(spelled(*library));
            }
            else
            {
                const Fields fill = {{"folder", common::printable(*path)}};
                skip(where, thereAllTheSame(*library)
                                ? tr(msg("find: why a Steam library is skipped",
                                         "{folder} cannot be listed"),
                                     fill)
                                : tr(msg("find: why a Steam library is skipped",
                                         "{folder} is not there (a drive that is gone?)"),
                                     fill));
            }
        }
        return libraries;
    }

    void lookInLibrary(const fs::path& library)
    {
        const fs::path apps = library / "steamapps";
        for (const StoreIds& ids : storeIds)
        {
            const fs::path manifest = apps / ("appmanifest_" + std::string(ids.steamApp) + ".acf");
            if (!isFile(manifest))
            {
                continue;
            }
            const auto text = recordText(manifest);
            if (!text)
            {
                continue;
            }
            const auto read = readKeyValues(*text);
            const KeyValues* top = std::get_if<KeyValues>(&read);
            const KeyValues* state = top ? top->block("AppState") : nullptr;
            const std::string* folder = state ? state->text("installdir") : nullptr;
            if (folder == nullptr || folder->empty())
            {
                skip(shownPath(manifest),
                     !top ? std::get<std::string>(read)
                     : state == nullptr
                         ? tr(msg("find: why a record is skipped", "it holds no AppState"))
                         : tr(msg("find: why a record is skipped", "it gives no installdir")));
                continue;
            }
            if (const auto installed = recordFolder(*folder, shownPath(manifest)))
            {
                candidate(normalFolder(apps / "common" / *installed), RecordSource::steam,
                          shownPath(manifest), false);
            }
        }
    }

    void lookInEpic()
    {
        if (!records_.epicManifests)
        {
            return;
        }
        const auto& names = listed(*records_.epicManifests);
        if (!names)
        {
            // No Epic Games Store here; but one whose manifests cannot be read is told of.
            if (thereAllTheSame(*records_.epicManifests))
            {
                skip(shownPath(*records_.epicManifests),
                     tr(msg(
                         "find: why a record is skipped",
                         "it cannot be listed, so the Epic Games Store's installs are not known")));
            }
            return;
        }
        std::vector<fs::path> manifests;
        for (const ListedName& name : *names)
        {
            if (name.file && common::asciiLowered(utf8Path(name.path.extension())) == ".item")
            {
                manifests.push_back(name.path);
            }
        }
        std::sort(manifests.begin(), manifests.end());
        for (const fs::path& manifest : manifests)
        {
            lookAtEpicManifest(manifest);
        }
    }

    void lookAtEpicManifest(const fs::path& manifest)
    {
        const auto text = recordText(manifest);
        if (!text)
        {
            return;
        }
        const nlohmann::json item = nlohmann::json::parse(*text, nullptr, false);
        if (!item.is_object())
        {
            skip(shownPath(manifest), tr(msg("find: why a record is skipped",
                                             "it is not a JSON object, as Epic writes them")));
            return;
        }
        const auto textOf = [&](const char* key)
        {
            const auto value = item.find(key);
            return value != item.end() && value->is_string() ? value->get<std::string>()
                                                             : std::string();
        };
        const std::string app = textOf("AppName");
        if (std::none_of(std::begin(storeIds), std::end(storeIds),
                         [&](const StoreIds& ids) { return ids.epicApp == app; }))
        {
            return; // another game
        }
        const auto incomplete = item.find("bIsIncompleteInstall");
        if (incomplete != item.end() && incomplete->is_boolean() && incomplete->get<bool>())
        {
            skip(shownPath(manifest),
                 tr(msg("find: why a record is skipped",
                        "the Epic Games Store has not finished installing it")));
            return;
        }
        const std::string folder = textOf("InstallLocation");
        if (folder.empty())
        {
            skip(shownPath(manifest),
                 tr(msg("find: why a record is skipped", "it gives no InstallLocation")));
            return;
        }
        if (const auto installed = recordFolder(folder, shownPath(manifest)))
        {
            candidate(*installed, RecordSource::epic, shownPath(manifest), false);
        }
    }

    // A folder a record names: an install when it holds the game.
    void candidate(fs::path folder, RecordSource source, const std::string& record,
                   bool mayEndInGtav)
    {
        if (mayEndInGtav && common::asciiLowered(utf8Path(folder.filename())) == "gtav" &&
            !holdsGame(FolderSnapshot(files_, folder, 0, 1000)))
        {
            folder = folder.parent_path();
        }
        if (!isFolder(folder))
        {
            skip(record, unlisted(folder));
            return;
        }
        folder = spelled(folder);
        const std::vector<Install> here = installsIn(folder, source, files_);
        for (const Install& install : here)
        {
            if (std::none_of(found_.installs.begin(), found_.installs.end(),
                             [&](const Install& seen) {
                                 return seen.edition == install.edition &&
                                        sameFolder(seen.folder, install.folder);
                             }))
            {
                found_.installs.push_back(install);
            }
        }
        if (here.empty())
        {
            skip(record, tr(msg("find: why a record is skipped",
                                "it names {folder}, which holds neither {executable} nor "
                                "{otherExecutable}"),
                            {{"folder", shownPath(folder)},
                             {"executable", std::string(editions()[0].executable)},
                             {"otherExecutable", std::string(editions()[1].executable)}}));
        }
    }

    // The same folder however a record spells it: in another letter case or with other
    // separators on Windows, through a link on Linux.
    static bool sameFolder(const fs::path& a, const fs::path& b)
    {
        std::error_code error;
        return fs::equivalent(a, b, error) ||
               normalFolder(a).generic_string() == normalFolder(b).generic_string();
    }

    void skip(std::string record, std::string why)
    {
        found_.skipped.push_back({std::move(record), std::move(why)});
    }

    const GameRecords& records_;
    const GameFolderFiles& files_;
    mutable std::unordered_map<fs::path::string_type, Listing> listings_;
    InstallsFound found_;
};

} // namespace

std::string_view sourceId(RecordSource source)
{
    switch (source)
    {
    case RecordSource::steam:
        return "steam";
    case RecordSource::epic:
        return "epic";
    case RecordSource::rockstar:
        return "rockstar";
    }
    return "";
}

std::string editionAndVersion(const Install& install)
{
    return std::string(install.edition->name) +
           (install.version.empty() ? "" : " " + install.version);
}

std::vector<Install> installsIn(const fs::path& folder, RecordSource source,
                                const GameFolderFiles& files)
{
    const FolderSnapshot snapshot(files, folder, 0, 1000);
    std::vector<Install> installs;
    for (const Edition& edition : editions())
    {
        const FolderEntry* exe = snapshot.find(edition.executable);
        if (exe != nullptr && exe->file)
        {
            const auto image = snapshot.peFile(*exe);
            installs.push_back(
                {folder, &edition,
                 image && image->version ? image->version->fileVersion : std::string(), source});
        }
    }
    return installs;
}

InstallsFound findInstalls(const GameRecords& records, const GameFolderFiles& files)
{
    return Finder(records, files).run();
}

std::string installsFoundHeading(std::size_t count)
{
    return count == 0
               ? tr(msg("find: no install found",
                        "Found no install of the game: no record of Steam, the Epic Games "
                        "Store or the Rockstar Games Launcher names a folder that holds "
                        "GTA5.exe or GTA5_Enhanced.exe."))
               : tr(msgPlural("find: the installs found", "Found {count} install of the game:",
                              "Found {count} installs of the game:"),
                    count);
}

std::string installLine(const Install& install, const std::string& shownFolder)
{
    const Fields fill = {{"folder", shownFolder}, {"edition", editionAndVersion(install)}};
    switch (install.source)
    {
    case RecordSource::steam:
        return tr(msg("find: an install found ({edition}: \"Legacy 1.0.3095.0\")",
                      "{folder}: {edition}, from Steam"),
                  fill);
    case RecordSource::epic:
        return tr(msg("find: an install found ({edition}: \"Legacy 1.0.3095.0\")",
                      "{folder}: {edition}, from the Epic Games Store"),
                  fill);
    case RecordSource::rockstar:
        break;
    }
    return tr(msg("find: an install found ({edition}: \"Legacy 1.0.3095.0\")",
                  "{folder}: {edition}, from the Rockstar Games Launcher"),
              fill);
}

std::string installIntroduction(const Install& install)
{
    const Fields fill = {{"edition", editionAndVersion(install)}};
    switch (install.source)
    {
    case RecordSource::steam:
        return tr(msg("doctor: an install found, before its report", "{edition}, from Steam."),
                  fill);
    case RecordSource::epic:
        return tr(msg("doctor: an install found, before its report",
                      "{edition}, from the Epic Games Store."),
                  fill);
    case RecordSource::rockstar:
        break;
    }
    return tr(msg("doctor: an install found, before its report",
                  "{edition}, from the Rockstar Games Launcher."),
              fill);
}

std::string skippedRecordsHeading()
{
    return tr(msg("find: the records skipped", "Records that name no install, skipped:"));
}

} // namespace ini

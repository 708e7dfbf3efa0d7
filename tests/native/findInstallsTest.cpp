// Where the helper finds the game: Steam's KeyValues files, and the installs that the records of
// Steam, the Epic Games Store and Rockstar name, with the stale and broken ones skipped and why.
#include <gtest/gtest.h>

#include <map>

#include "common/asciiCase.h"

#include "tests/common/commandRun.h"
#include "tools/quendril-ini/find/installsFound.h"
#include "tools/quendril-ini/find/steamKeyValues.h"
#include "tools/quendril-ini/platform/doctorOnDisk.h"

namespace fs = std::filesystem;

namespace
{

// A key path through blocks to a value: "libraryfolders/1/path".
std::string lookUp(const ini::KeyValues& keys, const std::string& path)
{
    const ini::KeyValues* block = &keys;
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    {
        block = block->block(path.substr(start, slash - start));
        if (block == nullptr)
        {
            return "(no block)";
        }
    }
    const std::string* text = block->text(path.substr(start));
    return text ? *text : "(no value)";
}

TEST(SteamKeyValues, ReadsWhatSteamWritesAndRefusesTheRest)
{
    struct Case
    {
        const char* text;
        const char* path;
        const char* value; // or the refusal
    };
    const std::string deep = std::string(40, '{');
    const Case cases[] = {
        // Since 2021, backslashes doubled; keys in any case.
        {"\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files "
         "(x86)\\\\Steam\"\n"
         "\t\t\"apps\" { \"271590\" \"96011390426\" }\n\t}\n}\n",
         "LibraryFolders/0/path", "C:\\Program Files (x86)\\Steam"},
        // Before, flat.
        {"\"LibraryFolders\"\r\n{\r\n\t\"TimeNextStatsReport\"\t\t\"1600000000\"\r\n\t\"1\"\t\t"
         "\"D:\\\\SteamLibrary\"\r\n}\r\n",
         "libraryfolders/1", "D:\\SteamLibrary"},
        {"\"AppState\" { \"appid\" \"3240220\" \"installdir\" \"Grand Theft Auto V Enhanced\" }",
         "AppState/installdir", "Grand Theft Auto V Enhanced"},
        // Comments, bare words, a condition after a value, an escaped quote.
        {"// written by Steam\nAppState {\n installdir GTAV [$WIN32]\n name \"say \\\"hi\\\"\"\n}",
         "AppState/name", "say \"hi\""},
        // Saved by an editor, with a byte-order mark.
        {"\xEF\xBB\xBF\"AppState\" { \"installdir\" \"GTAV\" }", "AppState/installdir", "GTAV"},
        // Edited by hand, with single backslashes: \t and \n begin a folder's name.
        {"\"LibraryFolders\" { \"1\" \"E:\\Games\\test\\\\new\\x\" }", "libraryfolders/1",
         "E:\\Games\\test\\new\\x"},
        {"\"AppState\"\n{\n\"installdir\" \"Grand Theft Auto V\n}\n", "", "line 3: a quote"},
        {"\"a\" \"b\"\n}\n", "", "line 2: a } without its {"},
        {"\"AppState\"\n{\n\"appid\" \"1\"\n", "", "line 2: a { that is never closed"},
        {"\"AppState\" { \"installdir\" }", "", "line 1: a key without a value"},
        {"{ \"a\" \"b\" }", "", "line 1: a { where a key was expected"},
        {"", "AppState/installdir", "(no block)"},
    };
    for (const Case& c : cases)
    {
        const auto read = ini::readKeyValues(c.text);
        const std::string found = std::holds_alternative<ini::KeyValues>(read)
                                      ? lookUp(std::get<ini::KeyValues>(read), c.path)
                                      : std::get<std::string>(read);
        EXPECT_TRUE(found.starts_with(c.value)) << c.text << "\ngave: " << found;
    }
    // Nested for ever, it is refused, not followed down the stack.
    std::string nested;
    for (int i = 0; i < 100000; ++i)
    {
        nested += "\"k\" { ";
    }
    const auto read = ini::readKeyValues(nested);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), "line 1: blocks nested too deep");
}

// A computer's records: registry values by "KEY VALUE", and folders made below root.
struct Machine
{
    fs::path root;
    std::map<std::string, std::string> registry;

    fs::path game(const std::string& folder, const std::string& executable)
    {
        const fs::path path = root / folder;
        fs::create_directories(path);
        writeFile(path / executable, "MZ");
        return path;
    }

    ini::GameRecords records() const
    {
        ini::GameRecords records;
        records.registry = [this](std::string_view key,
                                  std::string_view value) -> std::optional<std::string>
        {
            const auto found = registry.find(std::string(key) + " " + std::string(value));
            return found == registry.end() ? std::nullopt : std::optional(found->second);
        };
        records.epicManifests = root / "Epic" / "Manifests";
        return records;
    }
};

Machine freshMachine(const std::string& name)
{
    const fs::path root = fs::path(QUENDRIL_TEST_CASES) / "FindInstalls" / name;
    fs::remove_all(root);
    fs::create_directories(root);
    return {root, {}};
}

std::vector<std::string> listed(const ini::InstallsFound& found, const fs::path& root)
{
    std::vector<std::string> lines;
    for (const ini::Install& install : found.installs)
    {
        lines.push_back(install.folder.lexically_relative(root).string() + " " +
                        std::string(install.edition->id) + " " +
                        std::string(ini::sourceId(install.source)));
    }
    for (const ini::SkippedRecord& skipped : found.skipped)
    {
        std::string record = skipped.record;
        if (record.starts_with(root.string()))
        {
            record = record.substr(root.string().size() + 1);
        }
        std::string why = skipped.why;
        for (std::size_t at; (at = why.find(root.string())) != std::string::npos;)
        {
            why.replace(at, root.string().size(), "ROOT");
        }
        lines.push_back("skipped " + record + ": " + why);
    }
    return lines;
}

constexpr const char* rockstar = "HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\";

// Both editions in two Steam libraries, the same Legacy folder named again by Epic and by
// Rockstar's key for Steam (with its \GTAV), and every kind of stale or broken record.
TEST(FindInstalls, EachInstallOnceAndEveryOtherRecordSkippedWithWhy)
{
    Machine machine = freshMachine("AllSources");
    const fs::path& root = machine.root;
    const fs::path steam = root / "Steam";
    const fs::path legacy = machine.game("Steam/steamapps/common/Grand Theft Auto V", "GTA5.exe");
    const fs::path enhanced =
        machine.game("Library/steamapps/common/Grand Theft Auto V Enhanced", "gta5_enhanced.EXE");
    machine.registry["HKCU\\Software\\Valve\\Steam SteamPath"] = steam.generic_string();
    // The same Steam folder in the other record.
    machine.registry["HKLM\\SOFTWARE\\WOW6432Node\\Valve\\Steam InstallPath"] =
        steam.string() + "/";
    writeFile(steam / "steamapps" / "libraryfolders.vdf",
              "\"libraryfolders\"\n{\n\"0\" { \"path\" \"" + steam.string() +
                  "\" }\n\"1\" { \"path\" \"" + (root / "Library").string() +
                  "\" }\n\"2\" { \"path\" \"" + (root / "Gone").string() +
                  "\" }\n\"3\" { \"label\" \"\" }\n}\n");
    writeFile(steam / "steamapps" / "appmanifest_271590.acf",
              "\"AppState\"\n{\n\"appid\" \"271590\"\n\"installdir\" \"Grand Theft Auto V\"\n}\n");
    // Enhanced was uninstalled from the first library, but its manifest was left broken.
    writeFile(steam / "steamapps" / "appmanifest_3240220.acf", "\"AppState\"\n{\n\"appid\"");
    writeFile(root / "Library" / "steamapps" / "appmanifest_3240220.acf",
              "\"AppState\" { \"installdir\" \"Grand Theft Auto V Enhanced\" }");

    const fs::path epic = root / "Epic" / "Manifests";
    writeFile(epic / "1.item", R"({"AppName": "9d2d0eb64d5c44529cece33fe2a46482",
        "DisplayName": "Grand Theft Auto V", "InstallLocation": ")" +
                                   legacy.string() + R"(", "bIsIncompleteInstall": false})");
    writeFile(epic / "2.item", R"({"AppName": "8769e24080ea413b8ebca3f1b8c50951",
        "InstallLocation": ")" + (root / "Half").string() +
                                   R"(", "bIsIncompleteInstall": true})");
    writeFile(epic / "3.item", R"({"AppName": "9d2d0eb64d5c44529cece33fe2a46482")");
    writeFile(epic / "4.item", R"({"AppName": "8769e24080ea413b8ebca3f1b8c50951"})");
    writeFile(epic / "5.item", R"({"AppName": "Fortnite", "InstallLocation": "C:\\Fortnite"})");
    writeFile(epic / "notes.txt", "not a manifest");

    machine.registry[std::string(rockstar) + "GTAV InstallFolderSteam"] =
        (legacy / "GTAV").string();
    machine.registry[std::string(rockstar) + "GTAV Enhanced InstallFolder"] =
        (root / "Moved").string();
    fs::create_directories(root / "Empty");
    machine.registry[std::string(rockstar) + "Grand Theft Auto V InstallFolder"] =
        (root / "Empty").string();
    machine.registry[std::string(rockstar) + "Grand Theft Auto V InstallFolderEpic"] = "";

    const ini::InstallsFound found = ini::findInstalls(machine.records(), ini::diskFiles());
    const std::vector<std::string> expected = {
        "Steam/steamapps/common/Grand Theft Auto V legacy steam",
        "Library/steamapps/common/Grand Theft Auto V Enhanced enhanced steam",
        "skipped Steam/steamapps/libraryfolders.vdf library 2: ROOT/Gone is not there (a drive "
        "that is gone?)",
        "skipped Steam/steamapps/libraryfolders.vdf library 3: it gives no path",
        "skipped Steam/steamapps/appmanifest_3240220.acf: line 3: a key without a value",
        "skipped Epic/Manifests/2.item: the Epic Games Store has not finished installing it",
        "skipped Epic/Manifests/3.item: it is not a JSON object, as Epic writes them",
        "skipped Epic/Manifests/4.item: it gives no InstallLocation",
        "skipped HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\Grand Theft Auto V InstallFolder: it "
        "names ROOT/Empty, which holds neither GTA5.exe nor GTA5_Enhanced.exe",
        "skipped HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\Grand Theft Auto V "
        "InstallFolderEpic: it is empty",
        "skipped HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\GTAV Enhanced InstallFolder: it "
        "names ROOT/Moved, which is not there",
    };
    EXPECT_EQ(listed(found, root), expected);
}

// The flat libraryfolders.vdf of Steam before 2021, and a Steam folder that a record names but
// that is gone; with no record at all, nothing is found and nothing skipped.
TEST(FindInstalls, OldLibraryListsAndStaleSteamFolders)
{
    Machine machine = freshMachine("OldSteam");
    const fs::path& root = machine.root;
    machine.game("Games/steamapps/common/Grand Theft Auto V", "GTA5.exe");
    writeFile(root / "Steam" / "steamapps" / "libraryfolders.vdf",
              "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\"1600000000\"\n"
              "\t\"ContentStatsID\"\t\"-1\"\n\t\"1\"\t\"" +
                  (root / "Games").string() + "\"\n}\n");
    writeFile(root / "Games" / "steamapps" / "appmanifest_271590.acf",
              "\"AppState\" { \"installdir\" \"Grand Theft Auto V\" }");
    machine.registry["HKCU\\Software\\Valve\\Steam SteamPath"] = (root / "Steam").string();
    machine.registry["HKLM\\SOFTWARE\\WOW6432Node\\Valve\\Steam InstallPath"] =
        (root / "Old Steam").string();
    EXPECT_EQ(listed(ini::findInstalls(machine.records(), ini::diskFiles()), root),
              (std::vector<std::string>{
                  "Games/steamapps/common/Grand Theft Auto V legacy steam",
                  "skipped HKLM\\SOFTWARE\\WOW6432Node\\Valve\\Steam InstallPath: it names "
                  "ROOT/Old Steam, which is not there"}));

    const ini::InstallsFound none = ini::findInstalls({}, ini::diskFiles());
    EXPECT_TRUE(none.installs.empty());
    EXPECT_TRUE(none.skipped.empty());
}

// The file system, counting how often each folder is listed.
class CountedListings : public ini::GameFolderFiles
{
  public:
    std::optional<std::vector<ini::ListedName>> list(const fs::path& folder) const override
    {
        ++times[folder.lexically_normal().string()];
        return ini::diskFiles().list(folder);
    }
    std::optional<std::string> read(const fs::path& file, std::uint64_t offset, std::size_t size,
                                    bool sequential) const override
    {
        return ini::diskFiles().read(file, offset, size, sequential);
    }
    mutable std::map<std::string, int> times;
};

// Many libraries in one folder, one of them named again through a link: each library is looked
// in once and each folder listed once, where spelling each library's name listed their parent
// again each time (2,000 libraries took 51 s, now 0.24 s).
TEST(FindInstalls, ManyLibrariesInOneFolderEachLookedInOnce)
{
    Machine machine = freshMachine("ManyLibraries");
    const fs::path& root = machine.root;
    std::string libraries;
    for (int i = 0; i < 40; ++i)
    {
        const fs::path library = root / "Libraries" / ("Library " + std::to_string(i));
        fs::create_directories(library / "steamapps");
        libraries += "\t\"" + std::to_string(i) + "\" { \"path\" \"" + library.string() + "\" }\n";
    }
    const fs::path game =
        machine.game("Libraries/Library 7/steamapps/common/Grand Theft Auto V", "GTA5.exe");
    // A manifest that cannot be read, so that a library looked in twice would skip it twice.
    writeFile(root / "Libraries/Library 7/steamapps/appmanifest_271590.acf",
              "\"AppState\" { \"installdir\" \"Grand Theft Auto V\" }");
    writeFile(root / "Libraries/Library 7/steamapps/appmanifest_3240220.acf", "{");
    fs::create_directory_symlink(root / "Libraries" / "Library 7", root / "Linked library");
    libraries += "\t\"40\" { \"path\" \"" + (root / "Linked library").string() + "\" }\n";
    writeFile(root / "Steam" / "steamapps" / "libraryfolders.vdf",
              "\"libraryfolders\"\n{\n" + libraries + "}\n");
    machine.registry["HKCU\\Software\\Valve\\Steam SteamPath"] = (root / "Steam").string();

    const CountedListings files;
    const std::vector<std::string> lines =
        listed(ini::findInstalls(machine.records(), files), root);
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "Libraries/Library 7/steamapps/common/Grand Theft Auto V legacy steam");
    EXPECT_TRUE(lines[1].starts_with("skipped Libraries/Library 7/steamapps/appmanifest_3240220"))
        << lines[1];
    // The folder of the libraries once; a game folder twice: seen to be there, then read.
    EXPECT_EQ(files.times.at((root / "Libraries").string()), 1);
    for (const auto& [folder, times] : files.times)
    {
        EXPECT_LE(times, folder == game.string() ? 2 : 1) << folder;
    }
    EXPECT_TRUE(fs::exists(game));
}

// Records whose text no folder could have are refused with why, however long; a deep one within
// Windows' limit is followed to its folder. Sized so that normalising it in time with the square
// of its depth, as MinGW's lexically_normal does, would take minutes.
TEST(FindInstalls, RecordsThatCanNameNoFolder)
{
    Machine machine = freshMachine("OddRecords");
    const fs::path& root = machine.root;
    machine.game("Deep", "GTA5.exe");
    std::string deep = (root / "Deep").string();
    while (deep.size() < 32000)
    {
        deep += "/x/..";
    }
    // Of ASCII only, so that its length in bytes is its length in UTF-16, wherever the test runs.
    std::string tooDeep;
    for (int level = 0; level < 100000; ++level)
    {
        tooDeep += "/x";
    }
    const std::string record =
        "skipped HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\Grand Theft Auto "
        "V InstallFolder: ";
    const std::string noName =
        ", but no folder's name holds control characters or bytes that are not UTF-8";
    const struct
    {
        std::string text;
        std::string found;
    } cases[] = {
        {deep, "Deep legacy rockstar"},
        {tooDeep, record + "it is damaged: " + std::to_string(tooDeep.size()) +
                      " characters long, longer than any path on Windows (32,767)"},
        {(root / "Grand\tTheft").string(), record + "it names ROOT/Grand\\x09Theft" + noName},
        {(root / "Gr\xE4nd").string(), record + "it names ROOT/Gr\\xE4nd" + noName},
    };
    for (const auto& c : cases)
    {
        machine.registry[std::string(rockstar) + "Grand Theft Auto V InstallFolder"] = c.text;
        EXPECT_EQ(listed(ini::findInstalls(machine.records(), ini::diskFiles()), root),
                  std::vector<std::string>{c.found})
            << c.text.substr(0, 200);
    }
}

// Files as Windows finds them: a name in any letter case, listed as it was made.
class CaseFoldingFiles : public ini::GameFolderFiles
{
  public:
    void add(const fs::path& file, const std::string& bytes)
    {
        fs::path folder = file.root_path();
        for (const fs::path& name : file.relative_path())
        {
            folders_[key(folder)].emplace(
                key(name), ini::ListedName{folder / name, name != file.filename(),
                                           name == file.filename(), 0, std::nullopt});
            folder /= name;
        }
        bytes_[key(file)] = bytes;
    }

    std::optional<std::vector<ini::ListedName>> list(const fs::path& folder) const override
    {
        const auto found = folders_.find(key(folder));
        if (found == folders_.end())
        {
            return std::nullopt;
        }
        std::vector<ini::ListedName> names;
        for (const auto& [lowered, name] : found->second)
        {
            names.push_back(name);
        }
        return names;
    }

    std::optional<std::string> read(const fs::path& file, std::uint64_t offset, std::size_t size,
                                    bool) const override
    {
        const auto found = bytes_.find(key(file));
        if (found == bytes_.end())
        {
            return std::nullopt;
        }
        return found->second.substr(std::min<std::size_t>(offset, found->second.size()), size);
    }

  private:
    static std::string key(const fs::path& path)
    {
        return common::asciiLowered(path.generic_string());
    }

    std::map<std::string, std::map<std::string, ini::ListedName>> folders_;
    std::map<std::string, std::string> bytes_;
};

// Steam records its own folder in lower case, a manifest may name the game's folder in another,
// Rockstar's key in a third: the install is shown as the file system spells it, once.
TEST(FindInstalls, FoldersAsTheFileSystemSpellsThem)
{
    const fs::path steam = "/Drive/Program Files (x86)/Steam";
    const fs::path game = steam / "steamapps/common/Grand Theft Auto V";
    CaseFoldingFiles files;
    files.add(game / "GTA5.exe", "MZ");
    files.add(steam / "steamapps/appmanifest_271590.acf",
              "\"AppState\" { \"installdir\" \"grand theft auto V\" }");
    std::map<std::string, std::string> registry = {
        {"HKCU\\Software\\Valve\\Steam SteamPath", common::asciiLowered(steam.string())},
        {std::string(rockstar) + "GTAV InstallFolderSteam",
         "/DRIVE/PROGRAM FILES (X86)/STEAM/STEAMAPPS/COMMON/GRAND THEFT AUTO V/GTAV"},
    };
    ini::GameRecords records;
    records.registry = [&](std::string_view key,
                           std::string_view value) -> std::optional<std::string>
    {
        const auto found = registry.find(std::string(key) + " " + std::string(value));
        return found == registry.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(
        listed(ini::findInstalls(records, files), "/"),
        std::vector<std::string>{"Drive/Program Files (x86)/Steam/steamapps/common/Grand Theft "
                                 "Auto V legacy steam"});
}

} // namespace

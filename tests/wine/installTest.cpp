// quendril-ini find, install and uninstall under Wine, with the game's records made in the prefix
// (registry values with reg add, Epic's manifests in its C:\ProgramData) and undone after each
// test; and the Linux build, which finds Steam's folders in the home folder.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "common/asciiCase.h"
#include "common/sha256.h"
#include "tests/common/doctorFolders.h"
#include "tests/wine/wineRun.h"

namespace fs = std::filesystem;

namespace
{

// A function: windowsBuild is another file's, made in an order of its own.
fs::path helperExe()
{
    return windowsBuild / "quendril-ini.exe";
}
const std::string rockstar = "HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\";

// The records of the game in the prefix, as the stores write them; all of them undone when the
// test ends, however it ends, so that no other test finds them.
class PrefixRecords
{
  public:
    explicit PrefixRecords(fs::path work) : work_(std::move(work)) { undo(); }
    ~PrefixRecords() { undo(); }
    PrefixRecords(const PrefixRecords&) = delete;
    PrefixRecords& operator=(const PrefixRecords&) = delete;

    void value(const std::string& key, const std::string& name, const std::string& data)
    {
        const CommandResult added =
            runWine("reg", {"add", key, "/v", name, "/t", "REG_SZ", "/d", data, "/f"}, work_);
        EXPECT_EQ(added.status, 0) << key << " " << name << ": " << added.out << added.err;
    }

    static fs::path epicManifests()
    {
        return prefix() / "drive_c" / "ProgramData" / "Epic" / "EpicGamesLauncher" / "Data" /
               "Manifests";
    }

    void undo()
    {
        for (const char* key : {"HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games",
                                "HKLM\\SOFTWARE\\WOW6432Node\\Valve", "HKCU\\Software\\Valve"})
        {
            runWine("reg", {"delete", key, "/f"}, work_);
        }
        fs::remove_all(prefix() / "drive_c" / "ProgramData" / "Epic");
    }

  private:
    static fs::path prefix() { return fs::path(std::getenv("WINEPREFIX")); }

    fs::path work_;
};

// A game folder with these stand-ins (stand-ins/KIND).
GameFolder gameAt(const fs::path& folder, std::initializer_list<const char*> kinds)
{
    GameFolder game{folder};
    fs::create_directories(folder);
    for (const char* kind : kinds)
    {
        game.standIn(kind);
    }
    return game;
}

// A test's own folder, a folder in it for the programs' output, and the prefix's records of the
// game, none at the start and none left at the end.
class WithRecords : public testing::Test
{
  protected:
    static fs::path workIn(const fs::path& folder)
    {
        fs::create_directories(folder / "work");
        return folder / "work";
    }

    const fs::path folder = wineCaseFolder(currentTestName());
    const fs::path work = workIn(folder);
    PrefixRecords records{work};
};

class Find : public WithRecords
{
};

class Install : public WithRecords
{
};

std::string appManifest(const std::string& app, const std::string& folder)
{
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + app + "\"\n\t\"installdir\"\t\t\"" + folder +
           "\"\n}\n";
}

// Steam doubles its backslashes.
std::string steamQuoted(std::string path)
{
    for (std::size_t at = 0; (at = path.find('\\', at)) != std::string::npos; at += 2)
    {
        path.insert(at, "\\");
    }
    return path;
}

// Every install that a player's records may name: both editions from Steam in two libraries
// (today's libraryfolders.vdf) and from a second Steam folder (the flat one of before 2021), from
// Epic, and from Rockstar's keys; the same folder named by several records counts once; stale and
// broken records are skipped, each with why.
TEST_F(Find, ListsEachInstallOnceFromEveryRecord)
{
    const auto win = [](const fs::path& path) { return windowsPath(path); };

    const fs::path steam = folder / "Steam";
    const fs::path legacy = gameAt(steam / "steamapps/common/Grand Theft Auto V", {"legacy"}).path;
    const fs::path enhanced =
        gameAt(folder / "Library/steamapps/common/Grand Theft Auto V Enhanced", {"enhanced"}).path;
    writeFile(steam / "steamapps/libraryfolders.vdf",
              "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steamQuoted(win(steam)) +
                  "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"271590\"\t\t\"96011390426\"\n\t\t}\n\t}\n"
                  "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                  steamQuoted(win(folder / "Library")) +
                  "\"\n\t}\n\t\"2\"\n\t{\n\t\t\"path\"\t\t\"Q:\\\\SteamLibrary\"\n\t}\n}\n");
    writeFile(steam / "steamapps/appmanifest_271590.acf",
              appManifest("271590", "Grand Theft Auto V"));
    writeFile(folder / "Library/steamapps/appmanifest_3240220.acf",
              appManifest("3240220", "Grand Theft Auto V Enhanced"));
    // Steam writes its own folder with forward slashes, in lower case.
    std::string steamPath = win(steam);
    std::replace(steamPath.begin(), steamPath.end(), '\\', '/');
    records.value("HKCU\\Software\\Valve\\Steam", "SteamPath", common::asciiLowered(steamPath));

    const fs::path oldSteam = folder / "Old Steam";
    const fs::path oldLegacy =
        gameAt(folder / "Old Library/steamapps/common/GTA V", {"legacy"}).path;
    writeFile(oldSteam / "steamapps/libraryfolders.vdf",
              "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1600000000\"\n"
              "\t\"ContentStatsID\"\t\t\"-4711\"\n\t\"1\"\t\t\"" +
                  steamQuoted(win(folder / "Old Library")) + "\"\n}\n");
    writeFile(folder / "Old Library/steamapps/appmanifest_271590.acf",
              appManifest("271590", "GTA V"));
    writeFile(folder / "Old Library/steamapps/appmanifest_3240220.acf", "\"AppState\"\n{\n");
    records.value("HKLM\\SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath", win(oldSteam));

    const fs::path epicGame = gameAt(folder / "Epic Games/GTAVEnhanced", {"enhanced"}).path;
    const fs::path epic = PrefixRecords::epicManifests();
    writeFile(epic / "A1.item",
              R"({"AppName": "8769e24080ea413b8ebca3f1b8c50951", "DisplayName": "Grand Theft )"
              R"(Auto V Enhanced", "InstallLocation": ")" +
                  steamQuoted(win(epicGame)) + R"(", "bIsIncompleteInstall": false})");
    writeFile(epic / "B2.item",
              R"({"AppName": "9d2d0eb64d5c44529cece33fe2a46482", )"
              R"("InstallLocation": "C:\\Epic\\GTAV", "bIsIncompleteInstall": true})");
    writeFile(epic / "C3.item", "{\"AppName\": ");

    const fs::path rockstarGame =
        gameAt(folder / "Rockstar Games/GTAV Enhanced", {"enhanced"}).path;
    records.value(rockstar + "GTAV", "InstallFolderSteam", win(legacy) + "\\GTAV");
    records.value(rockstar + "GTAV Enhanced", "InstallFolder", win(rockstarGame));
    records.value(rockstar + "GTAV Enhanced", "InstallFolderEpic", win(epicGame));
    records.value(rockstar + "Grand Theft Auto V", "InstallFolder", win(folder / "Moved"));

    const CommandResult found = runWine(helperExe(), {"find", "--json"}, work);
    EXPECT_EQ(found.status, 0) << found.err;
    const nlohmann::json json = nlohmann::json::parse(found.out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << found.out;
    const auto install =
        [](const std::string& at, const char* edition, const char* version, const char* source)
    {
        return nlohmann::json{
            {"folder", at}, {"edition", edition}, {"version", version}, {"source", source}};
    };
    // Shown as the file system spells it, not in the lower case of Steam's record.
    EXPECT_EQ(json["installs"],
              (nlohmann::json{
                  install(win(legacy), "legacy", "1.0.3095.0", "steam"),
                  install(win(enhanced), "enhanced", "1.0.889.22", "steam"),
                  install(win(oldLegacy), "legacy", "1.0.3095.0", "steam"),
                  install(win(epicGame), "enhanced", "1.0.889.22", "epic"),
                  install(win(rockstarGame), "enhanced", "1.0.889.22", "rockstar"),
              }))
        << found.out;
    std::map<std::string, std::string> skipped;
    for (const nlohmann::json& record : json["skipped"])
    {
        skipped[record["record"]] = record["why"];
    }
    const std::string epicShown = "C:\\ProgramData\\Epic\\EpicGamesLauncher\\Data\\Manifests\\";
    EXPECT_EQ(skipped,
              (std::map<std::string, std::string>{
                  {win(steam) + "\\steamapps\\libraryfolders.vdf library 2",
                   "Q:\\SteamLibrary is not there (a drive that is gone?)"},
                  {win(folder / "Old Library") + "\\steamapps\\appmanifest_3240220.acf",
                   "line 2: a { that is never closed"},
                  {epicShown + "B2.item", "the Epic Games Store has not finished installing it"},
                  {epicShown + "C3.item", "it is not a JSON object, as Epic writes them"},
                  {rockstar + "Grand Theft Auto V InstallFolder",
                   "it names " + win(folder / "Moved") + ", which is not there"},
              }))
        << found.out;

    // In text, each install with its edition and where it was found.
    const CommandResult text = runWine(helperExe(), {"find"}, work);
    EXPECT_NE(text.out.find(win(epicGame) + ": Enhanced 1.0.889.22, from the Epic Games Store"),
              std::string::npos)
        << text.out;

    // On Linux, Steam's folder in the home folder, with Linux paths in its files.
    const fs::path home = folder / "home";
    const fs::path linuxSteam = home / ".local/share/Steam";
    writeFile(linuxSteam / "steamapps/libraryfolders.vdf",
              "\"libraryfolders\" { \"0\" { \"path\" \"" + linuxSteam.string() +
                  "\" } \"1\" { \"path\" \"" + (folder / "Library").string() + "\" } }");
    const CommandResult linux =
        runCommand({QUENDRIL_INI_TOOL, "find", "--json"}, work, folder / "linux",
                   {{"HOME", home.string()}, {"XDG_DATA_HOME", ""}});
    EXPECT_EQ(linux.status, 0) << linux.err;
    const nlohmann::json linuxJson = nlohmann::json::parse(linux.out, nullptr, false);
    EXPECT_EQ(linuxJson.value("installs", nlohmann::json()),
              (nlohmann::json{install(enhanced.string(), "enhanced", "1.0.889.22", "steam")}))
        << linux.out;

    // Without any record, nothing is found.
    records.undo();
    const CommandResult none = runWine(helperExe(), {"find"}, work);
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.out.starts_with("Found no install of the game")) << none.out;
}

// Every file below a folder with its bytes' checksum: what a player would see changed.
std::map<std::string, std::string> contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        common::Sha256 hash;
        hash.add(entry.is_regular_file() ? readFile(entry.path()) : "(folder)");
        files[entry.path().lexically_relative(folder).generic_string()] = hash.hexDigest();
    }
    return files;
}

// The unzipped release, as package.sh makes it: the files, and their checksums from sha256sum.
fs::path unzippedRelease(const fs::path& folder)
{
    const fs::path release = folder / "Downloads" / "Quendril-" QUENDRIL_VERSION "-win64";
    fs::create_directories(release);
    fs::copy_file(windowsBuild / "Quendril.asi", release / "Quendril.asi");
    fs::copy_file(helperExe(), release / "quendril-ini.exe");
    for (const char* text : {"Quendril.ini", "README.txt"})
    {
        fs::copy_file(fs::path(QUENDRIL_RELEASE_TEXTS) / text, release / text);
    }
    const CommandResult sums =
        runCommand({"sh", "-c", "sha256sum Quendril.asi Quendril.ini README.txt quendril-ini.exe"},
                   release, folder / "sums");
    EXPECT_EQ(sums.status, 0) << sums.err;
    writeFile(release / "SHA256SUMS.txt", sums.out);
    return release;
}

// A Legacy game folder with the script host and the zip's loader, as a player has it before
// installing Quendril.
GameFolder readyForQuendril(const fs::path& folder)
{
    return gameAt(folder, {"legacy", "host", "legacy-loader"});
}

// The release's own folder, where a double-click starts it, and one Enter: Quendril is installed
// where the loader reads it and the doctor finds nothing in the way; uninstall then leaves the
// folder as it was. The Linux build does the same from a release of its own.
TEST_F(Install, DoubleClickedInTheReleaseWithOneEnter)
{
    const fs::path release = unzippedRelease(folder);
    const GameFolder game = readyForQuendril(folder / "Games" / "Grand Theft Auto V");
    records.value(rockstar + "Grand Theft Auto V", "InstallFolder", windowsPath(game.path));
    const auto before = contents(game.path);

    const CommandResult installed =
        runWine(release / "quendril-ini.exe", {}, release / "..", std::string("\r\n"));
    EXPECT_EQ(installed.status, 0) << installed.out << installed.err;
    const std::string shown = [&]
    {
        std::string text = installed.out;
        std::erase(text, '\r');
        return text;
    }();
    EXPECT_TRUE(shown.starts_with("Install Quendril " QUENDRIL_VERSION " into " +
                                  windowsPath(game.path) + " (Legacy 1.0.3095.0)? [Y/n] "))
        << shown;
    EXPECT_NE(shown.find("  Quendril.asi: written\n  Quendril.ini: written, with the defaults"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("[plugin-found]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Nothing stands in the way"), std::string::npos) << shown;
    EXPECT_EQ(readFile(game.path / "Quendril.asi"), readFile(release / "Quendril.asi"));
    EXPECT_EQ(readFile(game.path / "Quendril.ini"), readFile(release / "Quendril.ini"));
    // Nothing else is left behind.
    EXPECT_EQ(contents(game.path).size(), before.size() + 2);

    const CommandResult removed =
        runWine(release / "quendril-ini.exe", {"uninstall", "--yes"}, work);
    EXPECT_EQ(removed.status, 0) << removed.out << removed.err;
    EXPECT_NE(removed.out.find("Removed from " + windowsPath(game.path) +
                               " (Legacy 1.0.3095.0): Quendril.asi, Quendril.ini."),
              std::string::npos)
        << removed.out;
    EXPECT_EQ(contents(game.path), before);

    const fs::path linuxRelease = folder / "Linux release";
    fs::create_directories(linuxRelease);
    for (const char* file : {"Quendril.asi", "Quendril.ini", "SHA256SUMS.txt"})
    {
        fs::copy_file(release / file, linuxRelease / file);
    }
    fs::create_hard_link(QUENDRIL_INI_TOOL, linuxRelease / "quendril-ini");
    const auto linux = [&](const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command = {(linuxRelease / "quendril-ini").string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return runCommand(command, work, folder / "linux", {{"HOME", folder.string()}});
    };
    const CommandResult linuxInstalled = linux({"install", game.path.string(), "--yes"});
    EXPECT_EQ(linuxInstalled.status, 0) << linuxInstalled.out << linuxInstalled.err;
    // Under Wine or Proton the zip's loader needs its override, which the doctor tells of.
    EXPECT_NE(linuxInstalled.out.find("[wine-override]"), std::string::npos) << linuxInstalled.out;
    EXPECT_EQ(readFile(game.path / "Quendril.asi"), readFile(release / "Quendril.asi"));
    EXPECT_EQ(linux({"uninstall", game.path.string(), "--yes"}).status, 0);
    EXPECT_EQ(contents(game.path), before);
}

// A player's own Quendril.ini is kept and checked; an older Quendril.asi is replaced; another
// copy that the loader would load too is named, and kept or removed as the player answers.
// Uninstall then removes every copy the loader would load and keeps the changed settings.
TEST_F(Install, KeepsThePlayersSettingsAndAsksAboutOtherCopies)
{
    const fs::path release = unzippedRelease(folder);
    GameFolder game{folder / "Grand Theft Auto V"};
    fs::create_directories(game.path / "scripts");
    // Ultimate ASI Loader also reads scripts.
    game.standIn("legacy").standIn("host").standIn("ultimate-loader", "dinput8.dll");
    const std::string older = readFile(windowsBuild / "Quendril.asi") + std::string(512, '\0');
    game.file("Quendril.asi", older).file("Quendril.ini", "[Settings]\r\nAnimation=7\r\n");
    game.copy(windowsBuild / "Quendril.asi", "scripts/Quendril 0.9.asi");
    const std::string settings = readFile(game.path / "Quendril.ini");

    const CommandResult kept =
        runWine(release / "quendril-ini.exe", {"install", windowsPath(game.path)}, work,
                std::string("y\r\nn\r\n"));
    EXPECT_EQ(kept.status, 1) << kept.out << kept.err;
    EXPECT_NE(kept.out.find("scripts\\Quendril 0.9.asi is another copy of Quendril, which the "
                            "loader would load too"),
              std::string::npos)
        << kept.out;
    EXPECT_NE(kept.out.find("Quendril.asi: written, in place of the copy that was there"),
              std::string::npos)
        << kept.out;
    EXPECT_NE(kept.out.find("Quendril.ini: kept, as it holds your settings; checked:"),
              std::string::npos)
        << kept.out;
    EXPECT_NE(kept.out.find("Animation=7"), std::string::npos) << kept.out;
    EXPECT_NE(kept.out.find("scripts\\Quendril 0.9.asi: kept, as you answered"), std::string::npos)
        << kept.out;
    EXPECT_NE(kept.out.find("[plugin-duplicate]"), std::string::npos) << kept.out;
    EXPECT_EQ(readFile(game.path / "Quendril.asi"), readFile(release / "Quendril.asi"));
    EXPECT_EQ(readFile(game.path / "Quendril.ini"), settings);
    EXPECT_FALSE(fs::exists(game.path / "Quendril.asi.quendril-part"));

    const CommandResult removed =
        runWine(release / "quendril-ini.exe", {"uninstall", "--json", windowsPath(game.path)}, work,
                std::string("\r\n"));
    EXPECT_EQ(removed.status, 0) << removed.out << removed.err;
    EXPECT_NE(removed.err.find("Remove Quendril.asi and scripts\\Quendril 0.9.asi from " +
                               windowsPath(game.path) + " (Legacy 1.0.3095.0)? [Y/n]"),
              std::string::npos)
        << removed.err;
    const nlohmann::json json = nlohmann::json::parse(removed.out, nullptr, false);
    EXPECT_EQ(json.value("removed", nlohmann::json()),
              (nlohmann::json{"Quendril.asi", "scripts\\Quendril 0.9.asi"}))
        << removed.out;
    EXPECT_EQ(json.value("kept", nlohmann::json()), (nlohmann::json{"Quendril.ini"}));
    EXPECT_EQ(readFile(game.path / "Quendril.ini"), settings);
    EXPECT_TRUE(fs::exists(game.path / "dinput8.dll"));
    EXPECT_FALSE(fs::exists(game.path / "scripts" / "Quendril 0.9.asi"));
}

// Whatever stops it, install writes nothing, says why, and exits with 2.
TEST_F(Install, RefusesAndWritesNothing)
{
    const fs::path release = unzippedRelease(folder);
    GameFolder game = readyForQuendril(folder / "Grand Theft Auto V");
    game.plugin("Quendril.asi");
    const std::string gamePath = windowsPath(game.path);
    const fs::path exe = release / "quendril-ini.exe";

    struct Case
    {
        const char* name;
        std::function<CommandResult()> run;
        const char* says;
    };
    const Case cases[] = {
        {"no console input",
         [&] {
             return runWine(exe, {"install", gamePath}, work);
         },
         "no answer came (there is no console input), so nothing was written"},
        {"answered no",
         [&] {
             return runWine(exe, {"install", gamePath}, work, "n\r\n");
         },
         "not installed, as you answered. Nothing was changed."},
        {"no game folder",
         [&] {
             return runWine(exe, {"install", windowsPath(work), "--yes"}, work);
         },
         "not a game folder: it holds neither GTA5.exe nor GTA5_Enhanced.exe"},
        {"no install found",
         [&] {
             return runWine(exe, {"install", "--yes"}, work);
         },
         "found no install of the game here"},
        // The running game holds its plug-ins so.
        {"held by the game",
         [&]
         {
             // The holder gives up after a minute, and the whole after two.
             return runCommand({"timeout", "120", "sh", "-c",
                                "\"$0\" \"$1\" \"$2\" \"$3\" \"$4\" & holder=$!\n"
                                "while [ ! -e \"$5\" ] && kill -0 $holder; do sleep 0.05; done\n"
                                "\"$0\" \"$6\" install \"$7\" --yes; status=$?\n"
                                ": > \"$8\"; wait $holder; exit $status",
                                wineLauncher, (windowsBuild / "hold-file.exe").string(),
                                windowsPath(game.path / "Quendril.asi"), windowsPath(work / "held"),
                                windowsPath(work / "let go"), (work / "held").string(),
                                exe.string(), gamePath, (work / "let go").string()},
                               work, folder / "held");
         },
         "is in use by another program, the game most likely: close the game, then run install "
         "again. Nothing was changed."},
    };
    const auto before = contents(game.path);
    for (const Case& c : cases)
    {
        const CommandResult result = c.run();
        EXPECT_EQ(result.status, 2) << c.name << "\n" << result.out << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << c.name << "\n" << result.err;
        EXPECT_EQ(contents(game.path), before) << c.name;
    }

    // A Quendril.asi beside the helper that is not the release's own.
    writeFile(release / "Quendril.asi", readFile(release / "Quendril.asi") + "x");
    const CommandResult changed = runWine(exe, {"install", gamePath, "--yes"}, work);
    EXPECT_EQ(changed.status, 2);
    EXPECT_NE(changed.err.find(windowsPath(release / "Quendril.asi") +
                               " is not the file that SHA256SUMS.txt lists"),
              std::string::npos)
        << changed.err;
    EXPECT_EQ(contents(game.path), before);
}

// Outside a game folder, the doctor looks at every install found, one report each, and install
// asks which; with no install found, the doctor tells how to point it at the game.
TEST_F(Install, WithSeveralInstallsTheDoctorLooksAtEachAndInstallAsksWhich)
{
    const fs::path release = unzippedRelease(folder);
    const GameFolder legacy = readyForQuendril(folder / "Grand Theft Auto V");
    GameFolder enhanced{folder / "GTAV Enhanced"};
    fs::create_directories(enhanced.path);
    enhanced.enhanced();
    records.value(rockstar + "Grand Theft Auto V", "InstallFolder", windowsPath(legacy.path));
    records.value(rockstar + "GTAV Enhanced", "InstallFolder", windowsPath(enhanced.path));

    const CommandResult doctor = runWine(helperExe(), {"--json"}, work);
    EXPECT_EQ(doctor.status, 1) << doctor.err;
    const nlohmann::json json = nlohmann::json::parse(doctor.out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << doctor.out;
    ASSERT_EQ(json["installs"].size(), 2u) << doctor.out;
    EXPECT_EQ(json["installs"][0]["report"]["folder"], windowsPath(legacy.path));
    EXPECT_EQ(json["installs"][0]["report"]["findings"][4]["id"], "plugin-missing");
    EXPECT_EQ(json["installs"][1]["edition"], "enhanced");
    EXPECT_EQ(json["installs"][1]["report"]["findings"][4]["id"], "plugin-found");

    const CommandResult picked =
        runWine(release / "quendril-ini.exe", {"install"}, work, std::string("3\r\n1\r\n\r\n"));
    EXPECT_EQ(picked.status, 0) << picked.out << picked.err;
    EXPECT_NE(picked.out.find("  1. " + windowsPath(legacy.path) + " (Legacy 1.0.3095.0)\r\n  2. " +
                              windowsPath(enhanced.path) + " (Enhanced 1.0.889.22)\r\n"),
              std::string::npos)
        << picked.out;
    EXPECT_EQ(readFile(legacy.path / "Quendril.asi"), readFile(release / "Quendril.asi"));
    const CommandResult withYes =
        runWine(release / "quendril-ini.exe", {"uninstall", "--yes"}, work);
    EXPECT_EQ(withYes.status, 2);
    EXPECT_NE(withYes.err.find("found 2 installs of the game; with --yes, name the one"),
              std::string::npos)
        << withYes.err;

    records.undo();
    const CommandResult none = runWine(helperExe(), {}, work);
    EXPECT_NE(none.out.find("Copy quendril-ini.exe into the folder that holds GTA5.exe"),
              std::string::npos)
        << none.out;
}

} // namespace

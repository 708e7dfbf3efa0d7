// quendril-ini find, install and uninstall under Wine, with the game's records made in the prefix
// (registry values with reg add, Epic's manifests in its C:\ProgramData) and undone after each
// test; and the Linux build, which finds Steam's folders in the home folder.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <tuple>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "common/asciiCase.h"
#include "common/sha256.h"
#include "tests/common/doctorFolders.h"
#include "tests/wine/unzippedRelease.h"
#include "tests/wine/wineRun.h"

namespace fs = std::filesystem;

namespace
{

// Ends in a backslash so that a test can append the subkey's name; value() gets the whole key,
// such as this text with "GTAV" after it. PrefixRecords::undo() spells the same key without the
// backslash and deletes it with its subkeys.
const std::string rockstar = "HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\";

// The records of the game in the prefix, as the stores write them; all of them undone when the
// test ends, however it ends, so that no other test finds them.
class PrefixRecords
{
  public:
    // The records are undone at the start too, since a run that was killed never reached its
    // destructor and may have left some. work_ is set before the body runs, which undo() needs, as
    // it passes work_ to runWine.
    explicit PrefixRecords(fs::path work) : work_(std::move(work)) { undo(); }
    ~PrefixRecords() { undo(); }
    PrefixRecords(const PrefixRecords&) = delete;
    PrefixRecords& operator=(const PrefixRecords&) = delete;

    // Adds one string value; reg creates the key when it is not there, and /f overwrites a value
    // of that name without a question, which would otherwise wait for an answer. A failure is
    // reported with reg's own output and the test goes on, so the checks that follow show what the
    // missing record changes.
    void value(const std::string& key, const std::string& name, const std::string& data)
    {
        const CommandResult added =
            runWine("reg", {"add", key, "/v", name, "/t", "REG_SZ", "/d", data, "/f"}, work_);
        EXPECT_EQ(added.status, 0) << key << " " << name << ": " << added.out << added.err;
    }

    // The Linux side of the C:\ProgramData folder in the prefix, so a test writes the manifests
    // straight to disk without a run of Wine. The helper names the same folder by its Windows
    // path, which is how the expected texts spell it.
    static fs::path epicManifests()
    {
        return prefix() / "drive_c" / "ProgramData" / "Epic" / "EpicGamesLauncher" / "Data" /
               "Manifests";
    }

    // Public because a test also calls it half way, to look at a prefix without records; running
    // it again at the end does no harm. It takes away whole keys and Epic's whole folder, not just
    // what this object added. A key that a new test passes to value() has to lie under one of
    // those listed here, or it stays for the tests after it.
    void undo()
    {
        for (const char* key : {"HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games",
                                "HKLM\\SOFTWARE\\WOW6432Node\\Valve", "HKCU\\Software\\Valve"})
        {
            // The result is dropped on purpose: reg fails when the key is not there, which is the
            // usual case at the start of a test.
            runWine("reg", {"delete", key, "/f"}, work_);
        }
        fs::remove_all(prefix() / "drive_c" / "ProgramData" / "Epic");
    }

  private:
    // WINEPREFIX has to be set before a test of this kind starts, because a path cannot be made
    // from the null pointer that getenv gives for an unset variable.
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
    // Static, because it runs while the fixture's members are still being initialised; it makes
    // the folder and hands back its path in one expression, so that work can be const.
    static fs::path workIn(const fs::path& folder)
    {
        fs::create_directories(folder / "work");
        return folder / "work";
    }

    // The order of these three members matters. They are initialised from top to bottom: work is
    // made inside folder, and the constructor of records already runs reg with work, so the folder
    // must be on disk by then. They are destroyed from the bottom up, so the records go while both
    // paths still hold.
    const fs::path folder = wineCaseFolder(currentTestName());
    const fs::path work = workIn(folder);
    PrefixRecords records{work};
};

// Empty, as the fixture's name is what gives the tests of find a suite of their own; the set-up
// and the undoing come from WithRecords.
class Find : public WithRecords
{
};

// A suite of its own again, for install, uninstall and the doctor's look at several installs, with
// the same set-up as Find.
class Install : public WithRecords
{
};

// The two entries of Steam's manifest that these tests use. The folder is a bare name below
// steamapps/common of the library that holds the manifest, not a path, so it needs no doubled
// backslashes.
std::string appManifest(const std::string& app, const std::string& folder)
{
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + app + "\"\n\t\"installdir\"\t\t\"" + folder +
           "\"\n}\n";
}

// Steam doubles its backslashes.
std::string steamQuoted(std::string path)
{
    // The search goes on behind the pair just made; from the inserted backslash it would find the
    // same one again without end. With C:\a the backslash is at 2, the insert makes C:\\a, and the
    // next search starts at 4, on the a.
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
    // The first library is Steam's own folder, and holds the Legacy edition; the Enhanced one lies
    // in a second library elsewhere. Each is expected once, although a record of Rockstar's below
    // points at the Legacy folder again.
    const fs::path legacy = gameAt(steam / "steamapps/common/Grand Theft Auto V", {"legacy"}).path;
    const fs::path enhanced =
        gameAt(folder / "Library/steamapps/common/Grand Theft Auto V Enhanced", {"enhanced"}).path;
    // Library 0 is Steam's own folder, library 1 is the one with the Enhanced edition, and library
    // 2 is on a drive Q: that the prefix does not have, which gives the first skipped record.
    // Library 1 has no list of apps, yet its game is expected, so the manifests written next have
    // to be enough to find it.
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
    // Turns C:\a\b into C:/a/b before the lowering, so this record differs from the path on disk
    // in both separators and letter case. The expected list still has the folder as it was made,
    // which a helper that echoed the record would fail.
    std::replace(steamPath.begin(), steamPath.end(), '\\', '/');
    records.value("HKCU\\Software\\Valve\\Steam", "SteamPath", common::asciiLowered(steamPath));

    const fs::path oldSteam = folder / "Old Steam";
    // The folder's name differs from the one in today's library, and the manifest below names it,
    // so the game is found here through installdir and not through a fixed folder name.
    const fs::path oldLegacy =
        gameAt(folder / "Old Library/steamapps/common/GTA V", {"legacy"}).path;
    // In this flat form a library's number leads straight to its path, without a block. The two
    // other entries stand at the same level and are not libraries: neither may turn up among the
    // installs or the skipped records.
    writeFile(oldSteam / "steamapps/libraryfolders.vdf",
              "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1600000000\"\n"
              "\t\"ContentStatsID\"\t\t\"-4711\"\n\t\"1\"\t\t\"" +
                  steamQuoted(win(folder / "Old Library")) + "\"\n}\n");
    writeFile(folder / "Old Library/steamapps/appmanifest_271590.acf",
              appManifest("271590", "GTA V"));
    // Cut off behind its opening brace, which stands on the second line; that is the line the
    // expected reason names. The whole manifest beside it has to be read all the same.
    writeFile(folder / "Old Library/steamapps/appmanifest_3240220.acf", "\"AppState\"\n{\n");
    // The second Steam folder is recorded under HKLM, the first under HKCU. Both are expected to
    // be followed, with the installs of the HKCU one listed first.
    records.value("HKLM\\SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath", win(oldSteam));

    const fs::path epicGame = gameAt(folder / "Epic Games/GTAVEnhanced", {"enhanced"}).path;
    const fs::path epic = PrefixRecords::epicManifests();
    // The raw strings keep JSON's quotes as they are; the path between them comes from steamQuoted
    // because JSON doubles backslashes in the same way as Steam. The piece before the path ends in
    // the opening quote of the value, and the one after it begins with the closing quote.
    writeFile(epic / "A1.item",
              R"({"AppName": "8769e24080ea413b8ebca3f1b8c50951", "DisplayName": "Grand Theft )"
              R"(Auto V Enhanced", "InstallLocation": ")" +
                  steamQuoted(win(epicGame)) + R"(", "bIsIncompleteInstall": false})");
    // No folder C:\Epic\GTAV is made by this test, so two reasons to skip the record would fit.
    // The expected one is that the install is unfinished, so that flag has to be looked at before
    // the folder is.
    writeFile(epic / "B2.item",
              R"({"AppName": "9d2d0eb64d5c44529cece33fe2a46482", )"
              R"("InstallLocation": "C:\\Epic\\GTAV", "bIsIncompleteInstall": true})");
    // JSON that breaks off after the colon: a manifest that cannot be parsed is skipped with a
    // reason and must not stop the others from being read.
    writeFile(epic / "C3.item", "{\"AppName\": ");

    const fs::path rockstarGame =
        gameAt(folder / "Rockstar Games/GTAV Enhanced", {"enhanced"}).path;
    // Points at a GTAV below the folder that Steam's records already gave. The expected result has
    // neither a second install nor a skipped record for it, so the value has to be traced back to
    // the game folder above.
    records.value(rockstar + "GTAV", "InstallFolderSteam", win(legacy) + "\\GTAV");
    // The folder is named by no other record, so it is the one install whose source is expected to
    // be rockstar.
    records.value(rockstar + "GTAV Enhanced", "InstallFolder", win(rockstarGame));
    // Names the folder of Epic's manifest once more. The install keeps the source epic, as the
    // record that is read first counts.
    records.value(rockstar + "GTAV Enhanced", "InstallFolderEpic", win(epicGame));
    // The folder Moved is never made, which is what a record looks like after a player has moved
    // the game by hand.
    records.value(rockstar + "Grand Theft Auto V", "InstallFolder", win(folder / "Moved"));

    const CommandResult found = runWine(helperExe, {"find", "--json"}, work);
    EXPECT_EQ(found.status, 0) << found.err;
    // With false as the last argument a text that is not JSON gives a discarded value in place of
    // an exception. The ASSERT after it then ends the test with the output shown, before json is
    // indexed by name, which would throw for a value that is not an object.
    const nlohmann::json json = nlohmann::json::parse(found.out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << found.out;
    const auto install =
        [](const std::string& at, const char* edition, const char* version, const char* source)
    {
        // A list of pairs that each begin with a string becomes a JSON object; the list of such
        // objects in the comparison becomes an array. An array compares in order, so the sequence
        // of the installs is checked along with what they hold: Steam's, then Epic's, then
        // Rockstar's.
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
    // Keyed by record, so that the order in which they were skipped does not matter here. The
    // whole map is compared, so a record that is skipped without being expected fails the test
    // just as a missing one does.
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
    const CommandResult text = runWine(helperExe, {"find"}, work);
    // The text form is a second run over the same records, since --json gives one or the other. It
    // spells the edition and the store out for a reader, where the JSON has enhanced and epic.
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find(win(epicGame) + ": Enhanced 1.0.889.22, from the Epic Games Store"),
              std::string::npos)
        << text.out;

    // On Linux, Steam's folder in the home folder, with Linux paths in its files.
    const fs::path home = folder / "home";
    // This Steam folder holds no game itself; its second library is the Library folder made for
    // the Windows part, whose manifest serves again. The file is on one line here, so it can be
    // read by its quotes and braces but not by its lines.
    const fs::path linuxSteam = home / ".local/share/Steam";
    writeFile(linuxSteam / "steamapps/libraryfolders.vdf",
              "\"libraryfolders\" { \"0\" { \"path\" \"" + linuxSteam.string() +
                  "\" } \"1\" { \"path\" \"" + (folder / "Library").string() + "\" } }");
    // HOME is turned to the test's folder and XDG_DATA_HOME emptied, so that a Steam folder of the
    // person running the tests cannot add an install to the result.
    const CommandResult linux =
        runCommand({QUENDRIL_INI_TOOL, "find", "--json"}, work, folder / "linux",
                   {{"HOME", home.string()}, {"XDG_DATA_HOME", ""}});
    EXPECT_EQ(linux.status, 0) << linux.err;
    const nlohmann::json linuxJson = nlohmann::json::parse(linux.out, nullptr, false);
    // A missing key gives null here, which fails the comparison. The braces around install()
    // matter: they make an array with this one object in it, which is the shape of the list even
    // when it has a single entry. The records of the prefix play no part on Linux, so the other
    // installs must be absent.
    EXPECT_EQ(linuxJson.value("installs", nlohmann::json()),
              (nlohmann::json{install(enhanced.string(), "enhanced", "1.0.889.22", "steam")}))
        << linux.out;

    // Without any record, nothing is found.
    records.undo();
    const CommandResult none = runWine(helperExe, {"find"}, work);
    // Finding nothing has a status of its own: 1, where 0 is an install found and 2 is what a
    // refused install or uninstall gives in the tests below.
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.out.starts_with("Found no install of the game")) << none.out;
}

// Every file below a folder with its bytes' checksum: what a player would see changed. A link
// counts as where it leads, by name.
std::map<std::string, std::string> contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    // The iterator does not go into folders that are links, so what lies behind a link is not
    // listed as part of this folder. Tests with a link to somewhere else therefore take the
    // contents of that other folder separately.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        // Whether it is a link is asked first, because is_regular_file follows a link and would
        // give the bytes of its target. The prefix of a link and the word for a folder are hashed
        // like bytes, so an entry that changes from file to link or folder changes its value too.
        // Names are relative with forward slashes, as in scripts/Quendril.asi, so maps taken
        // before and after can be compared directly.
        files[entry.path().lexically_relative(folder).generic_string()] =
            common::sha256Hex(entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                              : entry.is_regular_file() ? readFile(entry.path())
                                                        : "(folder)");
    }
    return files;
}

// The unzipped release, as package.sh makes it: the files, and their checksums from sha256sum.
// The release unzipped into the player's downloads.
fs::path downloadedRelease(const fs::path& folder)
{
    // The version has to be a string literal, since the three pieces are joined by the compiler.
    // Each call with another folder gives a release of its own, which a test may then damage
    // without touching another.
    return unzippedRelease(folder / "Downloads" / "Quendril-" QUENDRIL_VERSION "-win64");
}

// A Legacy game folder with the script host and the zip's loader, as a player has it before
// installing Quendril.
GameFolder readyForQuendril(const fs::path& folder)
{
    return gameAt(folder, {"legacy", "host", "legacy-loader"});
}

// Has to differ from the Quendril.ini of the release: install and uninstall treat an unchanged
// file as the release's and this one as the player's, and the tests tell the two apart by these
// bytes.
const std::string playersSettings = "[Settings]\r\nAnimation=2\r\n[Keys]\r\nEquipStrap=117\r\n";

// A folder that nothing may be made in or removed from, as a read-only folder is to a player,
// until the end of the test: root, as the tests may run, passes over permissions, so the file
// system's flag that stops even root is set too.
class Unchangeable
{
  public:
    // Made as a local around a single run, so that the folder is changeable again when the test
    // reads it and when the test folder is cleared later. The flag stays on the folder after the
    // process ends, so the destructor has to take it off.
    explicit Unchangeable(fs::path folder) : folder_(std::move(folder)) { set(true); }
    ~Unchangeable() { set(false); }
    Unchangeable(const Unchangeable&) = delete;
    Unchangeable& operator=(const Unchangeable&) = delete;

  private:
    void set(bool on)
    {
        // Permissions cannot change while the flag is set.
        std::error_code error;
        // The order is turned round between on and off: permissions are taken away before the flag
        // is set, and given back after it is cleared, as the system refuses a change of
        // permissions in between. Errors go into error so that the destructor, which also comes
        // through here, cannot throw.
        if (on)
        {
            fs::permissions(folder_, writable, fs::perm_options::remove, error);
        }
        const int handle = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // The flags are read first so that the others the folder has are written back as they
        // were. Where the file system has no such flags, or the user may not set this one, the
        // call fails without being checked; for a user who is not root the missing permissions are
        // then enough.
        if (handle >= 0 && ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0)
        {
            // The flag on a folder stops entries from being made, removed or renamed in it, for
            // root as well. Turning it off clears that one bit and leaves the rest.
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(handle, FS_IOC_SETFLAGS, &flags);
        }
        ::close(handle);
        // Reached when the flag is already cleared above, so the change of permissions goes
        // through.
        if (!on)
        {
            fs::permissions(folder_, writable, fs::perm_options::add, error);
        }
    }

    // Permission to write for owner and group is what is taken away and given back; reading stays,
    // so the helper can still look into the folder and get as far as its attempt to write.
    static constexpr fs::perms writable = fs::perms::owner_write | fs::perms::group_write;
    fs::path folder_;
};

// A helper's run while hold-file.exe holds a file as the running game holds its plug-ins: the
// holder gives up after a minute, and the whole after two.
CommandResult whileHeld(const fs::path& file, const fs::path& exe,
                        const std::vector<std::string>& arguments, const fs::path& work)
{
    // Both files are signals between the shell and the holder, and a test may call this twice with
    // the same work folder. A held file left from before would end the waiting loop before the new
    // holder has the file, and a let go file would release it too early.
    fs::remove(work / "held");
    fs::remove(work / "let go");
    // How the shell gets its arguments: $0 is Wine's launcher, $1 hold-file.exe, $2 the file, $3
    // and $4 the two signal files as Windows paths for the holder, $5 the first of them as a Linux
    // path for the shell, $6 a dash. The loop ends when the file is held or the holder has died.
    // After shift 6 just the helper's arguments are left; its status is kept while the holder is
    // told to let go, and becomes the status of the whole. If the time runs out, timeout gives
    // 124, which no test expects.
    std::vector<std::string> command = {
        "timeout",
        "120",
        "sh",
        "-c",
        "\"$0\" \"$1\" \"$2\" \"$3\" \"$4\" & holder=$!\n"
        "while [ ! -e \"$5\" ] && kill -0 $holder; do sleep 0.05; done\n"
        "shift 6; \"$wine\" \"$exe\" \"$@\"; status=$?\n"
        ": > \"$letGo\"; wait $holder; exit $status",
        wineLauncher,
        (windowsBuild / "hold-file.exe").string(),
        windowsPath(file),
        windowsPath(work / "held"),
        windowsPath(work / "let go"),
        (work / "held").string(),
        "-"};
    // They go behind the dash, where shift 6 leaves them as the whole of "$@"; another fixed
    // argument before them would need the number after shift raised.
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The launcher, the helper and the Linux path of the second signal file go in by name through
    // the environment, so they are still there after the shift has moved the numbered arguments.
    return runCommand(
        command, work, work / "held-run",
        {{"wine", wineLauncher}, {"exe", exe.string()}, {"letGo", (work / "let go").string()}});
}

// The release's own folder, where a double-click starts it, and one Enter: Quendril is installed
// where the loader reads it and the doctor finds nothing in the way; uninstall then leaves the
// folder as it was. The Linux build does the same from a release of its own.
TEST_F(Install, DoubleClickedInTheReleaseWithOneEnter)
{
    const fs::path release = downloadedRelease(folder);
    const GameFolder game = readyForQuendril(folder / "Games" / "Grand Theft Auto V");
    // The one record in the prefix, so there is a single install and the helper can ask its yes or
    // no question at once, without asking which folder is meant.
    records.value(rockstar + "Grand Theft Auto V", "InstallFolder", windowsPath(game.path));
    const auto before = contents(game.path);

    // No arguments at all, as a double-click gives none; the empty line stands for Enter, which
    // takes the capital Y of [Y/n].
    const CommandResult installed =
        runWine(release / "quendril-ini.exe", {}, release / "..", std::string("\r\n"));
    EXPECT_EQ(installed.status, 0) << installed.out << installed.err;
    // The Windows build ends its lines with \r\n. Without the \r the expected texts below can be
    // written with \n alone and span two lines.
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
    // After the two files are written, install ends with the doctor's report, so one output shows
    // both that the files went in and that the loader will find the plug-in.
    EXPECT_NE(shown.find("[plugin-found]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Nothing stands in the way"), std::string::npos) << shown;
    EXPECT_EQ(readFile(game.path / "Quendril.asi"), readFile(release / "Quendril.asi"));
    EXPECT_EQ(readFile(game.path / "Quendril.ini"), readFile(release / "Quendril.ini"));
    // Nothing else is left behind.
    EXPECT_EQ(contents(game.path).size(), before.size() + 2);

    // No folder is named: uninstall gets it from the same record as install did. --yes answers the
    // question, so no input is given.
    const CommandResult removed =
        runWine(release / "quendril-ini.exe", {"uninstall", "--yes"}, work);
    EXPECT_EQ(removed.status, 0) << removed.out << removed.err;
    EXPECT_NE(removed.out.find("Uninstalled Quendril from " + windowsPath(game.path) +
                               " (Legacy 1.0.3095.0):\r\n  Quendril.asi: removed\r\n"
                               "  Quendril.ini: removed, as the release wrote it\r\n"),
              std::string::npos)
        << removed.out;
    // Equal in names and bytes to the state before the install, so the game's own files were not
    // touched by either run.
    EXPECT_EQ(contents(game.path), before);

    const fs::path linuxRelease = folder / "Linux release";
    fs::create_directories(linuxRelease);
    for (const char* file : {"Quendril.asi", "Quendril.ini", "SHA256SUMS.txt"})
    {
        fs::copy_file(release / file, linuxRelease / file);
    }
    // A hard link needs no copy of the program and, unlike a symbolic link, does not lead back to
    // the build's folder, so the helper looks for its release files here. It can be made because
    // both places are on one file system.
    fs::create_hard_link(QUENDRIL_INI_TOOL, linuxRelease / "quendril-ini");
    const auto linux = [&](const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command = {(linuxRelease / "quendril-ini").string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // HOME is the test's folder, so nothing from the real home folder of the person running
        // the tests comes in.
        return runCommand(command, work, folder / "linux", {{"HOME", folder.string()}});
    };
    // The folder is named outright, as the record made above is in the registry of the prefix,
    // where the Linux build does not look.
    const CommandResult linuxInstalled = linux({"install", game.path.string(), "--yes"});
    EXPECT_EQ(linuxInstalled.status, 0) << linuxInstalled.out << linuxInstalled.err;
    // Under Wine or Proton the zip's loader needs its override, which the doctor tells of.
    EXPECT_NE(linuxInstalled.out.find("[wine-override]"), std::string::npos) << linuxInstalled.out;
    EXPECT_EQ(readFile(game.path / "Quendril.asi"), readFile(release / "Quendril.asi"));
    EXPECT_EQ(linux({"uninstall", game.path.string(), "--yes"}).status, 0);
    EXPECT_EQ(contents(game.path), before);

    // A write that fails part way (a file size limit here) leaves the copy that was there.
    const std::string older = pluginOfVersion(0, 9, 0);
    writeFile(game.path / "Quendril.asi", older);
    // ulimit -f caps the size of a file the process may write at four blocks, which is less than
    // the plug-in needs. Going past the cap sends the signal XFSZ, which would kill the helper;
    // the empty trap has it ignored, also after exec, so the write fails with an error that the
    // helper can report.
    const CommandResult cut = runCommand({"sh", "-c", "ulimit -f 4; trap '' XFSZ; exec \"$@\"", "-",
                                          (linuxRelease / "quendril-ini").string(), "install",
                                          game.path.string(), "--yes"},
                                         work, folder / "cut", {{"HOME", folder.string()}});
    EXPECT_EQ(cut.status, 2) << cut.out << cut.err;
    EXPECT_NE(cut.err.find("Quendril.asi could not be written: file too large"), std::string::npos)
        << cut.err;
    EXPECT_EQ(readFile(game.path / "Quendril.asi"), older);
    // One entry more than in the bare game folder is the older copy; the half-written temporary
    // file is gone, and no Quendril.ini was written after the failure.
    EXPECT_EQ(contents(game.path).size(), before.size() + 1);
}

// What install does to each setup a player may have, answering on standard input: the copy the
// loader loads now is updated where it is, beside the settings it reads, which are kept; where
// none is, Quendril goes where the edition's loader reads; the questions name the versions, and
// an older release over a newer copy needs a yes of the player's own.
TEST_F(Install, KeepsEachSetupWorking)
{
    const std::string ours = readFile(windowsBuild / "Quendril.asi");
    const std::string newer = pluginOfVersion(2, 0, 5);
    const std::string defaults = readFile(fs::path(QUENDRIL_RELEASE_TEXTS) / "Quendril.ini");
    const auto ultimate = [](const std::string& as, const std::string& ini)
    {
        return [=](GameFolder& game)
        {
            game.standIn("legacy").standIn("host").standIn("ultimate-loader", as);
            if (!ini.empty())
            {
                game.file(fs::path(as).replace_extension(".ini").string(), ini);
            }
        };
    };
    const auto scriptsOnly = ultimate("dinput8.dll", "[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n");
    const auto withWinmm = [&](GameFolder& game)
    {
        ultimate("winmm.dll", "")(game);
        game.file("scripts/Quendril.asi", newer).file("scripts/Quendril.ini", playersSettings);
    };
    using Files = std::map<std::string, std::optional<std::string>>; // none: not there
    struct Case
    {
        std::string name;
        std::function<void(GameFolder&)> make;
        std::vector<std::string> arguments;
        std::string answers;
        int status;
        std::string asked; // in the questions
        nlohmann::json written, kept, removed;
        Files files;
        std::string says = ""; // in the text or the error
    };
    const Case cases[] = {
        {"Ultimate ASI Loader reads only scripts, where the player's copy is",
         [&](GameFolder& game)
         {
             scriptsOnly(game);
             game.plugin("scripts/Quendril.asi");
         },
         {},
         "\r\n",
         0,
         "Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME (Legacy 1.0.3095.0): "
         "scripts\\Quendril.asi? [Y/n]",
         {"scripts\\Quendril.asi", "scripts\\Quendril.ini"},
         {},
         {},
         {{"scripts/Quendril.asi", ours},
          {"scripts/Quendril.ini", defaults},
          {"Quendril.asi", std::nullopt},
          {"Quendril.ini", std::nullopt}}},
        {"Ultimate ASI Loader reads only scripts, where nothing is yet",
         scriptsOnly,
         {},
         "\r\n",
         0,
         "Install Quendril 1.0.0 into GAME (Legacy 1.0.3095.0), in scripts?",
         {"scripts\\Quendril.asi", "scripts\\Quendril.ini"},
         {},
         {},
         {{"scripts/Quendril.asi", ours}, {"Quendril.asi", std::nullopt}}},
        {"the player's newer copy and settings in scripts: Enter keeps them",
         withWinmm,
         {},
         "\r\n",
         2,
         "Replace Quendril 2.0.5 with the older 1.0.0 in GAME (Legacy 1.0.3095.0): "
         "scripts\\Quendril.asi? [y/N]",
         nullptr,
         nullptr,
         nullptr,
         {{"scripts/Quendril.asi", newer},
          {"scripts/Quendril.ini", playersSettings},
          {"Quendril.asi", std::nullopt}},
         "not installed, as you answered"},
        {"the player's newer copy: --yes will not put an older one over it",
         withWinmm,
         {"--yes"},
         "",
         2,
         "",
         nullptr,
         nullptr,
         nullptr,
         {{"scripts/Quendril.asi", newer}},
         "is newer than this release's 1.0.0: with --yes, install does not put an older "
         "release "
         "over it"},
        {"the player's newer copy: yes updates it beside the settings it reads",
         withWinmm,
         {},
         " YES\t\r\n",
         0,
         "with the older",
         {"scripts\\Quendril.asi"},
         {"scripts\\Quendril.ini"},
         {},
         {{"scripts/Quendril.asi", ours},
          {"scripts/Quendril.ini", playersSettings},
          {"Quendril.asi", std::nullopt},
          {"Quendril.ini", std::nullopt}}},
        {"an answer that is neither yes nor no asks again",
         [](GameFolder& game) { readyForQuendril(game.path); },
         {},
         "Ye\r\ny\t\r\n",
         0,
         "Answer y or n (yes or no, in any letter case):",
         {"Quendril.asi", "Quendril.ini"},
         {},
         {},
         {{"Quendril.asi", ours}}},
        {"without the host, installed and the doctor's problem told",
         [](GameFolder& game) { game.standIn("legacy").standIn("legacy-loader"); },
         {"--yes"},
         "",
         1,
         "",
         {"Quendril.asi", "Quendril.ini"},
         {},
         {},
         {{"Quendril.asi", ours}},
         "\"host-missing\""},
        {"another copy the loader would load too is removed when the player says so",
         [](GameFolder& game)
         {
             game.standIn("legacy").standIn("host").standIn("ultimate-loader", "dinput8.dll");
             game.plugin("Quendril.asi").plugin("scripts/Quendril 0.9.asi");
         },
         {},
         "y\r\n\r\n",
         0,
         "scripts\\Quendril 0.9.asi is another copy, Quendril " QUENDRIL_VERSION
         "; the loader would load it too",
         {"Quendril.asi", "Quendril.ini"},
         {},
         {"scripts\\Quendril 0.9.asi"},
         {{"scripts/Quendril 0.9.asi", std::nullopt}}},
        {"Ultimate ASI Loader that loads no plug-ins: refused with the fix",
         ultimate("dinput8.dll", "[GlobalSets]\r\nLoadPlugins=0\r\n"),
         {"--yes"},
         "",
         2,
         "",
         nullptr,
         nullptr,
         nullptr,
         {{"Quendril.asi", std::nullopt}},
         "loads no plug-ins from any folder (LoadPlugins=0 in dinput8.ini:2): set "
         "LoadPlugins=1 "
         "in that file and line"},
    };
    for (const Case& c : cases)
    {
        const fs::path at = folder / "cases" / std::to_string(&c - cases);
        const fs::path release = downloadedRelease(at);
        GameFolder game = gameAt(at / "Grand Theft Auto V", {});
        c.make(game);
        const auto before = contents(game.path);
        std::vector<std::string> arguments = {"install", windowsPath(game.path), "--json"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandResult result =
            runWine(release / "quendril-ini.exe", arguments, work, c.answers);
        const nlohmann::json json = nlohmann::json::parse(result.out, nullptr, false);
        const std::string told = json.dump();
        EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.out << result.err;
        std::string asked = c.asked;
        if (const auto placeholder = asked.find("GAME"); placeholder != std::string::npos)
        {
            asked.replace(placeholder, 4, windowsPath(game.path));
        }
        EXPECT_NE(result.err.find(asked), std::string::npos) << c.name << "\n" << result.err;
        if (c.status == 2)
        {
            EXPECT_EQ(contents(game.path), before) << c.name;
        }
        for (const auto& [key, list] :
             {std::pair("written", c.written), {"kept", c.kept}, {"removed", c.removed}})
        {
            // A refusal's JSON is its error alone.
            EXPECT_EQ(json.value(key, nlohmann::json()),
                      c.status == 2 || !list.is_null() ? list : nlohmann::json::array())
                << c.name << ": " << key << "\n"
                << result.out;
        }
        // The settings the doctor says the plug-in reads are the ones kept or written.
        const nlohmann::json doctor = json.value("doctor", nlohmann::json::object());
        for (const nlohmann::json& finding : doctor.value("findings", nlohmann::json::array()))
        {
            const std::string id = finding.value("id", "");
            if (id.starts_with("settings-") && id != "settings-missing")
            {
                nlohmann::json files = c.kept.is_null() ? nlohmann::json::array() : c.kept;
                files.insert(files.end(), c.written.begin(), c.written.end());
                EXPECT_NE(std::find(files.begin(), files.end(), finding["file"]), files.end())
                    << c.name << ": " << finding;
            }
        }
        EXPECT_NE((told + result.err).find(c.says), std::string::npos) << c.name << "\n"
                                                                       << told << result.err;
        for (const auto& [name, bytes] : c.files)
        {
            EXPECT_EQ(fs::exists(game.path / name) ? std::optional(readFile(game.path / name))
                                                   : std::nullopt,
                      bytes)
                << c.name << ": " << name;
        }
        EXPECT_EQ(std::count_if(fs::recursive_directory_iterator(game.path),
                                fs::recursive_directory_iterator(),
                                [](const auto& entry)
                                { return entry.path().string().ends_with(".quendril-part"); }),
                  0)
            << c.name;
    }
}

// A player's own Quendril.ini is kept and checked; an older Quendril.asi is replaced; another
// copy that the loader would load too is named, and kept or removed as the player answers.
// Uninstall then removes every copy the loader would load and keeps the changed settings.
TEST_F(Install, KeepsThePlayersSettingsAndAsksAboutOtherCopies)
{
    const fs::path release = downloadedRelease(folder);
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
    EXPECT_NE(kept.out.find("scripts\\Quendril 0.9.asi is another copy, Quendril " QUENDRIL_VERSION
                            "; the loader would load it too"),
              std::string::npos)
        << kept.out;
    EXPECT_NE(kept.out.find("Quendril.asi: written, in place of Quendril " QUENDRIL_VERSION),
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

// Copies taken by what they are: each run ends with one copy loaded beside the settings the player
// used, the release's, or, under --yes beside a newer copy, that copy untouched and the refusal
// said; no newer copy is lost, whatever is answered.
TEST_F(Install, EndsWithOneLoadedCopyBesideThePlayersSettings)
{
    const std::string ours = readFile(windowsBuild / "Quendril.asi");
    const std::string older = pluginOfVersion(0, 9, 0);
    const std::string newer = pluginOfVersion(2, 0, 5);
    const std::string keyK = "[Keys]\r\nEquipStrap=75\r\n";
    using Files = std::map<std::string, std::optional<std::string>>; // none: not there
    const auto renamedBesideNewer = [&](GameFolder& game)
    {
        readyForQuendril(game.path);
        game.file("Quendril (copy).asi", older).file("Quendril.asi", newer);
    };
    const auto newerInScripts = [&](GameFolder& game)
    {
        game.standIn("legacy").standIn("host").standIn("ultimate-loader", "winmm.dll");
        game.plugin("Quendril.asi");
        game.file("scripts/Quendril.asi", newer).file("scripts/Quendril.ini", playersSettings);
    };
    const auto earlierSettings = [&](GameFolder& game)
    {
        game.standIn("legacy").standIn("host").standIn("ultimate-loader", "dinput8.dll");
        game.file("dinput8.ini", "[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n");
        game.file("Quendril.asi", older).file("Quendril.ini", keyK);
    };
    struct Case
    {
        std::string name;
        std::function<void(GameFolder&)> make;
        std::vector<std::string> arguments; // after the folder
        std::string answers;
        int status; // 1: the doctor warns of the settings left where they were
        Files files;
        std::string says; // in the text or the error
        bool newerKept = false;
    };
    const Case cases[] = {
        {"the only copy, renamed, is updated under its name",
         [&](GameFolder& game)
         {
             readyForQuendril(game.path);
             game.file("Quendril (copy).asi", older);
         },
         {"--yes"},
         "",
         0,
         {{"Quendril (copy).asi", ours}, {"Quendril.asi", std::nullopt}},
         "Quendril (copy).asi: written, in place of Quendril 0.9.0"},
        {"a renamed copy beside a newer Quendril.asi: --yes refuses",
         renamedBesideNewer,
         {"--yes"},
         "",
         2,
         {{"Quendril (copy).asi", older}, {"Quendril.asi", newer}},
         "Quendril 2.0.5 in "},
        {"a renamed copy beside a newer Quendril.asi: Enter keeps both",
         renamedBesideNewer,
         {},
         "\r\n",
         2,
         {{"Quendril (copy).asi", older}, {"Quendril.asi", newer}},
         "Replace Quendril 2.0.5 with the older " QUENDRIL_VERSION " in "},
        {"a renamed copy beside a newer Quendril.asi: the player's yes to each",
         renamedBesideNewer,
         {},
         "y\r\ny\r\n",
         0,
         {{"Quendril (copy).asi", std::nullopt}, {"Quendril.asi", ours}},
         "Quendril (copy).asi is another copy, Quendril 0.9.0"},
        {"a newer copy with its settings in scripts: --yes refuses",
         newerInScripts,
         {"--yes"},
         "",
         2,
         {{"Quendril.asi", ours},
          {"Quendril.ini", std::nullopt},
          {"scripts/Quendril.asi", newer},
          {"scripts/Quendril.ini", playersSettings}},
         "scripts\\Quendril.asi is Quendril 2.0.5, newer than this release's " QUENDRIL_VERSION
         ": with --yes, install does not remove it"},
        {"a newer copy with its settings in scripts: Enter keeps it",
         newerInScripts,
         {},
         "\r\n\r\n",
         1,
         {{"Quendril.asi", ours},
          {"Quendril.ini", playersSettings},
          {"scripts/Quendril.asi", newer},
          {"scripts/Quendril.ini", playersSettings}},
         "with your settings beside it in scripts\\Quendril.ini",
         true},
        {"a newer copy with its settings in scripts: removed on the player's yes, its settings "
         "carried",
         newerInScripts,
         {},
         "\r\ny\r\n",
         1,
         {{"Quendril.asi", ours},
          {"Quendril.ini", playersSettings},
          {"scripts/Quendril.asi", std::nullopt},
          {"scripts/Quendril.ini", playersSettings}},
         "Quendril.ini: written with the settings you used, from scripts\\Quendril.ini"},
        {"earlier settings in the game folder go to scripts",
         earlierSettings,
         {"--yes"},
         "",
         1,
         {{"scripts/Quendril.asi", ours},
          {"scripts/Quendril.ini", keyK},
          {"Quendril.asi", older},
          {"Quendril.ini", keyK}},
         "scripts\\Quendril.ini: written with the settings you used, from Quendril.ini"},
    };
    for (const Case& c : cases)
    {
        const fs::path at = folder / "cases" / std::to_string(&c - cases);
        const fs::path release = downloadedRelease(at);
        GameFolder game = gameAt(at / "Grand Theft Auto V", {});
        c.make(game);
        const auto before = contents(game.path);
        std::vector<std::string> arguments = {"install", windowsPath(game.path), "--json"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandResult result =
            runWine(release / "quendril-ini.exe", arguments, work, c.answers);
        EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.out << result.err;
        const nlohmann::json json = nlohmann::json::parse(result.out, nullptr, false);
        std::string said = result.err;
        for (const nlohmann::json& file : json.value("files", nlohmann::json::array()))
        {
            said += file.value("told", "") + "\n";
        }
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << "\n" << said;
        if (c.status == 2)
        {
            EXPECT_EQ(contents(game.path), before) << c.name;
            continue;
        }
        for (const auto& [name, bytes] : c.files)
        {
            EXPECT_EQ(fs::exists(game.path / name) ? std::optional(readFile(game.path / name))
                                                   : std::nullopt,
                      bytes)
                << c.name << ": " << name;
        }
        // The doctor, run after, sees one copy loaded, unless the player kept the newer one.
        std::size_t duplicates = 0;
        for (const nlohmann::json& finding :
             json["doctor"].value("findings", nlohmann::json::array()))
        {
            duplicates += finding.value("id", "") == "plugin-duplicate";
        }
        EXPECT_EQ(duplicates, c.newerKept ? 1u : 0u) << c.name << "\n" << result.out;
    }

    // A game folder whose path is longer than the old limit: its files are named as below it.
    const fs::path deep =
        folder / std::string(120, 'd') / std::string(100, 'e') / "Grand Theft Auto V";
    readyForQuendril(deep);
    const CommandResult longPath = runWine(downloadedRelease(folder / "long") / "quendril-ini.exe",
                                           {"install", windowsPath(deep), "--json", "--yes"}, work);
    const nlohmann::json told = nlohmann::json::parse(longPath.out, nullptr, false);
    EXPECT_EQ(told.value("written", nlohmann::json()),
              (nlohmann::json{"Quendril.asi", "Quendril.ini"}))
        << longPath.out << longPath.err;
    EXPECT_EQ(readFile(deep / "Quendril.asi"), ours);
}

// Whatever stops it, install writes nothing, says why, and exits with 2.
TEST_F(Install, RefusesAndWritesNothing)
{
    const fs::path release = downloadedRelease(folder);
    const fs::path exe = release / "quendril-ini.exe";
    const fs::path outside = folder / "elsewhere";
    writeFile(outside / "Quendril.asi", readFile(windowsBuild / "Quendril.asi"));
    const auto ready = [](GameFolder& game) { readyForQuendril(game.path).plugin("Quendril.asi"); };
    struct Case
    {
        const char* name;
        std::function<void(GameFolder&)> make;
        std::function<CommandResult(const fs::path& game)> run;
        const char* says;
        bool asks = false; // the refusal is of the answer; any other comes before a question
    };
    const auto withYes = [&](const fs::path& game) {
        return runWine(exe, {"install", windowsPath(game), "--yes"}, work);
    };
    const Case cases[] = {
        {"no console input", ready,
         [&](const fs::path& game) {
             return runWine(exe, {"install", windowsPath(game)}, work);
         },
         "no answer came (there is no console input), so nothing was written", true},
        {"answered no", ready,
         [&](const fs::path& game) {
             return runWine(exe, {"install", windowsPath(game)}, work, " No \r\n");
         },
         "not installed, as you answered. Nothing was changed.", true},
        {"no game folder", ready,
         [&](const fs::path&) {
             return runWine(exe, {"install", windowsPath(work), "--yes"}, work);
         },
         "not a game folder: it holds neither GTA5.exe nor GTA5_Enhanced.exe"},
        {"no install found", ready,
         [&](const fs::path&) {
             return runWine(exe, {"install", "--yes"}, work);
         },
         "found no install of the game here (see quendril-ini find). Drop the game folder (the "
         "one that holds GTA5.exe or GTA5_Enhanced.exe) on quendril-ini.exe"},
        {"held by the running game", ready,
         [&](const fs::path& game) {
             return whileHeld(game / "Quendril.asi", exe, {"install", windowsPath(game), "--yes"},
                              work);
         },
         "Quendril.asi is in use by another program, the game most likely, GTA5.exe, which holds "
         "its plug-ins while it runs. Close the game, then run install again. Nothing was "
         "changed."},
        {"held, and asked nothing first", ready,
         [&](const fs::path& game) {
             return whileHeld(game / "Quendril.asi", exe, {"install", windowsPath(game)}, work);
         },
         "Quendril.asi is in use by another program"},
        {"held by Enhanced", [](GameFolder& game) { game.enhanced(); },
         [&](const fs::path& game) {
             return whileHeld(game / "Quendril.asi", exe, {"install", windowsPath(game), "--yes"},
                              work);
         },
         "the game most likely, GTA5_Enhanced.exe: the game keeps its folder's files open while "
         "it runs"},
        {"a read-only folder", [](GameFolder& game) { readyForQuendril(game.path); },
         [&](const fs::path& game)
         {
             const Unchangeable readOnly(game);
             return withYes(game);
         },
         "Quendril.asi could not be written: "},
        {"Quendril.asi a link to a file elsewhere",
         [&](GameFolder& game)
         {
             readyForQuendril(game.path);
             fs::create_symlink(outside / "Quendril.asi", game.path / "Quendril.asi");
         },
         withYes, "Quendril.asi is a link or junction"},
        {"scripts a link to a folder elsewhere, under Ultimate ASI Loader",
         [&](GameFolder& game)
         {
             game.standIn("legacy").standIn("host").standIn("ultimate-loader", "dinput8.dll");
             game.file("dinput8.ini", "[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n");
             fs::create_directory_symlink(outside, game.path / "scripts");
         },
         withYes, "is a link or junction, or lies in a linked folder"},
    };
    for (const Case& c : cases)
    {
        GameFolder game = gameAt(folder / "cases" / c.name, {});
        c.make(game);
        const auto before = contents(game.path);
        const auto outsideBefore = contents(outside);
        const CommandResult result = c.run(game.path);
        EXPECT_EQ(result.status, 2) << c.name << "\n" << result.out << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << c.name << "\n" << result.err;
        EXPECT_EQ(result.err.find("Success"), std::string::npos) << c.name << "\n" << result.err;
        EXPECT_EQ((result.out + result.err).find("[Y/n]") != std::string::npos, c.asks)
            << c.name << "\n"
            << result.out << result.err;
        EXPECT_EQ(contents(game.path), before) << c.name;
        EXPECT_EQ(contents(outside), outsideBefore) << c.name;
    }

    // The release's Quendril.asi beside the helper, changed or unlisted in its SHA256SUMS.txt.
    const GameFolder game = readyForQuendril(folder / "Grand Theft Auto V");
    const auto before = contents(game.path);
    const std::string sums = readFile(release / "SHA256SUMS.txt");
    const std::string plugin = windowsPath(release / "Quendril.asi");
    const std::pair<std::string, std::string> releases[] = {
        {plugin + " is not the file that SHA256SUMS.txt lists: it was changed or damaged", sums},
        {"SHA256SUMS.txt does not list " + plugin + ": it is not the release's file",
         sums.substr(sums.find('\n') + 1)},
    };
    for (const auto& [says, listed] : releases)
    {
        writeFile(release / "SHA256SUMS.txt", listed);
        writeFile(release / "Quendril.asi", readFile(windowsBuild / "Quendril.asi") + "x");
        const CommandResult changed = withYes(game.path);
        EXPECT_EQ(changed.status, 2);
        EXPECT_NE(changed.err.find(says), std::string::npos) << changed.err;
        EXPECT_EQ(contents(game.path), before);
    }
}

// Uninstall removes each copy the loader would load and the settings the release wrote, and only
// those; a player's Quendril.ini stays wherever the helper runs from; a removal that fails is
// told with its reason, never as done.
TEST_F(Install, UninstallRemovesWhatTheReleaseWroteAndNothingElse)
{
    const fs::path release = downloadedRelease(folder);
    const fs::path outside = folder / "elsewhere";
    writeFile(outside / "Quendril.asi", readFile(windowsBuild / "Quendril.asi"));
    // The same bytes as the release's own settings, which uninstall would remove. That it stays
    // can then be due to nothing but the link that leads to it.
    writeFile(outside / "Quendril.ini", readFile(release / "Quendril.ini"));
    const auto players = [](GameFolder& game)
    { game.working().file("Quendril.ini", playersSettings); };
    struct Case
    {
        const char* name;
        std::function<void(GameFolder&)> make;
        // Where the helper runs from: the release's own folder unless this moves it.
        std::function<fs::path(const fs::path& game)> helper;
        int status;
        // Names relative to the game folder with forward slashes, as contents() has them, so that
        // each can be struck from the state before the run to get the one expected after it.
        std::vector<std::string> gone;
        const char* says;
    };
    const auto fromRelease = [&](const fs::path&) { return release / "quendril-ini.exe"; };
    const Case cases[] = {
        {"a leftover of an install cut short goes too",
         [](GameFolder& game)
         { game.working().file("Quendril.asi.0123456789abcdef.quendril-part", ""); },
         fromRelease,
         0,
         {"Quendril.asi", "Quendril.asi.0123456789abcdef.quendril-part"},
         "Quendril.asi.0123456789abcdef.quendril-part: removed, as a run "
         "cut short left it"},
        {"run from the game folder, the player's Quendril.ini stays",
         players,
         [&](const fs::path& game)
         {
             // From here the Quendril.ini beside the helper is the player's own. Taking it for the
             // release's would make the file equal to itself and have it removed.
             fs::copy_file(release / "quendril-ini.exe", game / "quendril-ini.exe");
             return game / "quendril-ini.exe";
         },
         0,
         {"Quendril.asi"},
         "Quendril.ini: kept, as it holds settings of your own"},
        {"run from a release without its Quendril.ini, the player's stays",
         players,
         [&](const fs::path& game)
         {
             // A release with no settings file to compare with, so the helper cannot tell from a
             // file beside it what the release wrote; in doubt the player's file has to stay.
             const fs::path bare = game.parent_path() / "bare release";
             fs::create_directories(bare);
             for (const char* file : {"Quendril.asi", "SHA256SUMS.txt", "quendril-ini.exe"})
             {
                 fs::copy_file(release / file, bare / file);
             }
             return bare / "quendril-ini.exe";
         },
         0,
         {"Quendril.asi"},
         "Quendril.ini: kept"},
        {"a read-only folder",
         [&](GameFolder& game)
         { game.working().file("Quendril.ini", readFile(release / "Quendril.ini")); },
         fromRelease,
         2,
         {},
         "Quendril.asi: not removed: "},
        {"Quendril.asi a link to a copy elsewhere",
         [&](GameFolder& game)
         {
             readyForQuendril(game.path);
             fs::create_symlink(outside / "Quendril.asi", game.path / "Quendril.asi");
         },
         fromRelease,
         2,
         {},
         "Quendril.asi is a link or junction"},
        {"Quendril.ini a link to a file elsewhere",
         [&](GameFolder& game)
         {
             game.working();
             // The game folder's copy is an ordinary file here and just the settings are a link.
             // The expected result is still that nothing goes, so uninstall has to look at its
             // files before it removes the first.
             fs::create_symlink(outside / "Quendril.ini", game.path / "Quendril.ini");
         },
         fromRelease,
         2,
         {},
         "Quendril.ini is a link or junction"},
        {"nothing to remove",
         [](GameFolder& game) { readyForQuendril(game.path); },
         fromRelease,
         1,
         {},
         "\"removed\":[]"},
    };
    for (const Case& c : cases)
    {
        GameFolder game = gameAt(folder / "cases" / c.name, {});
        c.make(game);
        // Comes before the contents are taken, since one case copies the helper into the game
        // folder; the other way round that file would look like something uninstall had added.
        const fs::path helper = c.helper(game.path);
        auto expected = contents(game.path);
        for (const std::string& name : c.gone)
        {
            // Leaves what should remain after the run. With an empty list the folder must come out
            // unchanged.
            expected.erase(name);
        }
        const auto outsideBefore = contents(outside);
        const CommandResult result = [&]
        {
            const std::vector<std::string> arguments = {"uninstall", windowsPath(game.path),
                                                        "--yes", "--json"};
            // The case is known by its name, so the text here and the one in the table have to
            // stay the same. The string_view is what makes this compare letters and not addresses.
            if (std::string_view(c.name) != "a read-only folder")
            {
                return runWine(helper, arguments, work);
            }
            // Destroyed when the function returns, after the run has ended; the folder can then be
            // read, compared and cleared as usual.
            const Unchangeable readOnly(game.path);
            return runWine(helper, arguments, work);
        }();
        EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.out << result.err;
        const nlohmann::json json = nlohmann::json::parse(result.out, nullptr, false);
        EXPECT_NE((json.dump() + result.err).find(c.says), std::string::npos)
            << c.name << "\n"
            << result.out << result.err;
        EXPECT_EQ(json.dump().find("Success"), std::string::npos) << c.name << "\n" << result.out;
        // Checked in both directions: an error in the JSON exactly when the status is 2. Having
        // nothing to remove gives 1 and is not an error.
        EXPECT_EQ(json.contains("error"), c.status == 2) << c.name << "\n" << result.out;
        EXPECT_EQ(contents(game.path), expected) << c.name;
        EXPECT_EQ(contents(outside), outsideBefore) << c.name;
    }
    // A copy the game holds is in use, never "not installed".
    GameFolder held = gameAt(folder / "held", {});
    held.working();
    const auto before = contents(held.path);
    // Held for the whole run, as by a running game. There is no --json here, so the reason is
    // looked for in the error output.
    const CommandResult whileRunning =
        whileHeld(held.path / "Quendril.asi", release / "quendril-ini.exe",
                  {"uninstall", windowsPath(held.path), "--yes"}, work);
    EXPECT_EQ(whileRunning.status, 2) << whileRunning.out << whileRunning.err;
    EXPECT_NE(whileRunning.err.find("Quendril.asi is in use by another program"), std::string::npos)
        << whileRunning.err;
    EXPECT_EQ(contents(held.path), before);
}

// What a run cut short leaves is cleared by the next, and never followed: a leftover temporary
// file that is a link leaves the file it leads to as it was. Two installs at once each write a
// temporary of their own, so the file in place is whole whichever ends last.
TEST_F(Install, LeftoversAndTwoRunsAtOnceLeaveNoHalfFile)
{
    const fs::path release = downloadedRelease(folder);
    const fs::path exe = release / "quendril-ini.exe";
    GameFolder game = readyForQuendril(folder / "Grand Theft Auto V");
    const std::string precious = "a file of the player's elsewhere";
    writeFile(folder / "elsewhere.txt", precious);
    fs::create_symlink(folder / "elsewhere.txt", game.path / "Quendril.asi.quendril-part");
    game.file("Quendril.asi.fedcba9876543210.quendril-part", "");

    const CommandResult installed =
        runWine(exe, {"install", windowsPath(game.path), "--yes", "--json"}, work);
    EXPECT_EQ(installed.status, 0) << installed.out << installed.err;
    const nlohmann::json json = nlohmann::json::parse(installed.out, nullptr, false);
    EXPECT_EQ(json.value("removed", nlohmann::json()),
              nlohmann::json{"Quendril.asi.fedcba9876543210.quendril-part"})
        << installed.out;
    // Wine removes what a link leads to, not the link: it is left, and told.
    EXPECT_EQ(json.value("kept", nlohmann::json()), nlohmann::json{"Quendril.asi.quendril-part"})
        << installed.out;
    EXPECT_EQ(readFile(folder / "elsewhere.txt"), precious);
    EXPECT_EQ(readFile(game.path / "Quendril.asi"), readFile(release / "Quendril.asi"));

    fs::remove(game.path / "Quendril.asi");
    const CommandResult both = runCommand({"sh", "-c",
                                           "\"$0\" \"$1\" install \"$2\" --yes & first=$!\n"
                                           "\"$0\" \"$1\" install \"$2\" --yes; second=$?\n"
                                           "wait $first; echo $? $second",
                                           wineLauncher, exe.string(), windowsPath(game.path)},
                                          work, folder / "both");
    // Each says what became of its files; whichever ends last, the file is whole.
    EXPECT_NE(both.out.find("Installed Quendril"), std::string::npos) << both.out << both.err;
    EXPECT_EQ(readFile(game.path / "Quendril.asi"), readFile(release / "Quendril.asi"));
    for (const auto& entry : fs::directory_iterator(game.path))
    {
        EXPECT_TRUE(entry.is_symlink() || !entry.path().string().ends_with(".quendril-part"))
            << entry.path();
    }
    EXPECT_EQ(readFile(folder / "elsewhere.txt"), precious);

    // Two leftovers whose names Wine shows alike: once the first is gone, its name leads to the
    // other, which is not taken for it; both go, and uninstall says so.
    fs::remove(game.path / "Quendril.asi.quendril-part");
    game.file("Quendril.asi.abc.quendril-part", "a").file("Quendril.asi.ABC.quendril-part", "b");
    const CommandResult removed =
        runWine(exe, {"uninstall", windowsPath(game.path), "--yes", "--json"}, work);
    EXPECT_EQ(removed.status, 0) << removed.out << removed.err;
    EXPECT_FALSE(fs::exists(game.path / "Quendril.asi.abc.quendril-part"));
    EXPECT_FALSE(fs::exists(game.path / "Quendril.asi.ABC.quendril-part"));
}

// Outside a game folder, the doctor looks at every install found, one report each, and install
// asks which; with no install found, the doctor tells how to point it at the game.
TEST_F(Install, WithSeveralInstallsTheDoctorLooksAtEachAndInstallAsksWhich)
{
    const fs::path release = downloadedRelease(folder);
    const GameFolder legacy = readyForQuendril(folder / "Grand Theft Auto V");
    GameFolder enhanced{folder / "GTAV Enhanced"};
    fs::create_directories(enhanced.path);
    enhanced.enhanced();
    records.value(rockstar + "Grand Theft Auto V", "InstallFolder", windowsPath(legacy.path));
    records.value(rockstar + "GTAV Enhanced", "InstallFolder", windowsPath(enhanced.path));

    const CommandResult doctor = runWine(helperExe, {"--json"}, work);
    EXPECT_EQ(doctor.status, 1) << doctor.err;
    const nlohmann::json json = nlohmann::json::parse(doctor.out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << doctor.out;
    ASSERT_EQ(json["installs"].size(), 2u) << doctor.out;
    EXPECT_EQ(json["installs"][0]["report"]["folder"], windowsPath(legacy.path));
    EXPECT_EQ(json["installs"][0]["report"]["findings"][4]["id"], "plugin-missing");
    EXPECT_EQ(json["installs"][1]["edition"], "enhanced");
    EXPECT_EQ(json["installs"][1]["report"]["findings"][4]["id"], "plugin-found");

    const CommandResult picked =
        runWine(release / "quendril-ini.exe", {"install"}, work, std::string("3\r\n 2 \r\n\r\n"));
    EXPECT_EQ(picked.status, 0) << picked.out << picked.err;
    EXPECT_NE(picked.out.find("  1. " + windowsPath(legacy.path) + " (Legacy 1.0.3095.0)\r\n  2. " +
                              windowsPath(enhanced.path) + " (Enhanced 1.0.889.22)\r\n"),
              std::string::npos)
        << picked.out;
    EXPECT_NE(picked.out.find("Answer with a number from 1 to 2: [1-2]"), std::string::npos)
        << picked.out;
    EXPECT_EQ(readFile(enhanced.path / "Quendril.asi"), readFile(release / "Quendril.asi"));
    EXPECT_FALSE(fs::exists(legacy.path / "Quendril.asi"));
    const CommandResult withYes =
        runWine(release / "quendril-ini.exe", {"uninstall", "--yes"}, work);
    EXPECT_EQ(withYes.status, 2);
    EXPECT_NE(withYes.err.find("found 2 installs of the game; with --yes, name the one"),
              std::string::npos)
        << withYes.err;

    records.undo();
    const CommandResult none = runWine(helperExe, {}, work);
    EXPECT_NE(none.out.find("Copy quendril-ini.exe into the folder that holds GTA5.exe"),
              std::string::npos)
        << none.out;
}

// The lines of a text that still hold an English word once the folder, file names, options and
// numbers are out.
std::vector<std::string> linesInEnglish(const std::string& text, const std::string& folder)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        // The folder goes first because its name has spaces and would otherwise fall apart into
        // words such as Theft, which look like English. The search starts over after each removal,
        // so the folder given must not be empty: an empty text is found every time and the loop
        // would not end.
        for (std::size_t at = line.find(folder); at != std::string::npos; at = line.find(folder))
        {
            line.erase(at, folder.size());
        }
        std::istringstream words(line);
        for (std::string word; words >> word;)
        {
            // A dot, backslash, bracket, dash or digit marks file names, paths, options such as
            // --yes, ids such as [plugin-found] and versions. They are the same in each language
            // and are passed over.
            const bool name = word.find_first_of(".\\[-0123456789") != std::string::npos;
            const std::size_t letters = std::count_if(word.begin(), word.end(),
                                                      [](char c) { return c >= 'a' && c <= 'z'; });
            // At least three small letters and at most one other byte, which may be a capital or a
            // mark: Close has 4 of 5 and counts, folder: has 6 of 7 and counts, INI has none.
            // Letters beyond ASCII take several bytes, so Cyrillic and Chinese words do not count;
            // a German und does, which the caller has to allow for.
            if (!name && letters >= 3 && letters + 1 >= word.size())
            {
                // The line is kept as it is after the folder was taken out, once, however many
                // such words it has.
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

// Answers typed on a console, in the prefix's locale: Cyrillic and full-width letters reach the
// question as typed, whatever the console's input code page (read as bytes, «нет» came in
// CP866 and was asked again). The answer is typed once the question shows.
TEST_F(Install, TakesAnAnswerTypedOnAConsole)
{
    const fs::path release = downloadedRelease(folder);
    const GameFolder game = readyForQuendril(folder / "Grand Theft Auto V");
    const auto before = contents(game.path);
    const std::tuple<std::string, std::string, std::string> typed[] = {
        {"ru_RU.UTF-8", "Д/н", "нЕт"},
        {"zh_CN.UTF-8", "是/否", "不要"},
        {"de_DE.UTF-8", "J/n", "ＮＥＩＮ"}};
    // Types the answer once the question shows on the screen (which script keeps in a file, its
    // lines broken at 80 columns), then leaves the program time to read it.
    const fs::path typist = folder / "typist.sh";
    writeFile(typist,
              "for i in $(seq 600); do tr -d '\\r\\n' < \"$1\" 2>/dev/null | grep -q -- \"$2\" "
              "&& break; sleep 0.1; done\nprintf '%s\\r' \"$3\"\nsleep 2\n");
    for (const auto& [locale, asked, no] : typed)
    {
        const fs::path shown = folder / ("shown " + locale + ".txt");
        // Started by cmd, whose console it shares, by its bare name in its own folder (see
        // LanguageExe.AConsoleShowsEveryScript); script gives it a terminal and keeps what showed.
        const std::string command = "'" + wineLauncher + "' cmd /c quendril-ini.exe install '" +
                                    windowsPath(game.path) + "'";
        const CommandResult result = runCommand(
            {"sh", "-c", "sh \"$0\" \"$1\" \"$2\" \"$3\" | timeout 120 script -qefc \"$4\" \"$1\"",
             typist.string(), shown.string(), asked, no, command},
            release, folder / "console", {{"QUENDRIL_LANG", ""}, {"LANG", locale}});
        std::string screen = readFile(shown);
        std::erase_if(screen, [](char c) { return c == '\r' || c == '\n'; });
        EXPECT_EQ(result.status, 2) << locale << "\n" << screen;
        EXPECT_NE(screen.find("COMMAND_EXIT_CODE=\"2\""), std::string::npos) << locale << "\n"
                                                                             << screen;
        // Taken as no at once: never asked again.
        EXPECT_EQ(screen.find(asked, screen.find(asked) + 1), std::string::npos) << locale << "\n"
                                                                                 << screen;
        EXPECT_EQ(contents(game.path), before) << locale;
    }
}

// With the language from LANG, as the prefix's locale under Wine and as Linux gives it: the
// doctor, check and install's question and answer in that language, every placeholder filled,
// and nothing written on the language's own no.
TEST_F(Install, SpeaksTheSystemsLanguage)
{
    const fs::path release = downloadedRelease(folder);
    const fs::path linuxRelease = folder / "Linux release";
    fs::create_directories(linuxRelease);
    for (const char* file : {"Quendril.asi", "Quendril.ini", "SHA256SUMS.txt"})
    {
        fs::copy_file(release / file, linuxRelease / file);
    }
    fs::create_hard_link(QUENDRIL_INI_TOOL, linuxRelease / "quendril-ini");
    const GameFolder game = readyForQuendril(folder / "Grand Theft Auto V");
    writeFile(game.path / "Quendril.ini", "[Settings]\r\nAnimation=7\r\n");
    const auto before = contents(game.path);
    using Environment = std::vector<std::pair<std::string, std::string>>;
    struct Build
    {
        std::string folder; // the game folder as the build names it
        std::function<CommandResult(std::vector<std::string>, const std::string& input,
                                    const Environment&)>
            run;
    };
    const Build builds[] = {
        {windowsPath(game.path),
         [&](std::vector<std::string> arguments, const std::string& input, const Environment& with)
         { return runWine(release / "quendril-ini.exe", arguments, work, input, with); }},
        {game.path.string(),
         [&](std::vector<std::string> arguments, const std::string& input, const Environment& with)
         {
             arguments.insert(arguments.begin(), (linuxRelease / "quendril-ini").string());
             return runCommand(arguments, work, folder / "linux", with, input);
         }},
    };
    // Each with the language's own no as a player may type it, in another letter case or in
    // full width.
    const std::tuple<std::string, std::string, std::string> locales[] = {
        {"en", "en_US.UTF-8", "N"},        {"zh_Hans", "zh_CN.UTF-8", "\u3000不要"},
        {"ru", "ru_RU.UTF-8", "нЕт"},      {"es", "es_ES.UTF-8", "ＮＯ"},
        {"pt_BR", "pt_BR.UTF-8", "NÃO"},   {"de", "de_AT.UTF-8", "Nein"},
        {"fr", "fr_FR.UTF-8", "NoN"},      {"pl", "pl_PL.UTF-8", "NIE"},
        {"it", "it_IT.UTF-8", "nO"},       {"ja", "ja_JP.UTF-8", "いいえ"},
        {"ko", "ko_KR.UTF-8", "아니요"},   {"zh_Hant", "zh_TW.UTF-8", "不要"},
        {"es_419", "es_MX.UTF-8", "ｎｏ"},
    };
    const std::regex placeholder(R"(\{[A-Za-z]+\})");
    for (const Build& build : builds)
    {
        const std::string settings = build.folder +
                                     (build.folder.find('\\') != std::string::npos ? "\\" : "/") +
                                     "Quendril.ini";
        std::vector<std::string> english;
        for (const auto& [code, locale, no] : locales)
        {
            const Environment environment = {
                {"QUENDRIL_LANG", ""}, {"LANG", locale}, {"HOME", folder.string()}};
            const CommandResult doctor = build.run({"doctor", build.folder}, "", environment);
            const CommandResult check = build.run({"check", settings}, "", environment);
            const CommandResult install =
                build.run({"install", build.folder}, no + "\r\n", environment);
            EXPECT_EQ(install.status, 2) << code << "\n" << install.out << install.err;
            const CommandResult latinNo = build.run({"install", build.folder}, "n\n", environment);
            EXPECT_EQ(install.out + install.err, latinNo.out + latinNo.err)
                << code << ": " << no << " is not taken as n";
            EXPECT_EQ(contents(game.path), before) << code;
            const std::string texts[] = {doctor.out + doctor.err, check.out + check.err,
                                         install.out + install.err};
            for (std::size_t at = 0; at < std::size(texts); ++at)
            {
                EXPECT_FALSE(std::regex_search(texts[at], placeholder)) << code << "\n"
                                                                        << texts[at];
                if (code == "en")
                {
                    EXPECT_FALSE(linesInEnglish(texts[at], build.folder).empty());
                    english.push_back(texts[at]);
                    continue;
                }
                for (const std::string& line : linesInEnglish(texts[at], build.folder))
                {
                    EXPECT_EQ(english[at].find(line), std::string::npos)
                        << code << ": left in English: " << line << "\n"
                        << texts[at];
                }
            }
        }
    }
}
} // namespace

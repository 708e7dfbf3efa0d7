// quendril-ini doctor on game folders made here: stand-ins of the game, the script host and an
// ASI loader with their version resources, the built Quendril.asi, and logs written as players
// post them. The .exe runs under Wine; the Linux build gives the same findings on the same folder.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "common/sha256.h"
#include "tests/wine/wineRun.h"

namespace fs = std::filesystem;

namespace
{

const fs::path windowsBuild = QUENDRIL_WINDOWS_BUILD;

const std::string loaderLogHead =
    "// GTA V ASI LOADER (build May  2 2015)\r\n//     (c)\r\n"
    "LIB: \"C:\\WINDOWS\\system32\\dinput8.dll\" => 00007FF91E1B0000\r\n"
    "LOADER: Loading *.asi plugins\r\n";

std::string loaderLog(const std::string& results)
{
    return loaderLogHead +
           "ASI: Loading \"D:\\Games\\Grand Theft Auto V\\NativeTrainer.asi\"\r\n"
           "     \"NativeTrainer.asi\" => 00007FFABFC60000\r\n" +
           results + "LOADER: Finished loading *.asi plugins\r\n";
}

const std::string loadedQuendril =
    "ASI: Loading \"D:\\Games\\Grand Theft Auto V\\Quendril.asi\"\r\n"
    "     \"Quendril.asi\" => 00007FFABFC70000\r\n";

std::string hostLog(const std::string& lines)
{
    return "// GTA V SCRIPT HOOK (build Oct 27 2022, v1.0.2699.16)\r\n//     (c)\r\n"
           "[03:59:33] INIT: Started\r\n"
           "[03:59:33] INIT: Success, game version is VER_1_0_2699_16\r\n" +
           lines;
}

const std::string registeredAndLaunched =
    "[03:59:33] INIT: Registering script 'Quendril.asi' (0x00007FF98F0DA3C0)\r\n"
    "[16:37:38] CORE: Started thread 'Quendril.asi' (0x00007FF9BC6C1380), id 32 active 1\r\n"
    "[16:37:38] CORE: Launching main() for 'Quendril.asi' (0x00007FF9BC6C1380), id 32\r\n";

// A game folder, built up file by file.
struct GameFolder
{
    fs::path path;

    GameFolder& standIn(const std::string& name)
    {
        fs::copy_file(windowsBuild / "stand-ins" / name, path / name);
        return *this;
    }
    GameFolder& working()
    {
        standIn("GTA5.exe").standIn("ScriptHookV.dll").standIn("dinput8.dll");
        return plugin("Quendril.asi");
    }
    GameFolder& plugin(const std::string& where)
    {
        fs::create_directories((path / where).parent_path());
        fs::copy_file(windowsBuild / "Quendril.asi", path / where);
        return *this;
    }
    GameFolder& file(const std::string& name, const std::string& bytes)
    {
        writeFile(path / name, bytes);
        return *this;
    }
    GameFolder& logs(const std::string& loader, const std::string& host)
    {
        return file("asiloader.log", loader).file("ScriptHookV.log", host);
    }
};

struct DoctorCase
{
    const char* name;
    std::function<void(GameFolder&)> make;
    int status;
    std::vector<std::string> ids; // in the order given
    const char* says = "";        // in one finding's message, with its evidence file:line
};

void PrintTo(const DoctorCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string sumOf(const fs::path& file)
{
    common::Sha256 hash;
    hash.add(readFile(file));
    return hash.hexDigest();
}

const std::vector<std::string> allWell = {"game-found",   "loader-found",      "host-found",
                                          "plugin-found", "loader-log-loaded", "host-log-launched",
                                          "settings-ok"};

const std::vector<DoctorCase>& doctorCases()
{
    static const std::vector<DoctorCase> cases = {
        {"Working",
         [](GameFolder& g)
         {
             g.working()
                 .logs(loaderLog(loadedQuendril), hostLog(registeredAndLaunched))
                 .file("Quendril.ini", "[Settings]\r\nAnimation=2\r\n")
                 .file("SHA256SUMS.txt", sumOf(g.path / "Quendril.asi") + "  Quendril.asi\n");
         },
         0, allWell, "GTA5.exe: the game, version 1.0.3095.0."},
        {"EmptyFolder",
         [](GameFolder&) {},
         1,
         {"game-missing", "loader-missing", "host-missing", "plugin-missing", "loader-log-missing",
          "host-log-missing", "settings-missing"}},
        {"HostOlderThanTheGame",
         [](GameFolder& g)
         {
             g.working().logs(
                 loaderLog(loadedQuendril),
                 hostLog(registeredAndLaunched) +
                     "[11:47:20] INIT: Started\r\n[11:47:26] FATAL: Unknown game version\r\n");
         },
         1,
         {"game-found", "loader-found", "host-found", "host-outdated", "plugin-found",
          "loader-log-loaded", "host-log-not-registered", "settings-missing"},
         "ScriptHookV.log:9: at its last start the script host did not know the game's version: "
         "it was made for 1.0.2699.16, and GTA5.exe is 1.0.3095.0."},
        {"PluginInTheZipsFolder",
         [](GameFolder& g)
         {
             g.standIn("GTA5.exe").standIn("ScriptHookV.dll").standIn("dinput8.dll");
             g.plugin("Quendril-1.0.0-win64/Quendril.asi");
         },
         1,
         {"game-found", "loader-found", "host-found", "plugin-in-subfolder", "loader-log-missing",
          "host-log-missing", "settings-missing"},
         "Quendril-1.0.0-win64: Quendril.asi is in Quendril-1.0.0-win64"},
        {"CopiesTheLoadersWouldAllLoad",
         [](GameFolder& g)
         { g.working().plugin("scripts/Quendril.asi").plugin("OldQuendril.asi"); },
         1,
         {"game-found", "loader-found", "host-found", "plugin-found", "plugin-duplicate",
          "loader-log-missing", "host-log-missing", "settings-missing"},
         "3 copies of Quendril would be loaded"},
        {"ChangedSinceTheZip",
         [](GameFolder& g)
         {
             // A line without a name, as a cut file may have, is passed over.
             g.working().file("SHA256SUMS.txt", std::string(64, '1') + "  \r\n" +
                                                    std::string(64, '0') + "  Quendril.asi\r\n");
         },
         1,
         {"game-found", "loader-found", "host-found", "plugin-found", "plugin-modified",
          "loader-log-missing", "host-log-missing", "settings-missing"}},
        {"LoaderFailedToLoadIt",
         [](GameFolder& g)
         {
             g.working().logs(loaderLog("ASI: Loading \"D:\\G\\Quendril.asi\"\r\n     "
                                        "\"Quendril.asi\" failed to load\r\n"),
                              hostLog(""));
         },
         1,
         {"game-found", "loader-found", "host-found", "plugin-found", "loader-log-failed",
          "host-log-not-registered", "settings-missing"},
         "asiloader.log:8: at its last start the ASI loader tried Quendril.asi and failed"},
        {"LoaderNeverTriedIt",
         [](GameFolder& g)
         { g.working().logs(loaderLog(loadedQuendril) + loaderLog(""), hostLog("")); },
         1,
         {"game-found", "loader-found", "host-found", "plugin-found", "loader-log-not-tried",
          "host-log-not-registered", "settings-missing"},
         "asiloader.log:13: at its last start the ASI loader did not try Quendril.asi"},
        {"RegisteredButNotYetStarted",
         [](GameFolder& g)
         {
             g.working().logs(loaderLog(loadedQuendril),
                              hostLog("[03:59:33] INIT: Registering script 'Quendril.asi' "
                                      "(0x00007FF98F0DA3C0)\r\n"));
         },
         0,
         {"game-found", "loader-found", "host-found", "plugin-found", "loader-log-loaded",
          "host-log-registered", "settings-missing"}},
        {"AScriptCallsAMissingNative",
         [](GameFolder& g)
         {
             g.working().logs(
                 loaderLog(loadedQuendril),
                 hostLog(registeredAndLaunched +
                         "[16:40:02] FATAL: Can't find native 0x63606A61DE68898A\r\n"));
         },
         1,
         {"game-found", "loader-found", "host-found", "plugin-found", "loader-log-loaded",
          "host-native-missing", "host-log-launched", "settings-missing"},
         "ScriptHookV.log:8: at its last start the script host stopped, since a script calls "
         "native 0x63606A61DE68898A"},
        {"SettingsWithAMistake",
         [](GameFolder& g)
         {
             g.working()
                 .logs(loaderLog(loadedQuendril), hostLog(registeredAndLaunched))
                 .file("quendril.INI", "; mine\r\n[Settings]\r\nEquipStrap=75\r\n");
         },
         1,
         {"game-found", "loader-found", "host-found", "plugin-found", "loader-log-loaded",
          "host-log-launched", "settings-warning"},
         "quendril.INI:3: EquipStrap is under [Settings]"},
        // Logs as they come: LF ends, NUL bytes, ANSI, a last line cut off, another tool's file.
        {"OddButReadableLogs",
         [](GameFolder& g)
         {
             g.working().logs(std::string("\0\xFF junk\n", 9) +
                                  "LOADER: Loading *.asi plugins\n"
                                  "ASI: Loading \"D:\\Spi\xE9le\\Quendril.asi\"\n"
                                  "     \"Quendril.asi\" => 00007FF",
                              "a file of another tool, with no start in it\r\n");
         },
         0,
         {"game-found", "loader-found", "host-found", "plugin-found", "loader-log-loaded",
          "host-log-missing", "settings-missing"},
         "asiloader.log:4: the ASI loader loaded Quendril.asi"},
        {"AHundredMegabyteLog",
         [](GameFolder& g)
         {
             std::string big;
             const std::string line =
                 "[16:37:38] CORE: something a script said " + std::string(60, '.') + "\r\n";
             while (big.size() < 100 << 20)
             {
                 big += line;
             }
             g.working()
                 .logs(loaderLog(loadedQuendril), hostLog(registeredAndLaunched + big))
                 .file("Quendril.ini", "[Keys]\r\nEquipStrap=75\r\n");
         },
         0, allWell},
    };
    return cases;
}

class Doctor : public testing::TestWithParam<DoctorCase>
{
};

std::vector<std::string> idsOf(const nlohmann::json& json)
{
    std::vector<std::string> ids;
    for (const nlohmann::json& finding : json.at("findings"))
    {
        ids.push_back(finding.at("id"));
    }
    return ids;
}

// The findings, their order and exit status, on both builds; every finding has its evidence.
TEST_P(Doctor, FindsWhatStandsInTheWay)
{
    const DoctorCase& c = GetParam();
    const fs::path folder = wineCaseFolder(std::string("Doctor.") + c.name);
    GameFolder game{folder / "game"};
    fs::create_directories(game.path);
    c.make(game);

    const CommandResult exe = runWine(windowsBuild / "quendril-ini.exe",
                                      {"doctor", "--json", windowsPath(game.path)}, folder);
    const CommandResult linux = runCommand(
        {QUENDRIL_INI_TOOL, "doctor", "--json", game.path.string()}, folder, folder / "linux");
    for (const CommandResult* result : {&exe, &linux})
    {
        const char* which = result == &exe ? ".exe" : "Linux build";
        EXPECT_EQ(result->status, c.status) << which << result->err;
        const nlohmann::json json = nlohmann::json::parse(result->out, nullptr, false);
        ASSERT_TRUE(json.is_object()) << which << result->out;
        EXPECT_EQ(idsOf(json), c.ids) << which;
        std::string all;
        for (const nlohmann::json& finding : json["findings"])
        {
            EXPECT_FALSE(finding.at("file").get<std::string>().empty()) << finding;
            EXPECT_TRUE(finding.at("severity") == "ok" || finding.at("severity") == "info" ||
                        !finding.at("fix").is_null() || finding.at("id") == "settings-warning")
                << "a problem without a fix: " << finding;
            all += finding["file"].get<std::string>() +
                   (finding["line"].is_null() ? "" : ":" + finding["line"].dump()) + ": " +
                   finding["message"].get<std::string>() + "\n";
        }
        EXPECT_NE(all.find(c.says), std::string::npos) << which << "\n" << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, Doctor, testing::ValuesIn(doctorCases()),
                         [](const testing::TestParamInfo<DoctorCase>& param)
                         { return param.param.name; });

// The text a Windows console shows, with its CRLF line ends as LF.
std::string shown(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// Double-clicked, the .exe looks at its own folder; a folder dropped on it is looked at, a file
// dropped on it is checked; and with a console of its own (here: --pause) it waits for Enter.
TEST(DoctorForms, DoubleClickAndDragAndDrop)
{
    const fs::path folder = wineCaseFolder("Doctor.Forms");
    GameFolder game{folder / "game"};
    fs::create_directories(game.path);
    game.working().file("Quendril.ini", "[Settings]\r\nAnimation=7\r\n");
    fs::copy_file(windowsBuild / "quendril-ini.exe", game.path / "quendril-ini.exe");
    fs::create_directories(folder / "elsewhere");

    const CommandResult doubleClicked =
        runWine(game.path / "quendril-ini.exe", {}, folder / "elsewhere");
    EXPECT_EQ(doubleClicked.status, 1) << doubleClicked.err;
    EXPECT_TRUE(
        shown(doubleClicked.out).starts_with("Game folder " + windowsPath(game.path) + ":\n"))
        << doubleClicked.out;
    EXPECT_NE(doubleClicked.out.find("[settings-warning]"), std::string::npos) << doubleClicked.out;

    const CommandResult notInAGame =
        runWine(windowsBuild / "quendril-ini.exe", {}, folder / "elsewhere");
    EXPECT_NE(notInAGame.out.find("Copy quendril-ini.exe into the folder that holds GTA5.exe"),
              std::string::npos)
        << notInAGame.out;

    const CommandResult droppedFolder =
        runWine(windowsBuild / "quendril-ini.exe", {windowsPath(game.path)}, folder / "elsewhere");
    EXPECT_EQ(droppedFolder.out, doubleClicked.out);

    const CommandResult droppedFile =
        runWine(windowsBuild / "quendril-ini.exe", {windowsPath(game.path / "Quendril.ini")},
                folder / "elsewhere");
    EXPECT_EQ(droppedFile.status, 1);
    EXPECT_NE(droppedFile.out.find("read as Windows reads it"), std::string::npos)
        << droppedFile.out;

    writeFile(folder / "enter.txt", "\r\n");
    const CommandResult paused =
        runCommand({"sh", "-c", "exec timeout 60 wine \"$1\" --pause \"$2\" < \"$3\"", "sh",
                    (windowsBuild / "quendril-ini.exe").string(), windowsPath(game.path),
                    (folder / "enter.txt").string()},
                   folder / "elsewhere", folder / "paused", {});
    EXPECT_EQ(paused.status, 1) << paused.err;
    EXPECT_TRUE(shown(paused.out)
                    .ends_with(" [settings-warning]\n0 problems and 1 warning: fix them from the "
                               "top.\n\nPress Enter to close this window.\n"))
        << paused.out;
}

TEST(DoctorForms, AFolderThatCannotBeLookedAtIsRefused)
{
    const fs::path folder = wineCaseFolder("Doctor.Refused");
    writeFile(folder / "a file", "x");
    for (const std::string& path : {(folder / "a file").string(), (folder / "missing").string()})
    {
        const CommandResult exe = runWine(windowsBuild / "quendril-ini.exe",
                                          {"doctor", "--json", windowsPath(path)}, folder);
        const CommandResult linux =
            runCommand({QUENDRIL_INI_TOOL, "doctor", path}, folder, folder / "linux");
        EXPECT_EQ(exe.status, 2) << exe.err;
        EXPECT_EQ(linux.status, 2) << linux.err;
        EXPECT_TRUE(nlohmann::json::parse(exe.out).contains("error")) << exe.out;
        EXPECT_NE(linux.err.find(path.ends_with("missing") ? "no such folder" : "not a folder"),
                  std::string::npos)
            << linux.err;
    }
}

} // namespace

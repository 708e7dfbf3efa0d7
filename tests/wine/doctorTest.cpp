// quendril-ini doctor on game folders made here: stand-ins of the game, the script host and an
// ASI loader with their version resources, the built Quendril.asi, and logs written as players
// post them. The .exe runs under Wine; the Linux build gives the same findings on the same folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "tests/common/doctorFolders.h"
#include "tests/wine/wineRun.h"

namespace fs = std::filesystem;

namespace
{

class Doctor : public testing::TestWithParam<DoctorCase>
{
};

// The findings, their order, severities and fixes, and the exit status, on both builds; every
// finding has its evidence.
void expectFindings(const DoctorCase& c, const fs::path& folder, const GameFolder& game)
{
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
        EXPECT_EQ(findingsOf(json), c.findings) << which;
        std::string all;
        for (const nlohmann::json& finding : json["findings"])
        {
            // A finding from a log that is there gives the log's time.
            const std::string file = finding.at("file");
            if ((file == "asiloader.log" || file == "ScriptHookV.log") &&
                fs::is_regular_file(game.path / file))
            {
                EXPECT_TRUE(std::regex_match(finding.value("written", std::string()),
                                             std::regex("20[0-9]{2}-[0-9]{2}-[0-9]{2} "
                                                        "[0-9]{2}:[0-9]{2}")))
                    << which << finding;
            }
            EXPECT_FALSE(finding.at("file").get<std::string>().empty()) << finding;
            EXPECT_TRUE(finding.at("severity") == "ok" || finding.at("severity") == "info" ||
                        !finding.at("fix").is_null() || finding.at("id") == "settings-warning")
                << "a problem without a fix: " << finding;
            all += finding["file"].get<std::string>() +
                   (finding["line"].is_null() ? "" : ":" + finding["line"].dump()) + ": " +
                   finding["message"].get<std::string>() + " " +
                   (finding["fix"].is_null() ? "" : finding["fix"].get<std::string>()) + "\n";
        }
        EXPECT_NE(all.find(c.says), std::string::npos) << which << "\n" << all;
        EXPECT_NE(all.find(c.alsoSays), std::string::npos) << which << "\n" << all;
    }
}

// Makes a case's game folder and checks both builds' findings there; the folder it returns stays
// for a look after a failure.
fs::path runCase(const std::string& suite, const DoctorCase& c)
{
    const fs::path folder = wineCaseFolder(suite + "." + c.name);
    GameFolder game{folder / "game"};
    fs::create_directories(game.path);
    c.make(game);
    expectFindings(c, folder, game);
    return folder;
}

TEST_P(Doctor, FindsWhatStandsInTheWay)
{
    runCase("Doctor", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Folders, Doctor, testing::ValuesIn(doctorCases()),
                         [](const testing::TestParamInfo<DoctorCase>& param)
                         { return param.param.name; });

// What once kept the doctor reading or holding without end, on both builds: a huge sparse log,
// 400,000 names in mods, and (below) a log that a writer adds to while the doctor reads. The work
// is bounded by construction (a log is read to its listed size, and of a large one only its ends;
// the snapshot holds its limit of names inside a folder too), so no time is asserted.
class DoctorFault : public testing::TestWithParam<DoctorCase>
{
};

const std::string hostLaunched = "at its last start the script host started Quendril's script";

const std::vector<DoctorCase>& faultCases()
{
    static const std::vector<DoctorCase> cases = {
        {"AHugeSparseLog",
         [](GameFolder& g)
         {
             // 99 GB of nothing, then the log of a start: its lines cannot be numbered.
             g.working().workingLogs();
             const fs::path log = g.path / "ScriptHookV.log";
             const std::string start = readFile(log);
             fs::resize_file(log, 99ull << 30);
             std::ofstream(log, std::ios::binary | std::ios::app) << "\r\n" << start;
         },
         0, allWellBut({{"settings-ok", "settings-missing: info"}}),
         "ScriptHookV.log: " + hostLaunched},
        {"FourHundredThousandNamesInMods",
         [](GameFolder& g)
         {
             g.working().workingLogs();
             fs::create_directories(g.path / "mods");
             for (int i = 0; i < 400000; ++i)
             {
                 std::ofstream(g.path / "mods" / ("part" + std::to_string(i) + ".rpf"));
             }
         },
         1, allWellBut({{"plugin-found", "+listing-cut: warning, fix"},
                        {"settings-ok", "settings-missing: info"}})},
    };
    return cases;
}

TEST_P(DoctorFault, FinishesWithTheFindings)
{
    // Hundreds of thousands of names, or a sparse file of 99 GB: not kept.
    fs::remove_all(runCase("DoctorFault", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Faults, DoctorFault, testing::ValuesIn(faultCases()),
                         [](const testing::TestParamInfo<DoctorCase>& param)
                         { return param.param.name; });

TEST(DoctorFaults, ALogThatGrowsWhileItIsRead)
{
    const fs::path folder = wineCaseFolder("DoctorFault.ALogThatGrowsWhileItIsRead");
    GameFolder game{folder / "game"};
    fs::create_directories(game.path);
    game.working().workingLogs();
    // As a script that writes without end: a line, then 64 MiB more of nothing, a hole that
    // fills no disk; far faster than any reader could follow.
    std::atomic<bool> stop = false;
    std::thread writer(
        [&]
        {
            const fs::path log = game.path / "ScriptHookV.log";
            while (!stop)
            {
                std::ofstream(log, std::ios::binary | std::ios::app)
                    << "[16:37:38] CORE: a script says something\r\n";
                std::error_code atTheLimit;
                fs::resize_file(log, fs::file_size(log, atTheLimit) + (64 << 20), atTheLimit);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    expectFindings({"ALogThatGrowsWhileItIsRead", nullptr, 0,
                    allWellBut({{"settings-ok", "settings-missing: info"}}), hostLaunched},
                   folder, game);
    stop = true;
    writer.join();
    fs::remove_all(folder);
}

// The text a Windows console shows, with its CRLF line ends as LF.
std::string shown(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// Double-clicked, the .exe looks at its own folder (elsewhere: installTest.cpp); a folder dropped
// on it is looked at, a file dropped on it is checked; and with a console of its own (here:
// --pause) it waits for Enter.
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
        runCommand({"sh", "-c", "exec timeout 60 \"$0\" \"$1\" --pause \"$2\" < \"$3\"",
                    wineLauncher, (windowsBuild / "quendril-ini.exe").string(),
                    windowsPath(game.path), (folder / "enter.txt").string()},
                   folder / "elsewhere", folder / "paused", {});
    EXPECT_EQ(paused.status, 1) << paused.err;
    EXPECT_TRUE(shown(paused.out)
                    .ends_with(" [settings-warning]\n0 problems and 1 warning: fix it "
                               "(Quendril.ini:2 [settings-warning]).\n\nPress "
                               "Enter to close this window.\n"))
        << paused.out;
}

// A game folder past Windows' old limit of 260 characters is read whole, as any other.
TEST(DoctorForms, AGameFolderWithALongPath)
{
    const fs::path folder = wineCaseFolder("Doctor.LongPath");
    GameFolder game{folder};
    for (int i = 0; game.path.string().size() < 300; ++i)
    {
        game.path /= "Grand Theft Auto V " + std::string(40, char('a' + i));
    }
    fs::create_directories(game.path);
    game.working().workingLogs();
    const CommandResult exe = runWine(windowsBuild / "quendril-ini.exe",
                                      {"doctor", "--json", windowsPath(game.path)}, folder);
    const CommandResult linux = runCommand(
        {QUENDRIL_INI_TOOL, "doctor", "--json", game.path.string()}, folder, folder / "linux");
    for (const CommandResult* result : {&exe, &linux})
    {
        EXPECT_EQ(result->status, 0) << result->out << result->err;
        const nlohmann::json json = nlohmann::json::parse(result->out, nullptr, false);
        ASSERT_TRUE(json.is_object()) << result->out;
        EXPECT_EQ(findingsOf(json), allWellBut({{"settings-ok", "settings-missing: info"}}));
    }
}

// How players name the folder on Windows: a path on the current drive, a quoted path whose
// trailing backslash Windows takes for a quote, one with blanks left unquoted, a command in
// another case, the game's own program dropped on the .exe, and Windows' way to ask for help.
TEST(DoctorForms, PathsAsWindowsPassesThem)
{
    const fs::path folder = wineCaseFolder("Doctor.Paths");
    GameFolder game{folder / "Grand Theft Auto V"};
    fs::create_directories(game.path);
    game.enhanced();
    const std::string path = windowsPath(game.path);
    const auto exe = [&](const std::vector<std::string>& arguments)
    { return runWine(windowsBuild / "quendril-ini.exe", arguments, folder); };

    const auto seesTheGame = [](const CommandResult& result)
    {
        return result.status == 0 &&
               result.out.find("GTA5_Enhanced.exe: the game, Enhanced edition") !=
                   std::string::npos;
    };
    // "Z:\...\Grand Theft Auto V\" reaches the program as Z:\...\Grand Theft Auto V".
    EXPECT_TRUE(seesTheGame(exe({"DOCTOR", path + "\""})));
    // "Z:\...\Grand Theft Auto V\" --json, which Windows would read as one word up to the end.
    const CommandResult json = exe({"doctor", path + "\" --json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(nlohmann::json::parse(json.out, nullptr, false).is_object()) << json.out;
    // Z:\work\... is \work\... and /work\... on the drive Wine starts in.
    EXPECT_TRUE(seesTheGame(exe({"doctor", path.substr(2)})));
    EXPECT_TRUE(seesTheGame(exe({"doctor", "/" + path.substr(3)})));
    EXPECT_TRUE(seesTheGame(exe({path + "\\GTA5_Enhanced.exe"})));
    // Double-clicked in Enhanced's folder, it looks at that folder.
    fs::copy_file(windowsBuild / "quendril-ini.exe", game.path / "quendril-ini.exe");
    EXPECT_TRUE(seesTheGame(runWine(game.path / "quendril-ini.exe", {}, folder)));

    const CommandResult split = exe({"doctor", (folder / "Grand").string(), "Theft", "Auto", "V"});
    EXPECT_EQ(split.status, 2);
    EXPECT_NE(split.err.find("A path with blanks goes in quotes: \"" + (folder / "Grand").string() +
                             " Theft Auto V\"."),
              std::string::npos)
        << split.err;
    for (const char* help : {"/?", "-?"})
    {
        const CommandResult asked = exe({help});
        EXPECT_EQ(asked.status, 0) << help;
        EXPECT_NE(asked.out.find("Usage:"), std::string::npos) << help << asked.out;
    }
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

// What the helper's .exe does with what a player drops on it: in the unzipped release a game
// folder is where to install; anywhere, a loader's or the host's log has the doctor look at its
// folder, as the game's own files do.
#include <gtest/gtest.h>

#include "tests/common/doctorFolders.h"
#include "tests/wine/unzippedRelease.h"
#include "tests/wine/wineRun.h"

namespace fs = std::filesystem;

namespace
{

TEST(Dropped, AGameFolderOnTheReleaseIsWhereToInstall)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    const fs::path release = unzippedRelease(folder / "Quendril-" QUENDRIL_VERSION "-win64");
    GameFolder game{folder / "Grand Theft Auto V"};
    fs::create_directories(game.path);
    game.standIn("legacy").standIn("host").standIn("legacy-loader");

    const CommandResult declined = runWine(release / "quendril-ini.exe", {windowsPath(game.path)},
                                           folder, std::string("n\r\n"));
    EXPECT_EQ(declined.status, 2) << declined.out << declined.err;
    EXPECT_TRUE(declined.out.starts_with("Install Quendril " QUENDRIL_VERSION " into " +
                                         windowsPath(game.path) + " (Legacy 1.0.3095.0)? [Y/n] "))
        << declined.out;
    EXPECT_NE(declined.err.find("not installed, as you answered"), std::string::npos)
        << declined.err;
    EXPECT_FALSE(fs::exists(game.path / "Quendril.asi"));
}

// Logs in any letter case, beside a file that is neither the game's nor settings.
TEST(Dropped, ALogHasTheDoctorLookAtItsFolder)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    GameFolder game{folder / "game"};
    fs::create_directories(game.path);
    game.working().workingLogs();
    const CommandResult doctor = runWine(helperExe, {"doctor", windowsPath(game.path)}, folder);
    ASSERT_EQ(doctor.status, 0) << doctor.out << doctor.err;
    for (const char* log : {"ScriptHookV.log", "ASILOADER.LOG"})
    {
        const CommandResult dropped = runWine(helperExe, {windowsPath(game.path / log)}, folder);
        EXPECT_EQ(dropped.status, 0) << log;
        EXPECT_EQ(dropped.out, doctor.out) << log;
    }
}

// A plug-in in scripts\ and a log two folders below the game folder have the doctor look at the
// game folder; a file of the game's setup with no game folder above it, at its own folder.
TEST(Dropped, AFileBelowTheGameFolderHasTheDoctorLookAtTheGameFolder)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    GameFolder game{folder / "game"};
    fs::create_directories(game.path);
    game.working()
        .workingLogs()
        .plugin("scripts/Quendril.asi")
        .file("mods/logs/ScriptHookV.log", "");
    const CommandResult doctor = runWine(helperExe, {"doctor", windowsPath(game.path)}, folder);
    for (const char* file : {"scripts/Quendril.asi", "mods/logs/ScriptHookV.log"})
    {
        const CommandResult dropped = runWine(helperExe, {windowsPath(game.path / file)}, folder);
        EXPECT_EQ(dropped.status, doctor.status) << file << dropped.err;
        EXPECT_EQ(dropped.out, doctor.out) << file;
    }
    writeFile(folder / "elsewhere" / "Quendril.asi", "");
    const CommandResult alone =
        runWine(helperExe, {windowsPath(folder / "elsewhere" / "Quendril.asi")}, folder);
    EXPECT_NE(alone.out.find("Game folder " + windowsPath(folder / "elsewhere") + ":"),
              std::string::npos)
        << alone.out;
}

} // namespace

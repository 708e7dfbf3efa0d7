// The helper's one way of changing a player's file, on Linux: a rename over the file, never a
// write into it; a removal that is checked; links found on a path.
#include <gtest/gtest.h>

#include "tests/common/commandRun.h"
#include "tools/quendril-ini/platform/fileChanges.h"
#include "tools/quendril-ini/platform/platform.h"

namespace fs = std::filesystem;

namespace
{

fs::path freshFolder(const std::string& name)
{
    const fs::path folder = fs::path(QUENDRIL_TEST_CASES) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(FileChanges, WriteReplacesByRenameAndRemoveIsCheckedAndGoneIsNoFailure)
{
    const fs::path folder = freshFolder("FileChanges");
    writeFile(folder / "Quendril.ini", "old");
    fs::create_hard_link(folder / "Quendril.ini", folder / "other name");
    EXPECT_EQ(ini::writeChecked(folder / "Quendril.ini", "new"), std::nullopt);
    EXPECT_EQ(readFile(folder / "Quendril.ini"), "new");
    EXPECT_EQ(readFile(folder / "other name"), "old");
    // Into a folder that is not there: the reason, and nothing left behind.
    EXPECT_NE(ini::writeChecked(folder / "gone" / "Quendril.ini", "new"), std::nullopt);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    EXPECT_EQ(ini::removeChecked(folder / "other name", std::nullopt), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / "other name"));
    EXPECT_EQ(ini::removeChecked(folder / "other name", std::nullopt), std::nullopt);
    // Judged by the file's identity where it is known: a name that leads to another file than the
    // one removed, as Wine shows two names alike, is no failure; the same file still there is.
    writeFile(folder / "removed", "a");
    const auto removed = ini::identityOf(folder / "removed");
    ASSERT_NE(removed, std::nullopt);
    fs::create_directory(folder / "a folder");
    EXPECT_EQ(ini::removeChecked(folder / "a folder", removed), std::nullopt);
    EXPECT_NE(ini::removeChecked(folder / "a folder", ini::identityOf(folder / "a folder")),
              std::nullopt);
    EXPECT_EQ(ini::removeChecked(folder / "removed", removed), std::nullopt);
    // A folder in the file's place stays, and the reason is the system's.
    const auto refused = ini::removeChecked(folder / "a folder", std::nullopt);
    ASSERT_NE(refused, std::nullopt);
    EXPECT_EQ(refused->find("Success"), std::string::npos) << *refused;
}

// A file put in place is on the disk with its name: its bytes synced before the rename, and its
// folder after it, as the system calls of a run of new --force show.
TEST(FileChanges, AReplacedFileAndItsFolderAreSynced)
{
    const fs::path folder = freshFolder("FileChanges.Synced");
    writeFile(folder / "Quendril.ini", "old");
    // Without the leak check, which cannot run under a tracer.
    const CommandResult traced = runCommand(
        {"strace", "-f", "-y", "-e", "trace=rename,renameat,renameat2,fsync", "-o",
         (folder / "calls.txt").string(), QUENDRIL_INI_TOOL, "new", "--force", "Quendril.ini"},
        folder, folder / "logs", {{"ASAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_EQ(traced.status, 0) << traced.err;
    const std::string calls = readFile(folder / "calls.txt");
    const std::size_t renamed = calls.find("\"Quendril.ini\") = 0");
    ASSERT_NE(renamed, std::string::npos) << calls;
    EXPECT_NE(calls.rfind(".quendril-part>) = 0", renamed), std::string::npos) << calls;
    EXPECT_NE(calls.find("fsync(", renamed), std::string::npos) << calls;
    EXPECT_NE(calls.find("<" + fs::canonical(folder).string() + ">) = 0", renamed),
              std::string::npos)
        << calls;
}

TEST(FileChanges, LinksOnTheWayAreFoundFromTheFolderDown)
{
    const fs::path folder = freshFolder("LinksOnTheWay");
    fs::create_directories(folder / "game" / "scripts");
    fs::create_directory_symlink(folder / "game" / "scripts", folder / "game" / "plugins");
    fs::create_symlink(folder / "elsewhere", folder / "game" / "Quendril.asi");
    // The folder itself may be a link: only what lies below it counts.
    fs::create_directory_symlink(folder / "game", folder / "linked game");
    const fs::path game = folder / "linked game";
    const std::pair<fs::path, std::optional<fs::path>> cases[] = {
        {game / "scripts" / "Quendril.asi", std::nullopt},
        {game / "plugins" / "Quendril.asi", game / "plugins"},
        {game / "Quendril.asi", game / "Quendril.asi"},
        {game / "not there" / "Quendril.asi", std::nullopt},
    };
    for (const auto& [file, link] : cases)
    {
        EXPECT_EQ(ini::linkOnTheWay(game, file), link) << file;
    }
}

} // namespace

// The one way of changing a player's file, on a system that says it did what it did not: the
// three file operations it rests on, done here for real and then undone or spoiled as the test
// asks, so that only its own checks can tell. Systems do this (Wine has said a file was removed
// that was still there); a disk that is not read back cannot be trusted to hold what was written.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/common/commandRun.h"
#include "tools/quendril-ini/platform/fileChanges.h"
#include "tools/quendril-ini/platform/platform.h"

namespace fs = std::filesystem;

namespace
{

enum class Lie
{
    none,
    temporaryShort,     // the temporary file is written one byte short
    renameNotDone,      // the rename is said done, the old file stays
    renamedFileSpoiled, // the rename is done, but the file then holds other bytes
    removalNotDone,     // the removal is said done, the file stays
};

Lie lie = Lie::none;

void writeBytes(const fs::path& file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

} // namespace

namespace ini
{

std::optional<std::string> createNewFile(const fs::path& file, std::string_view bytes)
{
    writeBytes(file, lie == Lie::temporaryShort ? bytes.substr(0, bytes.size() - 1) : bytes);
    return std::nullopt;
}

std::optional<std::string> replaceFile(const fs::path& from, const fs::path& to)
{
    if (lie == Lie::renameNotDone)
    {
        return std::nullopt;
    }
    fs::rename(from, to);
    if (lie == Lie::renamedFileSpoiled)
    {
        writeBytes(to, "spoiled");
    }
    return std::nullopt;
}

std::optional<std::string> removeName(const fs::path& file)
{
    if (lie != Lie::removalNotDone)
    {
        std::error_code error;
        fs::remove(file, error);
    }
    return std::nullopt;
}

// The checks below look by name.
std::optional<FileIdentity> identityOf(const fs::path&)
{
    return std::nullopt;
}

} // namespace ini

namespace
{

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each lie is caught: the step says why it failed instead of "written" or "removed".
TEST(FileChangesOnALyingSystem, NothingIsSaidDoneThatIsNotSo)
{
    const fs::path folder = fs::path(QUENDRIL_TEST_CASES) / "LyingFileSystem";
    struct Case
    {
        Lie lie;
        bool failed;
        std::string after; // what Quendril.ini holds afterwards
    };
    const Case cases[] = {
        {Lie::none, false, "new"},
        {Lie::temporaryShort, true, "old"},
        {Lie::renameNotDone, true, "old"},
        {Lie::renamedFileSpoiled, true, "spoiled"},
    };
    for (const Case& c : cases)
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeFile(folder / "Quendril.ini", "old");
        lie = c.lie;
        const std::optional<std::string> failed = ini::writeChecked(folder / "Quendril.ini", "new");
        lie = Lie::none;
        EXPECT_EQ(failed.has_value(), c.failed) << int(c.lie);
        EXPECT_EQ(readFile(folder / "Quendril.ini"), c.after) << int(c.lie);
        // No temporary is left behind where the rename did not take it.
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Quendril.ini"}) << int(c.lie);
    }

    writeFile(folder / "Quendril.asi", "plug-in");
    lie = Lie::removalNotDone;
    const std::optional<std::string> kept = ini::removeChecked(folder / "Quendril.asi", std::nullopt);
    lie = Lie::none;
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(fs::exists(folder / "Quendril.asi"));
    EXPECT_EQ(ini::removeChecked(folder / "Quendril.asi", std::nullopt), std::nullopt);
}

} // namespace

// find under Wine with registry records too long for any path, put in the prefix by reg import
// (reg add takes no value longer than a command line), and removed again however the test ends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/common/doctorFolders.h"
#include "tests/wine/wineRun.h"

namespace fs = std::filesystem;

namespace
{

const std::string rockstarKey = "HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games";

// Rockstar's registry key, with these values, for as long as it lives.
class RockstarValues
{
  public:
    RockstarValues(fs::path work, const std::vector<std::pair<std::string, std::string>>& values)
        : work_(std::move(work))
    {
        remove();
        // A .reg file doubles its backslashes; of version 5 it is UTF-16, so that any letter of a
        // folder's name comes through.
        std::string file = "Windows Registry Editor Version 5.00\r\n\r\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Rockstar "
                           "Games\\Grand Theft Auto V]\r\n";
        for (auto [name, data] : values)
        {
            for (std::size_t at = 0; (at = data.find('\\', at)) != std::string::npos; at += 2)
            {
                data.insert(at, "\\");
            }
            file += "\"" + name + "\"=\"" + data + "\"\r\n";
        }
        std::string bytes = "\xFF\xFE";
        for (const char16_t unit : fs::u8path(file).u16string())
        {
            bytes += char(unit & 0xFF);
            bytes += char(unit >> 8);
        }
        writeFile(work_ / "records.reg", bytes);
        const CommandResult imported =
            runWine("reg", {"import", windowsPath(work_ / "records.reg")}, work_);
        EXPECT_EQ(imported.status, 0) << imported.out << imported.err;
    }
    ~RockstarValues() { remove(); }
    RockstarValues(const RockstarValues&) = delete;
    RockstarValues& operator=(const RockstarValues&) = delete;

  private:
    void remove() { runWine("reg", {"delete", rockstarKey, "/f"}, work_); }

    fs::path work_;
};

// One record within Windows' limit of 32,767 characters, over 12,000 folders deep, which names the
// game, and one 100,000 folders deep, which names nothing: with MinGW's lexically_normal, which
// takes time in the square of the depth, find took seconds for the first and over 120 s for the
// second.
TEST(FindRecords, DeepRecordsAreFollowedOrRefusedAtOnce)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    fs::create_directories(folder / "work");
    GameFolder game{folder / "Deep"};
    fs::create_directories(game.path);
    game.standIn("legacy");
    std::string deep = windowsPath(game.path);
    while (deep.size() < 32000)
    {
        deep += "\\x\\..";
    }
    std::string tooDeep = "C:";
    for (int level = 0; level < 100000; ++level)
    {
        tooDeep += "\\x";
    }
    const RockstarValues values(folder / "work",
                                {{"InstallFolder", deep}, {"InstallFolderEpic", tooDeep}});

    const CommandResult found =
        runWine(windowsBuild / "quendril-ini.exe", {"find", "--json"}, folder / "work");
    EXPECT_EQ(found.status, 0) << found.err;
    const nlohmann::json json = nlohmann::json::parse(found.out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << found.out.substr(0, 2000);
    EXPECT_EQ(json["installs"], (nlohmann::json{{{"folder", windowsPath(game.path)},
                                                 {"edition", "legacy"},
                                                 {"version", "1.0.3095.0"},
                                                 {"source", "rockstar"}}}));
    EXPECT_EQ(json["skipped"],
              (nlohmann::json{{{"record", rockstarKey + "\\Grand Theft Auto V InstallFolderEpic"},
                               {"why", "it is damaged: 200002 characters long, longer than any "
                                       "path on Windows (32,767)"}}}));
}

} // namespace

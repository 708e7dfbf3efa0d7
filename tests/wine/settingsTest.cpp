// Quendril.ini as the platform's own reader reads it, seen through what the real DLL then does.
// Where Wine and Windows read a file differently, there is no case here: see docs/ini-reader.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "tests/common/iniCorpus.h"
#include "tests/wine/settingsSeen.h"
#include "tests/wine/wineRun.h"

class Settings : public testing::TestWithParam<IniFile>
{
};

TEST_P(Settings, DllBehavesAsTheValuesReadImply)
{
    const IniFile& file = GetParam();
    // Hold both the default key and any key the file sets, so whichever is polled is down.
    std::optional<std::int64_t> key;
    if (const std::string& b = file.behaviour; b.find(", key ") != std::string::npos)
    {
        key = std::stoll(b.substr(b.find(", key ") + 6));
    }
    WineRun result =
        runUnderWine({std::string("Settings.") + file.name, scenarioHolding(key), file.bytes});
    ASSERT_EQ(result.status, 0) << result.err;
    // The three reads of the platform's reader come first, then the script registers.
    ASSERT_GE(result.lines.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(result.lines[i].starts_with("GetPrivateProfileIntA(")) << result.lines[i];
    }
    EXPECT_EQ(result.lines[3], "scriptRegister(plug-in module)");
    EXPECT_EQ(settingsSeen(result.events), file.behaviour);
}

std::vector<IniFile> filesWithBehaviour()
{
    std::vector<IniFile> files;
    std::copy_if(iniCorpus().begin(), iniCorpus().end(), std::back_inserter(files),
                 [](const IniFile& file) { return !file.behaviour.empty(); });
    return files;
}

INSTANTIATE_TEST_SUITE_P(IniFiles, Settings, testing::ValuesIn(filesWithBehaviour()),
                         [](const testing::TestParamInfo<IniFile>& param)
                         { return param.param.name; });

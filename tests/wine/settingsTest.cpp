// Quendril.ini as the platform's own reader reads it, seen through what the real DLL then does.
// Where Wine and Windows read a file differently, there is no case here: see docs/ini-reader.md.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/common/iniCorpus.h"
#include "tests/wine/settingsSeen.h"
#include "tests/wine/wineRun.h"

struct SettingsCase
{
    const char* name;      // of the file in the corpus
    const char* behaviour; // as settingsSeen() puts it
};

static void PrintTo(const SettingsCase& c, std::ostream* out)
{
    *out << c.name;
}

class Settings : public testing::TestWithParam<SettingsCase>
{
};

TEST_P(Settings, DllBehavesAsTheValuesReadImply)
{
    const SettingsCase& c = GetParam();
    // Hold both the default key and any key the case sets, so whichever is polled is down.
    std::optional<std::int64_t> key;
    if (const std::string b = c.behaviour; b.find(", key ") != std::string::npos)
    {
        key = std::stoll(b.substr(b.find(", key ") + 6));
    }
    WineRun result = runUnderWine(
        {std::string("Settings.") + c.name, scenarioHolding(key), corpusFile(c.name).bytes});
    ASSERT_EQ(result.status, 0) << result.err;
    // The three reads of the platform's reader come first, then the script registers.
    ASSERT_GE(result.lines.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(result.lines[i].starts_with("GetPrivateProfileIntA(")) << result.lines[i];
    }
    EXPECT_EQ(result.lines[3], "scriptRegister(plug-in module)");
    EXPECT_EQ(settingsSeen(result.events), c.behaviour);
}

#define PISTOL ", weapon 0x000000001B06D571"

INSTANTIATE_TEST_SUITE_P(
    IniFiles, Settings,
    testing::Values(
        SettingsCase{"NoFile", "mode 1, key 73" PISTOL},
        SettingsCase{"DefaultFile", "mode 1, key 73" PISTOL},
        SettingsCase{"OnlyKeysSection", "mode 1, key 75" PISTOL},
        SettingsCase{"KeysInTheWrongSections", "mode 1, key 73" PISTOL},
        SettingsCase{"ModeZero", "no mode: hotkey never polled"},
        SettingsCase{"ModeTwo", "mode 2, key 73" PISTOL},
        SettingsCase{"ModeThree", "mode 3, key 73" PISTOL},
        SettingsCase{"ModeFour", "no mode: hotkey never polled"},
        SettingsCase{"ModeMinusOne", "no mode: hotkey never polled"},
        SettingsCase{"WeaponHashWithBit31", "mode 1, key 73, weapon 0x00000000A2719263"},
        SettingsCase{"NegativeWeapon", "mode 1, key 73, weapon 0x00000000FFFFFFFF"},
        SettingsCase{"NegativeKey", "no sequence, key -5, weapon not asked"},
        SettingsCase{"PlusSign", "mode 2, key 73" PISTOL},
        SettingsCase{"WrapsAt2To32", "mode 2, key 0" PISTOL},
        SettingsCase{"DigitsThenText", "mode 1, key 75" PISTOL},
        SettingsCase{"NameInsteadOfNumber", "mode 1, key 73, weapon 0x0000000000000000"},
        SettingsCase{"EmptyValue", "mode 1, key 73" PISTOL},
        SettingsCase{"BlanksAroundNamesAndValues", "mode 2, key 73" PISTOL},
        SettingsCase{"LineFeedsOnly", "mode 3, key 75" PISTOL},
        SettingsCase{"NamesInAnyCase", "mode 2, key 75" PISTOL},
        SettingsCase{"Comments", "mode 2, key 73" PISTOL},
        SettingsCase{"DuplicateKeysFirstWins", "mode 2, key 73" PISTOL},
        SettingsCase{"BinaryFile", "mode 1, key 73" PISTOL}),
    [](const testing::TestParamInfo<SettingsCase>& param) { return param.param.name; });

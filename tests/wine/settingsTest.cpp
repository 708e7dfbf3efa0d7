// Quendril.ini as the platform's own reader reads it, seen through what the real DLL then does.
// Where Wine and Windows read a file differently, there is no case here: see docs/ini-reader.md.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sim/nativeTable.h"
#include "tests/wine/wineRun.h"

namespace
{

struct SettingsCase
{
    const char* name;
    std::optional<std::string> ini;
    const char* behaviour; // as observe() puts it
};

// What the DLL showed of its three settings in one iteration with the hotkey it polls held down:
// the mode by the clip it played, the key it polled, and the weapon slot it asked about.
std::string observe(const std::vector<sim::HostEvent>& events)
{
    std::optional<std::int64_t> key;
    std::string clip;
    std::optional<std::uint64_t> weaponSlot;
    const sim::NativeInfo* current = nullptr;
    std::size_t pushes = 0;
    for (const sim::HostEvent& event : events)
    {
        if (event.op == sim::Op::KeyPoll && !key)
        {
            key = event.number;
        }
        else if (event.op == sim::Op::NativeInit)
        {
            current = sim::findNative(event.value);
            pushes = 0;
        }
        else if (event.op == sim::Op::NativePush && current != nullptr)
        {
            ++pushes;
            if (current->name == "HAS_PED_GOT_WEAPON" && pushes == 2 && !weaponSlot)
            {
                weaponSlot = event.value;
            }
            if (current->name == "TASK_PLAY_ANIM" && pushes == 3 && clip.empty())
            {
                clip = event.text;
            }
        }
    }
    if (!key)
    {
        return "no mode: hotkey never polled";
    }
    const char* mode = clip == "intro" ? "mode 1"
                       : clip == "0"   ? "mode 2"
                       : clip == "-0"  ? "mode 3"
                                       : "no sequence";
    char weapon[24] = "not asked";
    if (weaponSlot)
    {
        std::snprintf(weapon, sizeof weapon, "0x%016llX",
                      static_cast<unsigned long long>(*weaponSlot));
    }
    return std::string(mode) + ", key " + std::to_string(*key) + ", weapon " + weapon;
}

std::string scenarioHolding(const std::optional<std::int64_t>& key)
{
    std::string text;
    for (std::int64_t code : {std::int64_t{73}, key.value_or(73)})
    {
        if (code >= 0 && code <= 255)
        {
            text += "at 0 key " + std::to_string(code) + " down\n";
        }
    }
    return text + "run 1 iterations\n";
}

const std::string binary = []
{
    std::string bytes;
    for (int i = 0; i < 512; ++i)
    {
        bytes += static_cast<char>((i * 37 + 11) % 256);
    }
    return bytes;
}();

void PrintTo(const SettingsCase& c, std::ostream* out)
{
    *out << c.name;
}

class Settings : public testing::TestWithParam<SettingsCase>
{
};

} // namespace

TEST_P(Settings, DllBehavesAsTheValuesReadImply)
{
    const SettingsCase& c = GetParam();
    // Hold both the default key and any key the case sets, so whichever is polled is down.
    std::optional<std::int64_t> key;
    if (const std::string b = c.behaviour; b.find(", key ") != std::string::npos)
    {
        key = std::stoll(b.substr(b.find(", key ") + 6));
    }
    WineRun result = runUnderWine({std::string("Settings.") + c.name, scenarioHolding(key), c.ini});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_FALSE(result.lines.empty());
    EXPECT_EQ(result.lines.front(), "scriptRegister(plug-in module)");
    EXPECT_EQ(observe(result.events), c.behaviour);
}

#define PISTOL ", weapon 0x000000001B06D571"

INSTANTIATE_TEST_SUITE_P(
    IniFiles, Settings,
    testing::Values(
        SettingsCase{"NoFile", std::nullopt, "mode 1, key 73" PISTOL},
        SettingsCase{
            "DefaultFile",
            "[Settings]\r\nAnimation=1\r\nStrap=453432689\r\n\r\n[Keys]\r\nEquipStrap=73\r\n",
            "mode 1, key 73" PISTOL},
        SettingsCase{"OnlyKeysSection", "[Keys]\r\nEquipStrap=75\r\n", "mode 1, key 75" PISTOL},
        SettingsCase{"KeysInTheWrongSections",
                     "[Settings]\r\nEquipStrap=75\r\n[Keys]\r\nAnimation=2\r\nStrap=1\r\n",
                     "mode 1, key 73" PISTOL},
        SettingsCase{"ModeZero", "[Settings]\r\nAnimation=0\r\n", "no mode: hotkey never polled"},
        SettingsCase{"ModeTwo", "[Settings]\r\nAnimation=2\r\n", "mode 2, key 73" PISTOL},
        SettingsCase{"ModeThree", "[Settings]\r\nAnimation=3\r\n", "mode 3, key 73" PISTOL},
        SettingsCase{"ModeFour", "[Settings]\r\nAnimation=4\r\n", "no mode: hotkey never polled"},
        SettingsCase{"ModeMinusOne", "[Settings]\r\nAnimation=-1\r\n",
                     "no mode: hotkey never polled"},
        SettingsCase{"WeaponHashWithBit31", "[Settings]\r\nStrap=2725352035\r\n",
                     "mode 1, key 73, weapon 0x00000000A2719263"},
        SettingsCase{"NegativeWeapon", "[Settings]\r\nStrap=-1\r\n",
                     "mode 1, key 73, weapon 0x00000000FFFFFFFF"},
        SettingsCase{"NegativeKey", "[Keys]\r\nEquipStrap=-5\r\n",
                     "no sequence, key -5, weapon not asked"},
        SettingsCase{"PlusSign", "[Settings]\r\nAnimation=+2\r\n", "mode 2, key 73" PISTOL},
        SettingsCase{"WrapsAt2To32",
                     "[Settings]\r\nAnimation=4294967298\r\n[Keys]\r\nEquipStrap=4294967296\r\n",
                     "mode 2, key 0" PISTOL},
        SettingsCase{"DigitsThenText", "[Keys]\r\nEquipStrap=75abc\r\n", "mode 1, key 75" PISTOL},
        SettingsCase{"NameInsteadOfNumber", "[Settings]\r\nStrap=WEAPON_PISTOL\r\n",
                     "mode 1, key 73, weapon 0x0000000000000000"},
        SettingsCase{"EmptyValue", "[Settings]\r\nAnimation=\r\n[Keys]\r\nEquipStrap=\r\n",
                     "mode 1, key 73" PISTOL},
        SettingsCase{"BlanksAroundNamesAndValues", "[Settings]\r\n  Animation   =   2  \r\n",
                     "mode 2, key 73" PISTOL},
        SettingsCase{"LineFeedsOnly", "[Settings]\nAnimation=3\n[Keys]\nEquipStrap=75\n",
                     "mode 3, key 75" PISTOL},
        SettingsCase{"NamesInAnyCase", "[SETTINGS]\r\nanimation=2\r\n[keys]\r\nEQUIPSTRAP=75\r\n",
                     "mode 2, key 75" PISTOL},
        SettingsCase{
            "Comments",
            "; Quendril settings\r\n[Settings]\r\n;Animation=3\r\nAnimation=2 ; quick draw\r\n",
            "mode 2, key 73" PISTOL},
        SettingsCase{"DuplicateKeysFirstWins", "[Settings]\r\nAnimation=2\r\nAnimation=3\r\n",
                     "mode 2, key 73" PISTOL},
        SettingsCase{"BinaryFile", binary, "mode 1, key 73" PISTOL}),
    [](const testing::TestParamInfo<SettingsCase>& param) { return param.param.name; });

// The settings helper's own logic: names and numbers, the check's warnings, and the file it writes.
#include <gtest/gtest.h>

#include <set>

#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/settingsCheck.h"
#include "tools/quendril-ini/settingsText.h"

namespace
{

TEST(GameData, WeaponHashesAreTheGamesOwn)
{
    EXPECT_EQ(gamedata::gameHash("WEAPON_PISTOL"), 453432689u);
    EXPECT_EQ(gamedata::gameHash("WEAPON_UNARMED"), 0xA2719263u);
    EXPECT_EQ(gamedata::gameHash("WEAPON_COMBATPISTOL"), 0x5EF9FEC4u);
    EXPECT_EQ(gamedata::gameHash("WEAPON_PISTOL50"), 0x99AEEB3Bu);
    EXPECT_EQ(gamedata::gameHash("weapon_unarmed"), 0xA2719263u);
    EXPECT_EQ(gamedata::weaponName(0xA2719263u), "WEAPON_UNARMED");
    EXPECT_FALSE(gamedata::weaponName(0x12345678u).has_value());
}

TEST(GameData, NoTwoWeaponsOrKeysShareAHashCodeOrName)
{
    std::set<std::uint32_t> hashes;
    for (std::string_view name : gamedata::weaponNames())
    {
        EXPECT_TRUE(hashes.insert(gamedata::gameHash(name)).second) << name;
    }
    std::set<int> codes;
    std::set<std::string_view> browserNames;
    for (const gamedata::VirtualKey& key : gamedata::virtualKeys())
    {
        EXPECT_TRUE(codes.insert(key.code).second) << key.name;
        EXPECT_TRUE(key.browserName.empty() || browserNames.insert(key.browserName).second)
            << key.name;
        // Every name and alias leads back to this key, not to one listed before it.
        EXPECT_EQ(gamedata::findVirtualKey(key.name), &key) << key.name;
        std::string_view aliases = key.aliases;
        while (!aliases.empty())
        {
            const std::string_view alias = aliases.substr(0, aliases.find(' '));
            EXPECT_EQ(gamedata::findVirtualKey(alias), &key) << alias;
            aliases.remove_prefix(std::min(aliases.size(), alias.size() + 1));
        }
    }
}

TEST(GameData, KeyNamesAsPlayersTypeThem)
{
    const std::pair<const char*, int> cases[] = {
        {"I", 73},       {"F5", 116},     {"vk_f5", 116},   {"f 24", 135},
        {"Numpad0", 96}, {"page-up", 33}, {"Shift", 0x10},  {"LShift", 0xA0},
        {"RCtrl", 0xA3}, {"Alt", 0x12},   {"XButton1", 5},  {"Mouse5", 6},
        {"MButton", 4},  {"Left", 0x25},  {"Delete", 0x2E}, {"Digit7", 0x37},
    };
    for (const auto& [name, code] : cases)
    {
        const gamedata::VirtualKey* key = gamedata::findVirtualKey(name);
        ASSERT_NE(key, nullptr) << name;
        EXPECT_EQ(key->code, code) << name;
    }
    EXPECT_EQ(gamedata::findVirtualKey("Shfit"), nullptr);
    EXPECT_EQ(gamedata::findVirtualKey(7), nullptr);
    EXPECT_EQ(gamedata::findVirtualKey(256), nullptr);
}

struct WarningCase
{
    const char* name;
    std::string file;
    int line;
    const char* kind;
    const char* says; // a part of the message: the fix, or the number the plug-in reads
};

void PrintTo(const WarningCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckWarnings : public testing::TestWithParam<WarningCase>
{
};

// Each file holds one mistake, so the check gives exactly one warning.
TEST_P(CheckWarnings, OneMistakeGivesOneWarningOnItsLine)
{
    const WarningCase& c = GetParam();
    const std::vector<ini::Warning> warnings = ini::checkSettings(ini::readSettings(c.file));
    std::string all;
    for (const ini::Warning& warning : warnings)
    {
        all += "\n  " + std::to_string(warning.line) + " " + warning.kind + ": " + warning.message;
    }
    ASSERT_EQ(warnings.size(), 1u) << all;
    EXPECT_EQ(warnings[0].line, c.line);
    EXPECT_EQ(warnings[0].kind, c.kind);
    EXPECT_NE(warnings[0].message.find(c.says), std::string::npos) << warnings[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CheckWarnings,
    testing::Values(
        WarningCase{"KeyUnderTheWrongSection", "; x\r\n[Settings]\r\nEquipStrap=75\r\n", 3,
                    "wrong-section", "under [Keys]"},
        WarningCase{"KeyBeforeAnySection", "Animation=2\r\n[Settings]\r\n", 1, "wrong-section",
                    "before any section"},
        WarningCase{"TypoInAKeyName", "[Keys]\r\nEquipKey=75\r\n", 2, "unknown-key",
                    "Did you mean EquipStrap"},
        WarningCase{"BlankInsideAName", "[Settings]\r\nStr ap=1\r\n", 2, "unknown-key",
                    "no blanks inside"},
        WarningCase{"WeaponName", "[Settings]\r\nStrap=WEAPON_COMBATPISTOL\r\n", 2, "not-decimal",
                    "Strap=1593441988"},
        WarningCase{"KeyName", "[Keys]\r\nEquipStrap=F5\r\n", 2, "not-decimal", "EquipStrap=116"},
        WarningCase{"Hexadecimal", "[Settings]\r\nStrap=0x1B06D571\r\n", 2, "not-decimal",
                    "Strap=453432689"},
        WarningCase{"HexadecimalWithoutPrefix", "[Settings]\r\nStrap=1B06D571\r\n", 2,
                    "not-decimal", "Strap=453432689"},
        WarningCase{"TextAfterTheDigits", "[Keys]\r\nEquipStrap=75abc\r\n", 2, "not-decimal",
                    "EquipStrap=75."},
        WarningCase{"CommentAfterTheValue", "[Settings]\r\nAnimation=2 ; quick\r\n", 2,
                    "not-decimal", "line of its own"},
        WarningCase{"Quotes", "[Settings]\r\nAnimation=\"2\"\r\n", 2, "not-decimal",
                    "without quotes"},
        WarningCase{"Empty", "[Settings]\r\nAnimation=\r\n", 2, "not-decimal", "no value"},
        WarningCase{"PlusSign", "[Settings]\r\nAnimation=+3\r\n", 2, "not-decimal", "Animation=3"},
        WarningCase{"NegativeHash", "[Settings]\r\nStrap=-1569615261\r\n", 2, "negative",
                    "Strap=2725352035"},
        WarningCase{"WrapsPast32Bits", "[Settings]\r\nAnimation=4294967298\r\n", 2, "wraps",
                    "mode 2"},
        WarningCase{"TooLong", "[Settings]\r\nStrap=000000000000000000000000000453432689\r\n", 2,
                    "too-long", "weapon 45 "},
        WarningCase{"ModeThatDoesNothing", "[Settings]\r\nAnimation=4\r\n", 2, "inactive-mode",
                    "Animation=1"},
        WarningCase{"KeyCodeOfNoKey", "[Keys]\r\nEquipStrap=7\r\n", 2, "unknown-key-code",
                    "never fires"},
        WarningCase{"UnknownWeapon", "[Settings]\r\nStrap=12345\r\n", 2, "unknown-weapon",
                    "add-on weapon"},
        WarningCase{"SameKeyTwice", "[Settings]\r\nAnimation=2\r\nAnimation=3\r\n", 3,
                    "duplicate-key", "first, on line 2"},
        WarningCase{"SectionTwice", "[Settings]\r\nAnimation=2\r\n[Settings]\r\nStrap=1\r\n", 4,
                    "repeated-section", "reads only the first"},
        WarningCase{"ByteOrderMarkBeforeAHeader", "\xEF\xBB\xBF[Settings]\r\nAnimation=2\r\n", 1,
                    "byte-order-mark", "comment line first"},
        WarningCase{"NotText", std::string("[Settings]\r\nAnim\0ation=2\r\n", 26), 0, "not-text",
                    "quendril-ini new"}),
    [](const testing::TestParamInfo<WarningCase>& param) { return param.param.name; });

TEST(CheckWarnings, AFileAsPlayersWriteItPassesAndSoDoesAMarkBeforeAComment)
{
    const std::string clean = "; mine\r\n[Settings]\r\n;Animation=3\r\n  animation = 2\r\n\r\n"
                              "[Other]\r\nFoo=bar\r\n[KEYS]\r\nEquipStrap=116\r\n";
    EXPECT_TRUE(ini::checkSettings(ini::readSettings(clean)).empty());
    EXPECT_TRUE(ini::checkSettings(ini::readSettings("\xEF\xBB\xBF" + clean)).empty());
}

TEST(SettingsReading, ValuesFollowWindowsAndSayWhereWineMayDiffer)
{
    const ini::SettingsReading bom =
        ini::readSettings("\xEF\xBB\xBF[Settings]\r\nAnimation=2\r\n[Keys]\r\nEquipStrap=75\r\n");
    EXPECT_EQ(bom.values[ini::animationSetting].value, 1u);
    EXPECT_NE(bom.values[ini::animationSetting].uncertain.find("byte-order mark"),
              std::string::npos);
    EXPECT_EQ(bom.values[ini::equipKeySetting].value, 75u);
    EXPECT_EQ(bom.values[ini::equipKeySetting].uncertain, "");
    EXPECT_EQ(bom.values[ini::strapSetting].uncertain, ""); // Wine finds no Strap either

    const ini::SettingsReading hex = ini::readSettings("[Settings]\r\nStrap=0x1B06D571\r\n");
    EXPECT_EQ(hex.values[ini::strapSetting].value, 453432689u);
    EXPECT_NE(hex.values[ini::strapSetting].uncertain, "");
}

TEST(WrittenFile, IsCommentedCrlfTextThatChecksCleanAndReadsBack)
{
    const std::uint32_t choices[][3] = {
        {1, 73, 453432689}, {2, 116, 0x5EF9FEC4}, {3, 6, 0x99AEEB3B}, {1, 0xA5, 0xA2719263}};
    for (const auto& [mode, key, weapon] : choices)
    {
        const std::string text = ini::settingsFileText(mode, key, weapon);
        ASSERT_TRUE(text.starts_with(";")) << "an editor's byte-order mark must not hide a header";
        EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
        std::size_t bareLineFeeds = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            bareLineFeeds += text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
        }
        EXPECT_EQ(bareLineFeeds, 0u);
        EXPECT_EQ(text.find('{'), std::string::npos) << "a field was left unfilled";

        const ini::SettingsReading reading = ini::readSettings(text);
        EXPECT_TRUE(ini::checkSettings(reading).empty());
        EXPECT_EQ(reading.values[ini::animationSetting].value, mode);
        EXPECT_EQ(reading.values[ini::equipKeySetting].value, key);
        EXPECT_EQ(reading.values[ini::strapSetting].value, weapon);
        for (const ini::SettingValue& value : reading.values)
        {
            EXPECT_NE(value.entry, nullptr) << "every value is written out";
        }
    }
}

} // namespace

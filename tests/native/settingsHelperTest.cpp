// The settings helper's own logic: names and numbers, the check's warnings, and the file it writes.
#include <gtest/gtest.h>

#include <set>

#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/settings/settingsCheck.h"
#include "tools/quendril-ini/settings/settingsText.h"
#include "tools/quendril-ini/settings/typedInput.h"

namespace
{

// Pins hashes as literal numbers. A table whose names and lookup agree only with each other would
// still pass the other tests here, but not this one. The hash ignores letter case, and the reverse
// lookup gives an empty optional for a hash that is not in the table.
TEST(GameData, WeaponHashesAreTheGamesOwn)
{
    // In hexadecimal this is 0x1B06D571, the number many of the settings cases below spell in
    // other ways.
    EXPECT_EQ(gamedata::gameHash("WEAPON_PISTOL"), 453432689u);
    EXPECT_EQ(gamedata::gameHash("WEAPON_UNARMED"), 0xA2719263u);
    EXPECT_EQ(gamedata::gameHash("WEAPON_COMBATPISTOL"), 0x5EF9FEC4u);
    EXPECT_EQ(gamedata::gameHash("WEAPON_PISTOL50"), 0x99AEEB3Bu);
    // Weapons of the game's later updates, and a gadget that is not named WEAPON_.
    EXPECT_EQ(gamedata::weaponName(465894841u), "WEAPON_PISTOLXM3");
    EXPECT_EQ(gamedata::weaponName(0xDAC00025u), "WEAPON_STUNROD");
    EXPECT_EQ(gamedata::weaponName(4272043364u), "WEAPON_RAILGUNXM3");
    EXPECT_EQ(gamedata::weaponName(0xA720365Cu), "GADGET_NIGHTVISION");
    // gameHash takes any text, so a name missing from the table still has a hash; only the way
    // back fails.
    EXPECT_FALSE(gamedata::weaponName(gamedata::gameHash("WEAPON_STINGER")).has_value());
    EXPECT_EQ(gamedata::gameHash("weapon_unarmed"), 0xA2719263u);
    EXPECT_EQ(gamedata::weaponName(0xA2719263u), "WEAPON_UNARMED");
    EXPECT_FALSE(gamedata::weaponName(0x12345678u).has_value());
}

// Walks both tables once, using the second member of what set::insert returns: false means the
// value was there already.
TEST(GameData, NoTwoWeaponsOrKeysShareAHashCodeOrName)
{
    std::set<std::uint32_t> hashes;
    std::set<std::string> displayNames;
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        // Hashes have no exceptions, unlike the shown names below. Two weapons with one hash could
        // not be told apart when a number is turned back into a name.
        EXPECT_TRUE(hashes.insert(gamedata::gameHash(weapon.name)).second) << weapon.name;
        // The game itself calls two pairs of weapons alike.
        const bool shared = weapon.english() == "Railgun" || weapon.english() == "Stun Gun";
        // The insert stands before the ||, so it runs for every weapon; shared only excuses its
        // failing.
        EXPECT_TRUE(displayNames.insert(std::string(weapon.english())).second || shared)
            << weapon.name;
    }
    // A weapon added to the table or taken from it needs this count changed too.
    EXPECT_EQ(gamedata::weapons().size(), 118u);
    std::set<int> codes;
    // Holds views, not copies, so the table's text has to outlive the set.
    std::set<std::string_view> browserNames;
    for (const gamedata::VirtualKey& key : gamedata::virtualKeys())
    {
        EXPECT_TRUE(codes.insert(key.code).second) << key.name;
        std::string_view names = key.browserNames;
        while (!names.empty())
        {
            // Names are parted by one blank. At the last name find gives npos, and substr then
            // takes all that is left.
            const std::string_view name = names.substr(0, names.find(' '));
            EXPECT_TRUE(browserNames.insert(name).second) << key.name << " " << name;
            // Drops the name and the blank after it. The last name has no blank, so size + 1 would
            // pass the end by one; std::min stops at the end, and the loop finishes on an empty
            // view.
            names.remove_prefix(std::min(names.size(), name.size() + 1));
        }
        // Every name and alias leads back to this key, not to one listed before it.
        EXPECT_EQ(gamedata::findVirtualKey(key.name), &key) << key.name;
        std::string_view aliases = key.aliases;
        while (!aliases.empty())
        {
            const std::string_view alias = aliases.substr(0, aliases.find(' '));
            // Compares addresses, not codes: an alias claimed by two keys would find one of them
            // and fail for the other.
            EXPECT_EQ(gamedata::findVirtualKey(alias), &key) << alias;
            aliases.remove_prefix(std::min(aliases.size(), alias.size() + 1));
        }
    }
}

// Lookup overlooks letter case, a vk_ prefix, and blanks or hyphens inside a name: F5 and vk_f5
// both give 116, "f 24" gives 135. Shift and LShift stay two keys, 0x10 for either side and 0xA0
// for the left one.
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
        // An ASSERT, because the next check reads through the pointer.
        ASSERT_NE(key, nullptr) << name;
        EXPECT_EQ(key->code, code) << name;
    }
    // A misspelt name finds nothing; the lookup does not settle for the nearest key.
    EXPECT_EQ(gamedata::findVirtualKey("Shfit"), nullptr);
    EXPECT_EQ(gamedata::findVirtualKey(7), nullptr);
    // Virtual-key codes fit in one byte, so 256 is the first number past them. It must not wrap
    // round to 0 or be used as an index.
    EXPECT_EQ(gamedata::findVirtualKey(256), nullptr);
}

// One settings file with one mistake, and the warning it must give. Both the parameterized test
// and the test of suggested fixes run over these cases.
struct WarningCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores only.
    const char* name;
    // A std::string rather than a char pointer, because some of the files hold NUL bytes.
    std::string file;
    // Counted from 1. The UTF-16 case expects 0, a warning that belongs to no single line.
    int line;
    const char* kind;
    const char* says; // a part of the message: the fix, or the number the plug-in reads
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same namespace
// as WarningCase.
void PrintTo(const WarningCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<WarningCase>& warningCases()
{
    // Numbers that wrap do so at 2^32: -1569615261 + 4294967296 = 2725352035, and 4294967298 -
    // 4294967296 = 2. Cases with NUL bytes pass their length, since a string built from a bare
    // literal ends at the first NUL: 12 bytes of header, 13 of setting and one NUL make the 26 of
    // NulAfterTheSettings.
    static const std::vector<WarningCase> cases = {

        WarningCase{"KeyUnderTheWrongSection", "; x\r\n[Settings]\r\nEquipStrap=75\r\n", 3,
                    "wrong-section", "under [Keys]"},
        WarningCase{"KeyBeforeAnySection", "Animation=2\r\n[Settings]\r\n", 1, "wrong-section",
                    "before any section"},
        WarningCase{"TypoInAKeyName", "[Keys]\r\nEquipKey=75\r\n", 2, "unknown-key",
                    "Did you mean EquipStrap"},
        WarningCase{"BlankInsideAName", "[Settings]\r\nStr ap=1\r\n", 2, "unknown-key",
                    "no blanks inside"},
        WarningCase{"TabInsideAName", "[Settings]\r\nStr\tap=1\r\n", 2, "unknown-key",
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
        WarningCase{"OctalPrefix", "[Settings]\r\nAnimation=0o2\r\n", 2, "not-decimal",
                    "Animation=2."},
        WarningCase{"BinaryPrefixNotTakenForHex", "[Settings]\r\nAnimation=0b11\r\n", 2,
                    "not-decimal", "0b prefix"},
        WarningCase{"NegativeModeFixIsAModeThatWorks", "[Settings]\r\nAnimation=-1\r\n", 2,
                    "negative", "Write Animation=1 (draw and holster), 2 or 3"},
        WarningCase{"MinusZeroIsASignNotANegative", "[Keys]\r\nEquipStrap=-0\r\n", 2, "not-decimal",
                    "without a sign. Find a key's code"},
        WarningCase{"NotTextAtAll", std::string("\x01\x02\0\x03", 4), 1, "not-text",
                    "quendril-ini new --force \"Quendril.ini\""},
        WarningCase{"NulAfterTheSettings", std::string("[Settings]\r\nAnimation=2\r\n\0", 26), 3,
                    "not-text", "the values above are what the plug-in reads"},
        WarningCase{"Utf16WithoutItsMark", std::string("[\0S\0e\0t\0t\0i\0n\0g\0s\0]\0", 20), 0,
                    "not-text", "save it as \"ANSI\""}};
    return cases;
}

// Empty, and needed only to carry the parameter type to TEST_P. The plain TESTs of the same name
// form a suite of their own, because the parameterized ones are registered under
// Kinds/CheckWarnings.
class CheckWarnings : public testing::TestWithParam<WarningCase>
{
};

// Each file holds one mistake, so the check gives exactly one warning.
TEST_P(CheckWarnings, OneMistakeGivesOneWarningOnItsLine)
{
    const WarningCase& c = GetParam();
    const std::vector<ini::Warning> warnings =
        ini::checkSettings(ini::readSettings(c.file), "Quendril.ini");
    // Every warning given is gathered first, so that a wrong count shows which ones came instead
    // of a bare number.
    std::string all;
    for (const ini::Warning& warning : warnings)
    {
        all += "\n  " + std::to_string(warning.line) + " " + warning.kind + ": " + warning.message;
    }
    // Stops here on any other count, as the checks below index the first warning.
    ASSERT_EQ(warnings.size(), 1u) << all;
    EXPECT_EQ(warnings[0].line, c.line);
    EXPECT_EQ(warnings[0].kind, c.kind);
    // Looks for a part only, so the wording around the fix or the number may change freely.
    EXPECT_NE(warnings[0].message.find(c.says), std::string::npos) << warnings[0].message;
}

// The case's own name replaces the running number, so a failure reads
// Kinds/CheckWarnings.OneMistakeGivesOneWarningOnItsLine/TypoInAKeyName.
INSTANTIATE_TEST_SUITE_P(Kinds, CheckWarnings, testing::ValuesIn(warningCases()),
                         [](const testing::TestParamInfo<WarningCase>& param)
                         { return param.param.name; });

// The fix a warning gives, applied, is a line that checks clean: no fix leads to another warning.
TEST(CheckWarnings, EverySuggestedLineChecksClean)
{
    std::size_t fixes = 0;
    for (const WarningCase& c : warningCases())
    {
        // Copied out, because the vector is a temporary that is gone after this statement. at(0)
        // throws if the check gave no warning, which fails the test instead of reading past the
        // end.
        const ini::Warning warning =
            ini::checkSettings(ini::readSettings(c.file), "Quendril.ini").at(0);
        if (!warning.fix)
        {
            continue; // this warning's fix is no line to write
        }
        // Builds the line as a player would write it: key Strap and value 2725352035 give
        // Strap=2725352035.
        const std::string line = warning.fix->key + "=" + std::to_string(warning.fix->value);
        // The message says the same line.
        EXPECT_NE(warning.message.find(line), std::string::npos) << c.name << ": " << line;
        // The fix goes into a new file under the section it names, so nothing left of the first
        // mistake can cause a warning.
        const std::string fixed = "; fixed\r\n[" + warning.fix->section + "]\r\n" + line + "\r\n";
        const std::vector<ini::Warning> after =
            ini::checkSettings(ini::readSettings(fixed), "Quendril.ini");
        // The streamed text is evaluated only when the check fails, so after[0] is not touched
        // while the vector is empty.
        EXPECT_TRUE(after.empty()) << c.name << ": " << line << ": " << after[0].message;
        ++fixes;
    }
    // Guards against passing by skipping: if warnings stopped carrying fixes, the loop above would
    // check nothing.
    EXPECT_GE(fixes, 10u);
}

TEST(CheckWarnings, AFileAsPlayersWriteItPassesAndSoDoesAMarkBeforeAComment)
{
    // What must not be warned about: a setting commented out above the real one is no duplicate,
    // blanks may surround name and value, names and sections match in any letter case, and a
    // foreign section may hold anything.
    const std::string clean = "; mine\r\n[Settings]\r\n;Animation=3\r\n  animation = 2\r\n\r\n"
                              "[Other]\r\nFoo=bar\r\n[KEYS]\r\nEquipStrap=116\r\n";
    EXPECT_TRUE(ini::checkSettings(ini::readSettings(clean), "Quendril.ini").empty());
    // Here the mark is glued to the comment on the first line, so it hides no header, unlike in
    // ByteOrderMarkBeforeAHeader.
    EXPECT_TRUE(
        ini::checkSettings(ini::readSettings("\xEF\xBB\xBF" + clean), "Quendril.ini").empty());
}

TEST(SettingsReading, ValuesFollowWindowsAndSayWhereWineMayDiffer)
{
    // The mark makes the first line something other than [Settings], so the mode falls back to 1
    // although the file says 2. The [Keys] header further down is untouched, and its 75 is read.
    const ini::SettingsReading bom =
        ini::readSettings("\xEF\xBB\xBF[Settings]\r\nAnimation=2\r\n[Keys]\r\nEquipStrap=75\r\n");
    EXPECT_EQ(bom.values[ini::modeSetting].value, 1u);
    EXPECT_NE(bom.values[ini::modeSetting].uncertain.find("byte-order mark"), std::string::npos);
    EXPECT_EQ(bom.values[ini::keySetting].value, 75u);
    EXPECT_EQ(bom.values[ini::keySetting].uncertain, "");
    EXPECT_EQ(bom.values[ini::weaponSetting].uncertain, ""); // Wine finds no Strap either

    const ini::SettingsReading hex = ini::readSettings("[Settings]\r\nStrap=0x1B06D571\r\n");
    EXPECT_EQ(hex.values[ini::weaponSetting].value, 453432689u);
    EXPECT_NE(hex.values[ini::weaponSetting].uncertain, "");
}

// One typed text with two answers: what the tools take it to mean, and what the file would give if
// the same text were written into it.
struct TypedCase
{
    const char* text;
    bool weapon; // a weapon's name or hash, or else a key's
    ini::TypedKind kind;
    // Compared for numbers and names only; for junk and numbers out of range it is not looked at.
    std::uint32_t value;
    std::uint32_t fileReads; // what Key=text in the file reads as, for numbers
};

// One reading of what a player typed, for every command and the page: text that begins like a
// number is never hashed as a name, and a number past 32 bits is not wrapped.
TEST(TypedInput, NumbersNamesAndJunkAreToldApart)
{
    using K = ini::TypedKind;
    const TypedCase cases[] = {
        {"453432689", true, K::number, 453432689, 453432689},
        {" +453432689 ", true, K::number, 453432689, 453432689},
        {"-1569615261", true, K::number, 2725352035, 2725352035},
        {"-2147483648", true, K::number, 0x80000000u, 0x80000000u},
        {"1593441988abc", true, K::number, 1593441988, 1593441988},
        {"0x5EF9FEC4", true, K::number, 1593441988, 1593441988},
        {"0X5EF9FEC4", true, K::number, 1593441988, 0},
        {"0o17", true, K::number, 15, 15},
        {"4294967295", true, K::number, 4294967295u, 4294967295u},
        {"4294967296", true, K::outOfRange, 0, 0},
        {"99999999999", true, K::outOfRange, 0, 1215752191},
        {"-2147483649", true, K::outOfRange, 0, 2147483647},
        {"WEAPON_PISTOL", true, K::knownName, 453432689, 0},
        {"weapon_combatpistol", true, K::knownName, 1593441988, 0},
        {"Combat Pistol", true, K::knownName, 1593441988, 0},
        {"WEAPON_MYADDON", true, K::unknownName, gamedata::gameHash("WEAPON_MYADDON"), 0},
        // A hash as weapon lists print it is hexadecimal, which the file does not read.
        {"1B06D571", true, K::number, 453432689, 1},
        {"dfe37640", true, K::number, 3756226112u, 0},
        {"WM 29 Pistol", true, K::knownName, 465894841, 0},
        {"Heavy Pistols", true, K::junk, 0, 0},
        {"~", false, K::knownName, 0xC0, 0},
        {"/", false, K::knownName, 0xBF, 0},
        {"Break", false, K::knownName, 3, 0},
        {"garbage!!", true, K::junk, 0, 0},
        {"weapon-pistol", true, K::junk, 0, 0},
        // The game's Russian name of the Pistol; a name the game does not show, in letters that
        // no add-on's code name has.
        {"\xD0\xBF\xD0\xB8\xD1\x81\xD1\x82\xD0\xBE\xD0\xBB\xD0\xB5\xD1\x82", true, K::knownName,
         453432689, 0},
        {"\xD0\xBF\xD0\xB8\xD1\x81\xD1\x82\xD0\xBE\xD0\xBB\xD0\xB8\xD0\xBA", true, K::junk, 0, 0},
        {"", true, K::junk, 0, 0},
        {"F5", false, K::knownName, 116, 0},
        {"page-up", false, K::knownName, 33, 0},
        {"+116", false, K::number, 116, 116},
        {"4294967369", false, K::outOfRange, 0, 73},
        {"Nope", false, K::unknownName, 0, 0},
        {"F5!", false, K::junk, 0, 0},
    };
    for (const TypedCase& c : cases)
    {
        const ini::TypedInput typed = c.weapon ? ini::typedWeapon(c.text) : ini::typedKey(c.text);
        // Compared by name, so a failure prints words instead of enumerator numbers.
        EXPECT_EQ(ini::kindName(typed.kind), ini::kindName(c.kind)) << c.text;
        if (c.kind != K::outOfRange && c.kind != K::junk)
        {
            EXPECT_EQ(typed.value, c.value) << c.text;
        }
        if (c.kind == K::number || c.kind == K::outOfRange)
        {
            EXPECT_EQ(typed.fileReads, c.fileReads) << c.text;
            // What the tools say the file reads is what check reads from it.
            const std::string key = c.weapon ? "Strap" : "EquipStrap";
            // The value ends the file with no line break after it, so this also needs a last line
            // without one to be read.
            const std::string file =
                std::string(c.weapon ? "[Settings]" : "[Keys]") + "\r\n" + key + "=" + c.text;
            EXPECT_EQ(ini::readSettings(file)
                          .values[c.weapon ? ini::weaponSetting : ini::keySetting]
                          .value,
                      c.fileReads)
                << c.text;
        }
    }
}

TEST(TypedInput, PlainDecimalNeedsNoNoteAndOtherFormsSayWhatToWrite)
{
    // An empty note means the file reads just what was typed.
    EXPECT_EQ(ini::fileReadingNote("Strap", ini::typedWeapon("453432689")), "");
    // The file does get the right number from this text, yet the note still gives the plain form
    // to write.
    EXPECT_NE(ini::fileReadingNote("Strap", ini::typedWeapon("1593441988abc"))
                  .find("write Strap=1593441988."),
              std::string::npos);
    EXPECT_NE(ini::fileReadingNote("Strap", ini::typedWeapon("0X5EF9FEC4")).find("reads as 0"),
              std::string::npos);
    // The refusal has to name the largest number allowed, 4294967295, which is one below the
    // number typed.
    EXPECT_NE(ini::refusalReason("Strap", ini::typedWeapon("4294967296")).find("4294967295"),
              std::string::npos);
}

TEST(WrittenFile, IsCommentedCrlfTextThatChecksCleanAndReadsBack)
{
    // Mode, key and weapon, in the order settingsFileText takes them. The keys are I, F5, the
    // second side button of the mouse and the right Alt.
    const std::uint32_t choices[][3] = {
        {1, 73, 453432689}, {2, 116, 0x5EF9FEC4}, {3, 6, 0x99AEEB3B}, {1, 0xA5, 0xA2719263}};
    for (const auto& [mode, key, weapon] : choices)
    {
        const std::string text = ini::settingsFileText({mode, key, weapon});
        ASSERT_TRUE(text.starts_with(";")) << "an editor's byte-order mark must not hide a header";
        // The first line feed must be the one in the first CR LF. Text with no line break fails as
        // well: find gives npos on the left, while npos + 1 wraps to 0 on the right.
        EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
        std::size_t bareLineFeeds = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            // Adds 1 for each line feed without a carriage return before it. The test of i == 0
            // keeps text[i - 1] from reading before the start.
            bareLineFeeds += text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
        }
        EXPECT_EQ(bareLineFeeds, 0u);
        EXPECT_EQ(text.find('{'), std::string::npos) << "a field was left unfilled";

        const ini::SettingsReading reading = ini::readSettings(text);
        EXPECT_TRUE(ini::checkSettings(reading, "Quendril.ini").empty());
        EXPECT_EQ(reading.values[ini::modeSetting].value, mode);
        EXPECT_EQ(reading.values[ini::keySetting].value, key);
        EXPECT_EQ(reading.values[ini::weaponSetting].value, weapon);
        for (const ini::SettingValue& value : reading.values)
        {
            // Matching values are not enough: mode 1 is also what a file without a readable
            // Animation gives, so a line left out would go unnoticed in two of the choices.
            EXPECT_NE(value.entry, nullptr) << "every value is written out";
        }
    }
}

} // namespace

/*
 * Supplies one shared table of settings files as raw bytes, each paired with what the DLL should
 * do when it finds them. Most entries are plain literals; two helpers make the bytes a literal
 * would express badly, a run of binary data and UTF-16 text. The table is put together at the
 * first call of iniCorpus, which copies those bytes in, so that call has to come after this file's
 * own constants are initialised, as it does once main is running.
 */
#include "tests/common/iniCorpus.h"

#include "tools/quendril-ini/settings/settingsText.h"

namespace
{

// 37 is odd and so shares no factor with 256: the formula passes through all 256 byte values
// before it repeats, and 512 rounds give each value twice, NUL and the control characters
// included. The bytes are the same on every run, so the expected behaviour can be fixed too.
const std::string binary = []
{
    std::string bytes;
    for (int i = 0; i < 512; ++i)
    {
        // For i = 7 this is 7 * 37 + 11 = 270, which wraps to 14.
        bytes += static_cast<char>((i * 37 + 11) % 256);
    }
    return bytes;
}();

// Text as UTF-16 after its byte-order mark, as Notepad saves "Unicode" files; ASCII only.
std::string utf16(const std::string& text, bool bigEndian)
{
    // Neither mark contains a NUL, so plain literals are enough here.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text)
    {
        // The braces matter: they build a string of exactly these two characters, while
        // parentheses would mean a count and a fill character. "A" (0x41) becomes 00 41 in
        // big-endian order and 41 00 in little-endian. A byte above 0x7F would be widened as it
        // stands, not decoded.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

} // namespace

const std::vector<IniFile>& iniCorpus()
{
    // Fields run name, bytes, uncertain, behaviour; leaving out the last marks an entry that is
    // not run. Expected weapons are 32-bit values widened with zeros: 453432689 is 0x1B06D571, and
    // -1 gives 0x00000000FFFFFFFF. Numbers wrap at 2^32, so 4294967298 reads as mode 2 and
    // 4294967296 as key 0. An empty value gives the default, but text without digits gives 0.
    // NulAfterTheSettings passes its length, 28, because a string built from the literal alone
    // would end at the NUL. WrittenByTheHelper takes its bytes from settingsFileText and so
    // follows any change there.
    static const std::vector<IniFile> files = {
        {"NoFile", std::nullopt, "", "mode 1, key 73, weapon 0x000000001B06D571"},
        {"DefaultFile",
         "[Settings]\r\nAnimation=1\r\nStrap=453432689\r\n\r\n[Keys]\r\nEquipStrap=73\r\n", "",
         "mode 1, key 73, weapon 0x000000001B06D571"},
        {"OnlyKeysSection", "[Keys]\r\nEquipStrap=75\r\n", "",
         "mode 1, key 75, weapon 0x000000001B06D571"},
        {"KeysInTheWrongSections",
         "[Settings]\r\nEquipStrap=75\r\n[Keys]\r\nAnimation=2\r\nStrap=1\r\n", "",
         "mode 1, key 73, weapon 0x000000001B06D571"},
        {"ModeZero", "[Settings]\r\nAnimation=0\r\n", "", "no mode: hotkey never polled"},
        {"ModeTwo", "[Settings]\r\nAnimation=2\r\n", "",
         "mode 2, key 73, weapon 0x000000001B06D571"},
        {"ModeThree", "[Settings]\r\nAnimation=3\r\n", "",
         "mode 3, key 73, weapon 0x000000001B06D571"},
        {"ModeFour", "[Settings]\r\nAnimation=4\r\n", "", "no mode: hotkey never polled"},
        {"ModeMinusOne", "[Settings]\r\nAnimation=-1\r\n", "Animation",
         "no mode: hotkey never polled"},
        {"WeaponHashWithBit31", "[Settings]\r\nStrap=2725352035\r\n", "",
         "mode 1, key 73, weapon 0x00000000A2719263"},
        {"NegativeWeapon", "[Settings]\r\nStrap=-1\r\n", "Strap",
         "mode 1, key 73, weapon 0x00000000FFFFFFFF"},
        {"NegativeKey", "[Keys]\r\nEquipStrap=-5\r\n", "EquipStrap",
         "no sequence, key -5, weapon not asked"},
        {"PlusSign", "[Settings]\r\nAnimation=+2\r\n", "",
         "mode 2, key 73, weapon 0x000000001B06D571"},
        {"WrapsAt2To32",
         "[Settings]\r\nAnimation=4294967298\r\n[Keys]\r\nEquipStrap=4294967296\r\n", "",
         "mode 2, key 0, weapon 0x000000001B06D571"},
        {"DigitsThenText", "[Keys]\r\nEquipStrap=75abc\r\n", "",
         "mode 1, key 75, weapon 0x000000001B06D571"},
        {"NameInsteadOfNumber", "[Settings]\r\nStrap=WEAPON_PISTOL\r\n", "",
         "mode 1, key 73, weapon 0x0000000000000000"},
        {"EmptyValue", "[Settings]\r\nAnimation=\r\n[Keys]\r\nEquipStrap=\r\n", "",
         "mode 1, key 73, weapon 0x000000001B06D571"},
        {"BlanksAroundNamesAndValues", "[Settings]\r\n  Animation   =   2  \r\n", "",
         "mode 2, key 73, weapon 0x000000001B06D571"},
        {"LineFeedsOnly", "[Settings]\nAnimation=3\n[Keys]\nEquipStrap=75\n", "",
         "mode 3, key 75, weapon 0x000000001B06D571"},
        {"NamesInAnyCase", "[SETTINGS]\r\nanimation=2\r\n[keys]\r\nEQUIPSTRAP=75\r\n", "",
         "mode 2, key 75, weapon 0x000000001B06D571"},
        {"Comments",
         "; Quendril settings\r\n[Settings]\r\n;Animation=3\r\nAnimation=2 ; quick draw\r\n", "",
         "mode 2, key 73, weapon 0x000000001B06D571"},
        {"DuplicateKeysFirstWins", "[Settings]\r\nAnimation=2\r\nAnimation=3\r\n", "",
         "mode 2, key 73, weapon 0x000000001B06D571"},
        {"BinaryFile", binary, "", "mode 1, key 73, weapon 0x000000001B06D571"},
        {"CarriageReturnsOnly", "[Settings]\rAnimation=3\r[Keys]\rEquipStrap=75\r", ""},
        {"Tabs", "[Settings]\r\n\tAnimation\t=\t2\t\r\n[Keys]\r\n\tEquipStrap=\t75\r\n", ""},
        {"Utf16LittleEndianWithMark",
         utf16("[Settings]\r\nAnimation=3\r\n[Keys]\r\nEquipStrap=75\r\n", false), ""},
        {"Utf16BigEndianWithMark", utf16("[Settings]\r\nAnimation=2\r\nStrap=2578377531\r\n", true),
         ""},
        {"QuotedValues",
         "[Settings]\r\nAnimation=\"2\"\r\nStrap='1593441988'\r\n[Keys]\r\nEquipStrap=\"75\r\n",
         ""},
        {"EmptyQuotes", "[Settings]\r\nAnimation=\"\"\r\n", ""},
        {"KeyBeforeAnySection", "Animation=2\r\n[Settings]\r\nStrap=1593441988\r\n", ""},
        {"SectionTwice",
         "[Settings]\r\nAnimation=2\r\n[Keys]\r\nEquipStrap=75\r\n[Settings]\r\nStrap=5\r\n[Keys]"
         "\r\nEquipStrap=76\r\n",
         ""},
        {"VeryLongValue",
         "[Settings]\r\nStrap=000000000000000000000000000453432689\r\nAnimation="
         "00000000000000000000000000002\r\n[Keys]\r\nEquipStrap=" +
             std::string(5000, '7') + "\r\n",
         "EquipStrap Strap"},
        {"NoNewlineAtTheEnd", "[Settings]\r\nAnimation=3", ""},
        {"HexLowerCase", "[Settings]\r\nStrap=0x1b06d571\r\nAnimation=0x2\r\n", "Animation Strap"},
        {"HexUpperCase", "[Settings]\r\nStrap=0X1B06D571\r\nAnimation=0X3\r\n", "Animation Strap"},
        {"HexWithoutPrefix", "[Keys]\r\nEquipStrap=4B\r\n", ""},
        {"NoClosingBracket", "[Settings\r\nAnimation=2\r\n", ""},
        {"BlanksInsideTheBrackets", "[ Settings ]\r\nAnimation=2\r\n", ""},
        {"Utf8MarkBeforeAHeader",
         "\xEF\xBB\xBF[Settings]\r\nAnimation=2\r\nStrap=1593441988\r\n[Keys]\r\nEquipStrap=75\r\n",
         "Animation Strap"},
        {"Utf8MarkBeforeAComment", "\xEF\xBB\xBF; mine\r\n[Settings]\r\nAnimation=3\r\n", ""},
        {"WrittenByTheHelper", ini::settingsFileText({2, 116, 0x5EF9FEC4}), ""},
        {"NulAfterTheSettings", std::string("[Settings]\r\nAnimation=2\r\n\0\r\n", 28), ""},
        {"JunkThenSettings", "\x01\x02\x1b\r\n[Settings]\r\nAnimation=3\r\n", ""},
        {"Utf16WithoutItsMark", utf16("[Settings]\r\nAnimation=3\r\n", false).substr(2), ""},
        {"AnsiText", "[Settings]\r\nStrap=Pistole_gro\xDF\r\n[Sekti\xE9n]\r\nAnimation=2\r\n", ""},
        {"OctalPrefix", "[Settings]\r\nAnimation=0o3\r\n", "Animation"},
        {"MinusZero", "[Settings]\r\nAnimation=-0\r\n", ""},
    };
    // The same vector at each call, alive until the program exits, so callers may keep references
    // to its entries.
    return files;
}

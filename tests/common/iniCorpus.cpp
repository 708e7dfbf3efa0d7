#include "tests/common/iniCorpus.h"

#include <stdexcept>

#include "tools/quendril-ini/settings/settingsText.h"

namespace
{

const std::string binary = []
{
    std::string bytes;
    for (int i = 0; i < 512; ++i)
    {
        bytes += static_cast<char>((i * 37 + 11) % 256);
    }
    return bytes;
}();

// Text as UTF-16 after its byte-order mark, as Notepad saves "Unicode" files; ASCII only.
std::string utf16(const std::string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text)
    {
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

} // namespace

const std::vector<IniFile>& iniCorpus()
{
    static const std::vector<IniFile> files = {
        {"NoFile", std::nullopt, ""},
        {"DefaultFile",
         "[Settings]\r\nAnimation=1\r\nStrap=453432689\r\n\r\n[Keys]\r\nEquipStrap=73\r\n", ""},
        {"OnlyKeysSection", "[Keys]\r\nEquipStrap=75\r\n", ""},
        {"KeysInTheWrongSections",
         "[Settings]\r\nEquipStrap=75\r\n[Keys]\r\nAnimation=2\r\nStrap=1\r\n", ""},
        {"ModeZero", "[Settings]\r\nAnimation=0\r\n", ""},
        {"ModeTwo", "[Settings]\r\nAnimation=2\r\n", ""},
        {"ModeThree", "[Settings]\r\nAnimation=3\r\n", ""},
        {"ModeFour", "[Settings]\r\nAnimation=4\r\n", ""},
        {"ModeMinusOne", "[Settings]\r\nAnimation=-1\r\n", "Animation"},
        {"WeaponHashWithBit31", "[Settings]\r\nStrap=2725352035\r\n", ""},
        {"NegativeWeapon", "[Settings]\r\nStrap=-1\r\n", "Strap"},
        {"NegativeKey", "[Keys]\r\nEquipStrap=-5\r\n", "EquipStrap"},
        {"PlusSign", "[Settings]\r\nAnimation=+2\r\n", ""},
        {"WrapsAt2To32",
         "[Settings]\r\nAnimation=4294967298\r\n[Keys]\r\nEquipStrap=4294967296\r\n", ""},
        {"DigitsThenText", "[Keys]\r\nEquipStrap=75abc\r\n", ""},
        {"NameInsteadOfNumber", "[Settings]\r\nStrap=WEAPON_PISTOL\r\n", ""},
        {"EmptyValue", "[Settings]\r\nAnimation=\r\n[Keys]\r\nEquipStrap=\r\n", ""},
        {"BlanksAroundNamesAndValues", "[Settings]\r\n  Animation   =   2  \r\n", ""},
        {"LineFeedsOnly", "[Settings]\nAnimation=3\n[Keys]\nEquipStrap=75\n", ""},
        {"NamesInAnyCase", "[SETTINGS]\r\nanimation=2\r\n[keys]\r\nEQUIPSTRAP=75\r\n", ""},
        {"Comments",
         "; Quendril settings\r\n[Settings]\r\n;Animation=3\r\nAnimation=2 ; quick draw\r\n", ""},
        {"DuplicateKeysFirstWins", "[Settings]\r\nAnimation=2\r\nAnimation=3\r\n", ""},
        {"BinaryFile", binary, ""},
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
        {"WrittenByTheHelper", ini::settingsFileText(2, 116, 0x5EF9FEC4), ""},
        {"NulAfterTheSettings", std::string("[Settings]\r\nAnimation=2\r\n\0\r\n", 28), ""},
        {"JunkThenSettings", "\x01\x02\x1b\r\n[Settings]\r\nAnimation=3\r\n", ""},
        {"Utf16WithoutItsMark", utf16("[Settings]\r\nAnimation=3\r\n", false).substr(2), ""},
        {"AnsiText", "[Settings]\r\nStrap=Pistole_gro\xDF\r\n[Sekti\xE9n]\r\nAnimation=2\r\n", ""},
        {"OctalPrefix", "[Settings]\r\nAnimation=0o3\r\n", "Animation"},
        {"MinusZero", "[Settings]\r\nAnimation=-0\r\n", ""},
    };
    return files;
}

const IniFile& corpusFile(const std::string& name)
{
    for (const IniFile& file : iniCorpus())
    {
        if (file.name == name)
        {
            return file;
        }
    }
    throw std::out_of_range("no INI file " + name + " in the corpus");
}

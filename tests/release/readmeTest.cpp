// The players' README: the English one word for word, and the wrapping that every language's
// lines go through.
#include <gtest/gtest.h>

#include "common/fileBytes.h"
#include "release/readmeLayout.h"
#include "release/readmeText.h"
#include "release/textWrapping.h"

namespace
{

TEST(Readme, TheEnglishOneReadsAsExpected)
{
    // The language is set for the whole program, and readmeText takes the version alone, so it
    // must be chosen before the text is built. The first of the languages is the English one that
    // the expected file holds.
    ini::useLanguage(ini::languages()[0]);
    // A file that cannot be read turns into its own error message here, so the comparison below
    // fails and shows the reason instead of an empty text.
    const std::string expected = common::readWholeFile(std::string(QUENDRIL_SOURCE_DIR) +
                                                       "/tests/release/expectedReadme.txt")
                                     .value_or("tests/release/expectedReadme.txt cannot be read");
    EXPECT_EQ(release::readmeText("9.8.7"), expected);
}

// The code alone decides the name: English gets the bare README.txt, any other code goes in after
// a hyphen with its underscore kept.
TEST(Readme, FileNamesAreAsciiWithTheLanguagesCode)
{
    EXPECT_EQ(release::readmeFileName(ini::Language{"en"}), "README.txt");
    EXPECT_EQ(release::readmeFileName(ini::Language{"pt_BR"}), "README-pt_BR.txt");
    EXPECT_EQ(release::readmeFileName(ini::Language{"zh_Hans"}), "README-zh_Hans.txt");
}

// "Łódź" is 7 bytes but 4 columns; the five characters of "游戏文件夹" take two columns each, which
// makes 10, and fullwidth letters and the ideographic full stop count two as well.
TEST(Readme, DisplayWidthCountsColumnsNotBytes)
{
    const struct
    {
        std::string text;
        std::size_t width;
    } cases[] = {
        {"Quendril.ini", 12}, {"Łódź", 4},   {"папка игры", 10},
        {"游戏文件夹", 10},   {"ＡＢ。", 6}, {"\xff\xfe", 2}, // invalid bytes, one each
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(release::displayWidth(c.text), c.width) << c.text;
    }
}

// Chinese at width 10: "双击游戏中" would fill the line, but the comma after it may not start the next
// one, so "中" moves down with it. Japanese at width 4: "チェッ" takes 6 columns and still stands
// whole, since neither small kana may start a line. "把Quendril.ini放" holds together because a
// break needs a wide character on both sides.
TEST(Readme, LinesBreakAtBlanksAndBetweenWideCharactersOnly)
{
    const struct
    {
        std::string what;
        std::string text;
        // Columns free on the first line only; the lines after it get width, as for text that
        // starts behind a label.
        std::size_t firstWidth;
        std::size_t width;
        std::vector<std::string> lines;
    } cases[] = {
        {"letters count once however many bytes",
         "Größe ändern überall",
         12,
         12,
         {"Größe ändern", "überall"}},
        {"a German compound wider than the line stands whole",
         "Die Installationsverzeichnisauswahlschaltfläche öffnet den Ordner",
         20,
         20,
         {"Die", "Installationsverzeichnisauswahlschaltfläche", "öffnet den Ordner"}},
        {"Chinese breaks between characters, never before a comma or full stop",
         "双击游戏中，它会找出原因。",
         10,
         10,
         {"双击游戏", "中，它会找", "出原因。"}},
        {"Japanese lines start with no prolonged sound mark or small kana",
         "ホイールのチェック",
         4,
         4,
         {"ホ", "イー", "ルの", "チェッ", "ク"}},
        {"Korean breaks at blanks alone, never inside a word",
         "단축키를 누르면 캐릭터가 권총을 꺼냅니다.",
         10,
         10,
         {"단축키를", "누르면", "캐릭터가", "권총을", "꺼냅니다."}},
        {"a file name in a Chinese sentence stays whole",
         "把Quendril.ini放进游戏文件夹",
         10,
         10,
         {"把Quendril.ini放", "进游戏文件", "夹"}},
        {"a file name wider than the line stands whole",
         "Open steamapps\\common\\GrandTheftAutoV\\Quendril.ini now",
         20,
         20,
         {"Open", "steamapps\\common\\GrandTheftAutoV\\Quendril.ini", "now"}},
        {"a command kept whole keeps its blanks",
         "run " + release::unbreakable("quendril-ini doctor \"GAME FOLDER\"") + " anywhere",
         24,
         24,
         {"run", "quendril-ini doctor \"GAME FOLDER\"", "anywhere"}},
        {"a list entry kept whole keeps its wide characters together",
         "README-de.txt (Deutsch), " + release::unbreakable("README-zh_Hans.txt (简体中文)"),
         25,
         25,
         {"README-de.txt (Deutsch),", "README-zh_Hans.txt (简体中文)"}},
        {"the first line has its own width", "aaa bbb ccc ddd", 3, 7, {"aaa", "bbb ccc", "ddd"}},
        {"blanks in a row make one break", "aaa   bbb", 4, 4, {"aaa", "bbb"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(release::wrapped(c.text, c.firstWidth, c.width), c.lines) << c.what;
    }
}

// What no English line shows: a heading of wide characters, a label wider than its column.
TEST(Readme, LayoutMeasuresEveryLanguagesText)
{
    using release::Block;
    const std::vector<Block> blocks = {
        {Block::Kind::title, {0}, {{"Quendril 安装"}}},
        {Block::Kind::heading, {0}, {{"故障排除"}}},
        {Block::Kind::rows, {2, 8}, {{"quendril-ini", "prüft die Datei"}, {"", "und mehr"}}},
        {Block::Kind::rows,
         {4},
         {{"quendril-ini check \"C:\\Spiele\\Quendril.ini\""}},
         false,
         true},
    };
    // The rules under title and heading are as long as the text is wide: 8 + 1 + 4 = 13 and 4 * 2
    // = 8. "quendril-ini" ends at column 14, past the second cell's column 8, so "prüft" follows
    // after one blank and ends at 20; "die" would reach 24 of 22 and goes on at column 8. The last
    // command runs past 22 unbroken.
    EXPECT_EQ(release::laidOut(blocks, 22),
              "Quendril 安装\n"
              "=============\n"
              "\n"
              "\n"
              "故障排除\n"
              "--------\n"
              "\n"
              "  quendril-ini prüft\n"
              "        die Datei\n"
              "        und mehr\n"
              "    quendril-ini check \"C:\\Spiele\\Quendril.ini\"\n");
}

// A table's column moves right to the widest cell before it in any script, so that every row's
// next cell starts at one column; a cell too wide for that pushes its own row alone.
TEST(Readme, ATableLinesUpAtItsWidestCell)
{
    using release::Block;
    const std::vector<Block> blocks = {
        {Block::Kind::rows,
         {2, 8},
         {{"ПАПКА ИГРЫ", "один"}, {"文件", "二"}, {"a cell far too wide to move it", "three"}}}};
    // "ПАПКА ИГРЫ" is 10 wide from column 2, so with one blank the second cells move from 8 to 13,
    // and "文件", 4 wide, gets seven blanks.
    EXPECT_EQ(release::laidOut(blocks, 30), "  ПАПКА ИГРЫ один\n"
                                            "  文件       二\n"
                                            "  a cell far too wide to move it three\n");
}

} // namespace

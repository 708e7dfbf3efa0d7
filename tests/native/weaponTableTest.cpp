// The weapons table against the game's own facts: weapons.tsv beside this file (code name, English
// display name and hash of every weapon) and gamedata/weapon-names.tsv (the name the game shows in
// each of its languages). A code name mistyped in the table would give a hash the game never
// uses, and the plug-in would draw nothing; a name read into the wrong language's column would
// name the weapon wrongly to every player of that language.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gamedata/weapons.h"

namespace
{

// The rows of a file of facts, each a list of its tab-separated cells, the header first;
// comments left out.
std::vector<std::vector<std::string>> factRows(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);)
    {
        if (line.empty() || line.starts_with('#'))
        {
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');)
        {
            cells.push_back(cell);
        }
        if (line.ends_with('\t'))
        {
            cells.emplace_back();
        }
        rows.push_back(cells);
    }
    return rows;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(WeaponTable, HoldsEveryWeaponOfTheGameUnderItsOwnNameAndHash)
{
    const auto game = factRows(QUENDRIL_SOURCE_DIR "/tests/native/weapons.tsv");
    ASSERT_GT(game.size(), 100u);
    EXPECT_EQ(gamedata::weapons().size(), game.size() - 1);
    for (std::size_t row = 1; row < game.size(); ++row)
    {
        const std::string& name = game[row].at(0);
        const auto hash = static_cast<std::uint32_t>(std::stoul(game[row].at(2)));
        const gamedata::Weapon* weapon = gamedata::findWeapon(hash);
        ASSERT_NE(weapon, nullptr) << name << " " << hash;
        EXPECT_EQ(weapon->name, name);
        EXPECT_EQ(weapon->english(), game[row].at(1)) << name;
        EXPECT_EQ(gamedata::gameHash(name), hash) << name;
    }
}

// Each column under the code of the helper's language that speaks it (the game's Latin American
// Spanish is es_419's), each name as the game spells it but for its no-break blank µ.
TEST(WeaponTable, NamesEachWeaponAsTheGameDoesInEachOfItsLanguages)
{
    const auto names = factRows(QUENDRIL_SOURCE_DIR "/gamedata/weapon-names.tsv");
    ASSERT_EQ(names.size(), gamedata::weapons().size() + 1);
    const std::vector<std::string> header = names.front();
    ASSERT_EQ(header.size(), 14u);
    ASSERT_EQ(gamedata::gameLanguages().size(), 13u);
    for (std::size_t column = 1; column < header.size(); ++column)
    {
        EXPECT_EQ(gamedata::gameLanguages()[column - 1],
                  header[column] == "es_MX" ? "es_419" : header[column]);
    }
    for (std::size_t row = 1; row < names.size(); ++row)
    {
        const gamedata::Weapon* weapon = gamedata::findWeapon(gamedata::gameHash(names[row].at(0)));
        ASSERT_NE(weapon, nullptr) << names[row].at(0);
        ASSERT_EQ(names[row].size(), header.size()) << names[row].at(0);
        for (std::size_t column = 1; column < header.size(); ++column)
        {
            std::string spelled = names[row][column];
            for (std::size_t at; (at = spelled.find("µ")) != std::string::npos;)
            {
                spelled.replace(at, std::string("µ").size(), " ");
            }
            EXPECT_EQ(weapon->nameIn(gamedata::gameLanguages()[column - 1]), spelled)
                << weapon->name << " " << header[column];
        }
    }
    const gamedata::Weapon* combat = gamedata::findWeapon(1593441988);
    ASSERT_NE(combat, nullptr);
    EXPECT_EQ(combat->nameIn("ru"), "Боевой пистолет");
    EXPECT_EQ(combat->nameIn("es_419"), "Pistola de combate");
    EXPECT_EQ(combat->nameIn("tlh"), "");
}

// The project's copy of the game's names is the one the facts were gathered in, where those are
// at hand (a contributor's clone has no ../shared).
TEST(WeaponTable, TheCheckedInNamesAreTheGamesFacts)
{
    const std::string facts = QUENDRIL_SOURCE_DIR "/../shared/gamedata/weapon-names.tsv";
    if (!std::ifstream(facts))
    {
        GTEST_SKIP() << facts << " is not here";
    }
    EXPECT_EQ(fileText(QUENDRIL_SOURCE_DIR "/gamedata/weapon-names.tsv"), fileText(facts));
}

} // namespace

// The weapons table against the game's own facts (weapons.tsv beside this file: code name,
// display name and hash of every weapon): a code name mistyped in the table would give a hash the
// game never uses, and the plug-in would draw nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gamedata/weapons.h"

namespace
{

struct WeaponFact
{
    std::string name;
    std::string displayName;
    std::uint32_t hash;
};

std::vector<WeaponFact> weaponFacts()
{
    std::ifstream in(QUENDRIL_SOURCE_DIR "/tests/native/weapons.tsv");
    std::vector<WeaponFact> read;
    bool atHeader = true;
    for (std::string line; std::getline(in, line);)
    {
        if (line.empty() || line.starts_with('#') || std::exchange(atHeader, false))
        {
            continue;
        }
        std::istringstream fields(line);
        WeaponFact fact;
        std::string hash;
        std::getline(fields, fact.name, '\t');
        std::getline(fields, fact.displayName, '\t');
        std::getline(fields, hash, '\t');
        fact.hash = static_cast<std::uint32_t>(std::stoul(hash));
        read.push_back(fact);
    }
    return read;
}

TEST(WeaponTable, HoldsEveryWeaponOfTheGameUnderItsOwnNameAndHash)
{
    const std::vector<WeaponFact> game = weaponFacts();
    ASSERT_GT(game.size(), 100u);
    EXPECT_EQ(gamedata::weapons().size(), game.size());
    for (const WeaponFact& fact : game)
    {
        const gamedata::Weapon* weapon = gamedata::findWeapon(fact.hash);
        ASSERT_NE(weapon, nullptr) << fact.name << " " << fact.hash;
        EXPECT_EQ(weapon->name, fact.name);
        EXPECT_EQ(weapon->displayName, fact.displayName) << fact.name;
        EXPECT_EQ(gamedata::gameHash(fact.name), fact.hash) << fact.name;
    }
}

} // namespace

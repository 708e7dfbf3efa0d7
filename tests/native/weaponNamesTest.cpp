// Weapons by the names the game shows in each of its languages: hash, new, check and the page's
// search take them in every language the helper speaks, and name a weapon to a player as the game
// does in the player's language, then the English.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/common/commandRun.h"

#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/settings/lookups.h"
#include "tools/quendril-ini/settings/settingsChoice.h"
#include "tools/quendril-ini/settings/weaponNaming.h"

namespace
{

constexpr std::uint32_t combatPistol = 1593441988;

// The Combat Pistol's name in each of the game's languages, as the game shows it.
const std::pair<const char*, const char*> combatPistolNames[] = {
    {"en", "Combat Pistol"},         {"de", "Gefechtspistole"},
    {"fr", "Pistolet de combat"},    {"it", "Pistola da combattimento"},
    {"ru", "Боевой пистолет"},       {"pl", "Pistolet bojowy"},
    {"zh_Hans", "战斗手枪"},         {"zh_Hant", "戰鬥手槍"},
    {"es", "Pistola de combate"},    {"es_419", "Pistola de combate"},
    {"pt_BR", "Pistola de Combate"}, {"ja", "軍用ピストル"},
    {"ko", "컴뱃 피스톨"},
};

class WeaponNames : public testing::Test
{
  protected:
    void TearDown() override { ini::useLanguage(ini::languages().front()); }

    static void speak(std::string_view code)
    {
        const ini::Language* language = ini::languageOfCode(code);
        ASSERT_NE(language, nullptr) << code;
        ini::useLanguage(*language);
    }
};

TEST_F(WeaponNames, EveryLanguagesNameIsTakenInEveryLanguageTheHelperSpeaks)
{
    ASSERT_EQ(std::size(combatPistolNames), gamedata::gameLanguages().size());
    for (const ini::Language& language : ini::languages())
    {
        ini::useLanguage(language);
        for (const auto& [code, name] : combatPistolNames)
        {
            const ini::Answer answer = ini::hashAnswer(name);
            EXPECT_EQ(answer.status, 0) << language.code << " " << name;
            EXPECT_EQ(answer.json["hash"], combatPistol) << language.code << " " << name;
            EXPECT_EQ(answer.json["kind"], "known-name") << language.code << " " << name;
            const ini::WeaponSearch search = ini::searchWeapons(name);
            ASSERT_FALSE(search.weapons.empty()) << language.code << " " << name;
            EXPECT_FALSE(search.close) << language.code << " " << name;
            EXPECT_EQ(gamedata::gameHash(search.weapons.front()->name), combatPistol)
                << language.code << " " << name;
            EXPECT_FALSE(ini::weaponRefusal(name, ini::Audience::commandLine).has_value())
                << language.code << " " << name;
        }
    }
}

// Letter case and width as common::foldedText folds them: Cyrillic and Greek as Latin.
TEST_F(WeaponNames, ANameIsTakenInAnyLetterCaseAndWidth)
{
    for (const char* typed : {"БОЕВОЙ ПИСТОЛЕТ", "бОЕВОЙ пИСТОЛЕТ", "GEFECHTSPISTOLE",
                              "ｃｏｍｂａｔ ｐｉｓｔｏｌ", "PISTOLA DE COMBATE", "combat pistol"})
    {
        EXPECT_EQ(ini::hashAnswer(typed).json["hash"], combatPistol) << typed;
    }
}

TEST_F(WeaponNames, AWeaponIsNamedAsTheGameDoesInThePlayersLanguageThenInEnglish)
{
    const gamedata::Weapon& combat = *gamedata::findWeapon(combatPistol);
    const gamedata::Weapon& scanner =
        *gamedata::findWeapon(gamedata::gameHash("WEAPON_DIGISCANNER"));
    const gamedata::Weapon& railgun = *gamedata::findWeapon(gamedata::gameHash("WEAPON_RAILGUN"));
    const std::tuple<const char*, const gamedata::Weapon*, const char*> cases[] = {
        {"en", &combat, "Combat Pistol"},
        {"ru", &combat, "Боевой пистолет (Combat Pistol)"},
        {"de", &combat, "Gefechtspistole (Combat Pistol)"},
        {"zh_Hans", &combat, "战斗手枪（Combat Pistol）"},
        // The game has no name of its own for it but the English.
        {"ru", &scanner, "Digital Scanner"},
        // German says it as English does: once.
        {"de", &railgun, "Railgun"},
    };
    for (const auto& [code, weapon, said] : cases)
    {
        speak(code);
        EXPECT_EQ(ini::weaponNameSaid(*weapon), said) << code;
    }
    speak("ru");
    const std::string text = ini::hashAnswer("WEAPON_COMBATPISTOL").text;
    EXPECT_NE(text.find("Боевой пистолет (Combat Pistol)"), std::string::npos) << text;
    EXPECT_NE(ini::weaponList().text.find("WEAPON_COMBATPISTOL 1593441988 Боевой пистолет (Combat "
                                          "Pistol)\n"),
              std::string::npos);
    // The refusal's example is the player's name for it.
    const auto refused = ini::weaponRefusal("пистолет!!", ini::Audience::commandLine);
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("Боевой пистолет"), std::string::npos) << *refused;
}

// A name the game gives two weapons in the player's language, or the one typed, is said as in
// English: with the other's code name and hash.
TEST_F(WeaponNames, ANameSharedInAnyLanguageNamesTheOtherWeapon)
{
    speak("ru");
    const std::string shared = ini::hashAnswer("WEAPON_RAILGUN").json["sharedName"];
    EXPECT_NE(shared.find("WEAPON_RAILGUNXM3"), std::string::npos) << shared;
    EXPECT_NE(shared.find("Рельсотрон"), std::string::npos) << shared;
    const std::string typed = ini::hashAnswer("Elektroschocker").json["sharedName"];
    EXPECT_NE(typed.find("WEAPON_STUNGUN_MP"), std::string::npos) << typed;
    EXPECT_NE(typed.find("Elektroschocker"), std::string::npos) << typed;
    EXPECT_TRUE(ini::hashAnswer("WEAPON_COMBATPISTOL").json["sharedName"].is_null());
}

// A typo of a name in any language is suggested, never hashed silently as an add-on weapon's;
// names of a few characters (Chinese, Japanese, Korean) are measured by characters, not bytes.
TEST_F(WeaponNames, ANameCloseToOneInAnyLanguageIsSuggested)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Gefechtspistol", "Gefechtspistole"}, {"Pistolet bojowi", "Pistolet bojowy"},
        {"Боевой пистолт", "Боевой пистолет"}, {"战斗手抢", "战斗手枪"},
        {"軍用ピストト", "軍用ピストル"},      {"컴뱃 피스툴", "컴뱃 피스톨"},
    };
    for (const auto& [typed, suggested] : cases)
    {
        const ini::Answer answer = ini::hashAnswer(typed);
        const std::string said =
            answer.json.contains("error") ? answer.json["error"].get<std::string>() : answer.text;
        EXPECT_NE(said.find(suggested), std::string::npos) << typed << "\n" << said;
        const auto refused = ini::weaponRefusal(typed, ini::Audience::commandLine);
        ASSERT_TRUE(refused.has_value()) << typed;
        EXPECT_NE(refused->find(suggested), std::string::npos) << typed << "\n" << *refused;
        // By a part of the name or as a close one.
        const ini::WeaponSearch search = ini::searchWeapons(typed);
        ASSERT_FALSE(search.weapons.empty()) << typed;
        EXPECT_EQ(gamedata::gameHash(search.weapons.front()->name), combatPistol) << typed;
    }
}

// What a search finds by the player's own names comes before what it finds by another
// language's.
TEST_F(WeaponNames, ASearchListsThePlayersLanguagesNamesFirst)
{
    speak("de");
    // "pistole" holds German pistols' names, and Italian and Spanish names of others ("Pistola").
    const ini::WeaponSearch search = ini::searchWeapons("pistol");
    ASSERT_FALSE(search.weapons.empty());
    bool byOthers = false;
    for (const gamedata::Weapon* weapon : search.weapons)
    {
        const bool byOwn = ini::weaponNameInUse(*weapon).find("istol") != std::string_view::npos ||
                           weapon->name.find("PISTOL") != std::string_view::npos;
        EXPECT_FALSE(byOwn && byOthers) << weapon->name << " after a weapon found by another name";
        byOthers = byOthers || !byOwn;
    }
    EXPECT_TRUE(byOthers);
}

// As a player runs it: the name in any language, with any --lang, English's too.
TEST(WeaponNamesCommand, HashTakesEveryLanguagesNameWhateverLanguageItSpeaks)
{
    const std::filesystem::path folder = std::filesystem::path(QUENDRIL_TEST_CASES) / "weaponNames";
    std::filesystem::create_directories(folder);
    for (const char* lang : {"en", "ru", "zh_Hans"})
    {
        for (const auto& [code, name] : combatPistolNames)
        {
            const CommandResult result = runCommand(
                {QUENDRIL_INI_TOOL, "hash", "--lang", lang, name, "--json"}, folder, folder);
            EXPECT_EQ(result.status, 0) << lang << " " << name << result.err;
            EXPECT_EQ(nlohmann::json::parse(result.out).at("hash"), combatPistol)
                << lang << " " << name;
        }
    }
    const CommandResult russian = runCommand(
        {QUENDRIL_INI_TOOL, "hash", "WEAPON_COMBATPISTOL", "--lang", "ru"}, folder, folder);
    EXPECT_NE(russian.out.find("Боевой пистолет (Combat Pistol)"), std::string::npos)
        << russian.out;
}

} // namespace

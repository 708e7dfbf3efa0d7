// Text compared regardless of letter case and width, as the helper reads a player's answers and
// typed names.
#include <gtest/gtest.h>

#include "common/foldedText.h"

TEST(FoldedText, FoldsCaseAndWidthOfTheGamesLanguages)
{
    struct Case
    {
        std::string_view typed;
        std::string_view folded;
    };
    const Case cases[] = {
        {"Combat PISTOL", "combat pistol"},
        {"нЕт", "нет"},
        {"ДА", "да"},
        {"Ёлка ЇЄІ", "ёлка їєі"},
        {"ÜBER STRASSE ẞ", "über strasse ß"},
        {"ŻÓŁW ĄĘ", "żółw ąę"},
        {"NIÑO ÇA ÉTÉ", "niño ça été"},
        {"ΣΟΦΊΑ", "σοφία"},
        {"ｙｅｓ　ＯＫ", "yes ok"},
        {"ｶﾀｶﾅ", "カタカナ"},
        {"战斗手枪 예 はい", "战斗手枪 예 はい"},
        {"×÷ ÿŸ", "×÷ ÿÿ"},
        {"\xff\xc3(", "\xff\xc3("}, // invalid bytes stay
        {"", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(common::foldedText(c.typed), c.folded) << c.typed;
    }
}

#include "tests/common/languageCases.h"

const std::vector<LanguageCase>& languageCases()
{
    // An empty QUENDRIL_LANG leaves the choice to the system's languages.
    static const std::vector<LanguageCase> cases = {
        {{"--lang", "en"}, {}, 0, "en", ""},
        {{"--lang=EN"}, {}, 0, "en", ""},
        {{"--lang", "en-GB"}, {}, 0, "en", ""},
        {{"--lang", "xx"}, {}, 2, "", "there is no language \"xx\"; the languages are en"},
        {{"--lang", "C"}, {}, 2, "", "the languages are en"},
        {{"--lang"}, {}, 2, "", "--lang needs a language: en"},
        {{"--lang", "--pause"}, {}, 2, "", "--lang needs a language"},
        {{}, {{"QUENDRIL_LANG", "en_US.UTF-8"}}, 0, "en", ""},
        // No catalog for these: English, and no refusal.
        {{}, {{"QUENDRIL_LANG", "xx"}}, 0, "en", "there is no language \"xx\" (QUENDRIL_LANG)"},
        {{}, {{"QUENDRIL_LANG", ""}, {"LANG", "de_DE.UTF-8"}}, 0, "en", ""},
        {{},
         {{"QUENDRIL_LANG", ""}, {"LC_ALL", "zh_TW.UTF-8"}, {"LANG", "ru_RU.UTF-8"}},
         0,
         "en",
         ""},
        {{}, {{"QUENDRIL_LANG", ""}, {"LANG", "C"}}, 0, "en", ""},
    };
    return cases;
}

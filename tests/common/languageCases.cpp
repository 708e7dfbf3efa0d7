#include "tests/common/languageCases.h"

const std::vector<LanguageCase>& languageCases()
{
    // An empty QUENDRIL_LANG leaves the choice to the system's languages.
    static const std::vector<LanguageCase> cases = {
        {{"--lang", "en"}, {}, 0, "en", ""},
        {{"--lang=EN"}, {}, 0, "en", ""},
        {{"--lang", "en-GB"}, {}, 0, "en", ""},
        {{"--lang", "de"}, {{"LANG", "ru_RU.UTF-8"}}, 0, "de", ""},
        {{"--lang=zh-CN"}, {}, 0, "zh_Hans", ""},
        {{"--lang", "es-MX"}, {}, 0, "es_419", ""},
        // Another region's catalog, said in its own language.
        {{"--lang", "pt-PT"},
         {},
         0,
         "pt_BR",
         "região PT, então isto está em Português do Brasil (pt_BR)"},
        {{}, {{"QUENDRIL_LANG", ""}, {"LANG", "pt_PT.UTF-8"}}, 0, "pt_BR", "a região PT, então"},
        {{"--lang", "xx"},
         {},
         2,
         "",
         "there is no language \"xx\"; the languages are en, zh_Hans, ru, es, pt_BR, de, fr, pl, "
         "zh_Hant, ko, it, ja and es_419"},
        // Refused in the language the command speaks without it.
        {{"--lang", "xx"},
         {{"QUENDRIL_LANG", ""}, {"LANG", "de_DE.UTF-8"}},
         2,
         "",
         "Es gibt keine Sprache „xx“; die Sprachen sind en, zh_Hans"},
        {{"--lang=xx"},
         {{"QUENDRIL_LANG", "fr"}},
         2,
         "",
         "la langue «\u00a0xx\u00a0» n'existe pas"},
        {{"--lang"},
         {{"QUENDRIL_LANG", ""}, {"LANG", "ru_RU.UTF-8"}},
         2,
         "",
         "Для --lang нужен язык: en"},
        {{"--lang", "zh-TW"}, {}, 0, "zh_Hant", ""},
        {{"--lang", "C"}, {}, 2, "", "the languages are en"},
        // Each --lang is checked, and the last one is spoken.
        {{"--lang", "de", "--lang", "fr"}, {}, 0, "fr", ""},
        {{"--lang", "de", "--lang=xx"}, {}, 2, "", "there is no language \"xx\""},
        {{"--lang=de", "--lang"}, {}, 2, "", "--lang needs a language"},
        {{"--lang"}, {}, 2, "", "--lang needs a language: en"},
        {{"--lang", "--pause"}, {}, 2, "", "--lang needs a language"},
        {{}, {{"QUENDRIL_LANG", "en_US.UTF-8"}}, 0, "en", ""},
        {{}, {{"QUENDRIL_LANG", "pl_PL.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, 0, "pl", ""},
        // No catalog for these: English, and no refusal.
        {{}, {{"QUENDRIL_LANG", "xx"}}, 0, "en", "there is no language \"xx\" (QUENDRIL_LANG)"},
        // The note in the language chosen after it.
        {{},
         {{"QUENDRIL_LANG", "xx"}, {"LANG", "de_DE.UTF-8"}},
         0,
         "de",
         "Es gibt keine Sprache „xx“ (QUENDRIL_LANG)"},
        {{}, {{"QUENDRIL_LANG", ""}, {"LANG", "de_DE.UTF-8"}}, 0, "de", ""},
        // Taiwan's and Hong Kong's Chinese is the traditional one, Singapore's the simplified.
        {{}, {{"QUENDRIL_LANG", ""}, {"LC_ALL", "zh_TW.UTF-8"}}, 0, "zh_Hant", ""},
        {{}, {{"QUENDRIL_LANG", ""}, {"LC_ALL", "zh_HK.UTF-8"}}, 0, "zh_Hant", ""},
        {{}, {{"QUENDRIL_LANG", ""}, {"LC_ALL", "zh_SG.UTF-8"}}, 0, "zh_Hans", ""},
        // The C locale speaks no language; in UTF-8, so that Wine still reads a path of any
        // letters.
        {{}, {{"QUENDRIL_LANG", ""}, {"LANG", "C.UTF-8"}}, 0, "en", ""},
    };
    return cases;
}

#pragma once

#include <string>
#include <utility>
#include <vector>

// How the helper is told its language (--lang, QUENDRIL_LANG, the system's LANG and LC_ALL,
// which Wine takes for the prefix's locale) and what it then speaks: the same on Linux and, as
// quendril-ini.exe, under Wine.
struct LanguageCase
{
    std::vector<std::string> arguments; // before "--json key F5"
    std::vector<std::pair<std::string, std::string>> environment;
    int status;
    std::string lang;    // of the JSON answer; empty when refused
    std::string errSays; // on standard error: the refusal, or a note
};

const std::vector<LanguageCase>& languageCases();

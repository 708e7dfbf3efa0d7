#include "tools/quendril-ini/language/languages.h"

namespace ini
{

namespace
{

constexpr Language spokenLanguages[] = {{"en"}};
const Language* languageSpoken = &spokenLanguages[0];

} // namespace

std::span<const Language> languages()
{
    return spokenLanguages;
}

LanguageChoice chooseLanguage(std::span<const std::string> wanted)
{
    for (const std::string& code : wanted)
    {
        if (code.starts_with("en"))
        {
            return {&spokenLanguages[0], false};
        }
    }
    return {};
}

void useLanguage(const Language& language)
{
    languageSpoken = &language;
}

const Language& languageInUse()
{
    return *languageSpoken;
}

std::string languageName(const Language&)
{
    return "English";
}

} // namespace ini

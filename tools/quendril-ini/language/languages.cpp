#include "tools/quendril-ini/language/languages.h"

namespace ini
{

namespace
{

constexpr Language known[] = {{"en"}};
const Language* inUse = &known[0];

} // namespace

std::span<const Language> languages()
{
    return known;
}

LanguageChoice chooseLanguage(std::span<const std::string> wanted)
{
    for (const std::string& code : wanted)
    {
        if (code.starts_with("en"))
        {
            return {&known[0], false};
        }
    }
    return {};
}

void useLanguage(const Language& language)
{
    inUse = &language;
}

const Language& languageInUse()
{
    return *inUse;
}

std::string languageName(const Language&)
{
    return "English";
}

} // namespace ini

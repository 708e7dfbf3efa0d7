#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/quendril-ini/language/joined.h"

namespace ini
{

// A language the helper speaks: English, and one for each catalog.
struct Language
{
    std::string_view code; // as the catalog is named: "en", "de", "pt_BR", "zh_Hans"
    // Its translations as catalog.h reads them, zlib-compressed where inflatedSize is not 0,
    // and the index of the messages they translate; English has none.
    std::span<const unsigned char> catalog = {};
    std::span<const unsigned char> index = {};
    std::size_t inflatedSize = 0;
};

// English first, then the catalogs.
std::span<const Language> languages();

// The language for the first of the wanted codes, as systems and browsers spell them ("de-AT",
// "pt_PT.UTF-8", "zh-Hans-CN"), that has a catalog; language is null when none has.
// approximate: the catalog is another region's (pt-PT gets pt_BR), which a player is told.
struct LanguageChoice
{
    const Language* language = nullptr;
    bool approximate = false;
    std::string askedRegion = {}; // where approximate, the region asked for in upper case: "PT"
};
LanguageChoice chooseLanguage(std::span<const std::string> wanted);
// The same among these languages.
LanguageChoice chooseLanguage(std::span<const std::string> wanted, std::span<const Language> among);

// The language of a code as --lang or QUENDRIL_LANG take it: its catalog's own name, in any case
// and with "-" for "_"; none when no catalog has it.
const Language* languageOfCode(std::string_view code);

// The codes of languages() as a list: "en, de and ru" for a refusal of an unknown one, "en, de or
// ru" for a choice of one.
std::string languageCodes(ListEnd end = ListEnd::all);

// The language that tr() speaks, English until another is used.
void useLanguage(const Language& language);
const Language& languageInUse();

// The language's name in its own words ("Deutsch"), for a menu of languages.
std::string languageName(const Language& language);

} // namespace ini

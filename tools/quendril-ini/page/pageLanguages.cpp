// The page's languages: English, then each catalog the page hands over. The page holds its
// catalogs in one compressed stream, and the browser inflates it; built into the module, they
// would stand in it whole.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "tools/quendril-ini/language/catalog.h"
#include "tools/quendril-ini/language/inflated.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/language/spokenLanguages.h"

namespace
{

// Where the sets of catalogs stay put while more are added (the table's entries point there).
std::deque<std::vector<unsigned char>> sets;
std::vector<ini::Language> table = {{"en"}};

} // namespace

namespace ini
{

std::span<const Language> spokenLanguages()
{
    return table;
}

// The page speaks what it offers, and no language of the tests.
std::span<const Language> buildOnlyLanguages()
{
    return {};
}

// The browser has inflated the page's catalogs before they reach the module.
std::optional<std::vector<unsigned char>> inflated(std::span<const unsigned char>, std::size_t)
{
    return std::nullopt;
}

} // namespace ini

extern "C"
{
    // Adds the languages of a set of catalogs as the build writes one (catalogTranslations.cmake):
    // the index of their messages, then each language's code and translations. False, and
    // nothing added, when the bytes are not such a set, one of its catalogs is none or its code is
    // already spoken. The language in use stays.
    EMSCRIPTEN_KEEPALIVE bool quendril_add_languages(const unsigned char* bytes, std::size_t size)
    {
        std::vector<unsigned char> set(bytes, bytes + size);
        const std::optional<std::vector<std::span<const unsigned char>>> fields =
            ini::fieldsOf(set);
        if (!fields || fields->size() % 2 != 1)
        {
            return false;
        }
        const std::span<const unsigned char> index = fields->front();
        std::vector<ini::Language> added;
        for (std::size_t i = 1; i < fields->size(); i += 2)
        {
            const ini::Language language = {
                {reinterpret_cast<const char*>((*fields)[i].data()), (*fields)[i].size()},
                (*fields)[i + 1],
                index};
            const bool twice = std::any_of(added.begin(), added.end(),
                                           [&](const ini::Language& other)
                                           { return other.code == language.code; });
            if (language.code.empty() || twice || ini::languageOfCode(language.code) != nullptr ||
                !ini::Catalog::read(index, language.catalog))
            {
                return false;
            }
            added.push_back(language);
        }
        const std::string inUse(ini::languageInUse().code);
        sets.push_back(std::move(set)); // the spans still point into its bytes
        table.insert(table.end(), added.begin(), added.end());
        // The table may have moved: the language in use is taken again from where it is now.
        ini::useLanguage(*ini::languageOfCode(inUse));
        return true;
    }
}

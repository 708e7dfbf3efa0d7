// The page's languages: English, then each catalog the page hands over. The page holds its
// catalogs compressed, at about a quarter of their size, and the browser inflates them; built
// into the module, they would stand in it whole.
#include <emscripten/emscripten.h>

#include <deque>
#include <string>
#include <vector>

#include "tools/quendril-ini/language/catalog.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/language/spokenLanguages.h"

namespace
{

// Where the codes and catalogs stay put while more are added (the table's entries point there).
std::deque<std::string> codes;
std::deque<std::vector<unsigned char>> catalogs;
std::vector<ini::Language> table = {{"en", {}}};

} // namespace

namespace ini
{

std::span<const Language> spokenLanguages()
{
    return table;
}

} // namespace ini

extern "C"
{
    // Adds a language, its catalog's code and compiled bytes; false, and nothing added, when
    // the bytes are not a catalog or the code is already spoken. The language in use stays.
    EMSCRIPTEN_KEEPALIVE bool quendril_add_language(const char* code, std::size_t codeSize,
                                                    const unsigned char* catalog, std::size_t size)
    {
        const std::string_view given(code, codeSize);
        if (given.empty() || ini::languageOfCode(given) != nullptr ||
            !ini::Catalog::read({catalog, size}))
        {
            return false;
        }
        const std::string inUse(ini::languageInUse().code);
        codes.emplace_back(given);
        catalogs.emplace_back(catalog, catalog + size);
        table.push_back({codes.back(), catalogs.back()});
        // The table may have moved: the language in use is taken again from where it is now.
        ini::useLanguage(*ini::languageOfCode(inUse));
        return true;
    }
}

#include "tools/quendril-ini/language/languages.h"

#include <algorithm>
#include <map>
#include <optional>

#include "common/asciiCase.h"
#include "tools/quendril-ini/language/catalog.h"
#include "tools/quendril-ini/language/inflated.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/language/spokenLanguages.h"

namespace ini
{

namespace
{

// The message whose translation names each language in its own words.
constexpr Message ownName = msg("language: its own name", "English");

const Language* languageSpoken = nullptr;
const Catalog* catalogSpoken = nullptr;

// A code as systems, browsers and catalogs spell it, in its parts: "zh-Hant-TW", "pt_BR.UTF-8",
// "sr@latin" give their language, script and region in lower case.
struct LanguageTag
{
    std::string language;
    std::string script;
    std::string region;
};

// Splits a code at its hyphens after dropping any encoding or modifier: "zh_TW.UTF-8" becomes
// "zh-tw", then language "zh", region "tw" and, by the rule at the end, script "hant".
std::optional<LanguageTag> tagOf(std::string_view code)
{
    code = code.substr(0, code.find_first_of(".@"));
    std::string text = common::asciiLowered(code);
    std::replace(text.begin(), text.end(), '_', '-');
    LanguageTag tag;
    std::size_t start = 0;
    // The last part ends at the text's size, which puts start one past it and ends the loop. An
    // empty text still makes one pass and leaves the language empty.
    for (int part = 0; start <= text.size(); ++part)
    {
        const std::size_t end = std::min(text.find('-', start), text.size());
        const std::string subtag = text.substr(start, end - start);
        if (part == 0)
        {
            tag.language = subtag;
        }
        else if (subtag.size() == 4 && tag.script.empty() && tag.region.empty())
        {
            tag.script = subtag;
        }
        else if ((subtag.size() == 2 || subtag.size() == 3) && tag.region.empty())
        {
            tag.region = subtag;
        }
        start = end + 1;
    }
    if (tag.language.size() < 2 || tag.language.size() > 3 ||
        !std::all_of(tag.language.begin(), tag.language.end(),
                     [](char c) { return c >= 'a' && c <= 'z'; }))
    {
        return std::nullopt; // "C", "POSIX" and what is no language at all
    }
    // Chinese is written in two scripts, which the region implies where the code names none.
    if (tag.language == "zh" && tag.script.empty())
    {
        const bool traditional = tag.region == "tw" || tag.region == "hk" || tag.region == "mo";
        tag.script = traditional ? "hant" : "hans";
    }
    return tag;
}

// Whether a catalog made for a region suits a player's: the same region, or one of the Americas
// (and the United States' Spanish) for Latin America's "419", as systems name no such region.
bool regionHolds(std::string_view offered, std::string_view asked)
{
    static constexpr std::string_view latinAmerica[] = {
        "419", "ar", "bo", "bz", "cl", "co", "cr", "cu", "do", "ec", "gt",
        "hn",  "mx", "ni", "pa", "pe", "pr", "py", "sv", "us", "uy", "ve"};
    return offered == asked ||
           (offered == "419" && std::find(std::begin(latinAmerica), std::end(latinAmerica),
                                          asked) != std::end(latinAmerica));
}

// The catalog of a language, inflated and read on its first use; none for English or bytes that
// are no catalog.
const Catalog* catalogOf(const Language& language)
{
    static std::map<const unsigned char*, std::optional<Catalog>> read; // by where the bytes lie
    if (language.catalog.empty())
    {
        return nullptr;
    }
    const auto [entry, added] = read.try_emplace(language.catalog.data());
    std::optional<Catalog>& found = entry->second;
    if (added && language.inflatedSize == 0)
    {
        found = Catalog::read(language.index, language.catalog);
    }
    else if (added)
    {
        const std::optional<std::vector<unsigned char>> bytes =
            inflated(language.catalog, language.inflatedSize);
        found = bytes ? Catalog::read(language.index, *bytes) : std::nullopt;
    }
    return found ? &*found : nullptr;
}

} // namespace

std::span<const Language> languages()
{
    return spokenLanguages();
}

LanguageChoice chooseLanguage(std::span<const std::string> wanted)
{
    return chooseLanguage(wanted, languages());
}

LanguageChoice chooseLanguage(std::span<const std::string> wanted, std::span<const Language> among)
{
    for (const std::string& code : wanted)
    {
        const std::optional<LanguageTag> asked = tagOf(code);
        if (!asked)
        {
            continue;
        }
        LanguageChoice choice;
        int bestFit = 0;
        for (const Language& language : among)
        {
            const std::optional<LanguageTag> offered = tagOf(language.code);
            if (!offered || offered->language != asked->language ||
                (!offered->script.empty() && offered->script != asked->script))
            {
                continue;
            }
            // A catalog of the asked region is best, one of no region next, another region's
            // last.
            const int fit = offered->region.empty()                       ? 1
                            : regionHolds(offered->region, asked->region) ? 2
                                                                          : 0;
            if (choice.language == nullptr || fit > bestFit)
            {
                choice = {&language, fit == 0, fit == 0 ? asked->region : ""};
                std::transform(choice.askedRegion.begin(), choice.askedRegion.end(),
                               choice.askedRegion.begin(), common::asciiUpper);
                bestFit = fit;
            }
        }
        if (choice.language != nullptr)
        {
            return choice;
        }
    }
    return {};
}

const Language* languageOfCode(std::string_view code)
{
    std::string underscored(code);
    std::replace(underscored.begin(), underscored.end(), '-', '_');
    for (const std::span<const Language> among : {languages(), buildOnlyLanguages()})
    {
        const auto found =
            std::find_if(among.begin(), among.end(),
                         [&](const Language& language)
                         { return common::sameIgnoringAsciiCase(language.code, underscored); });
        if (found != among.end())
        {
            return &*found;
        }
    }
    return nullptr;
}

std::string languageCodes(ListEnd end)
{
    std::vector<std::string> codes;
    for (const Language& language : languages())
    {
        codes.emplace_back(language.code);
    }
    return joinList(codes, end);
}

void useLanguage(const Language& language)
{
    languageSpoken = &language;
    catalogSpoken = catalogOf(language);
}

const Language& languageInUse()
{
    return languageSpoken != nullptr ? *languageSpoken : languages().front();
}

const Catalog* catalogInUse()
{
    return catalogSpoken;
}

std::string languageName(const Language& language)
{
    const Catalog* catalog = catalogOf(language);
    const std::optional<std::string_view> name =
        catalog != nullptr ? catalog->find(ownName.context, ownName.english) : std::nullopt;
    return std::string(name.value_or(ownName.english));
}

} // namespace ini

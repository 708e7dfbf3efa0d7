/*
 * Takes the language options out of the command line, settles which catalog speaks, and only then
 * makes a text, so that refusals and notes come out in that language. The caller's arguments pass
 * through takeLanguageOptions first, which shortens them in place. languageFor then judges the
 * codes, and useLanguageAsked gathers the candidates in order of precedence and uses the first
 * that fits. A returned status ends the program; none lets it go on with the shortened arguments.
 */
#include "tools/quendril-ini/commandLine/languageAtStart.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "common/printableText.h"
#include "tools/quendril-ini/commandLine/commands.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/platform/platform.h"

namespace ini
{

namespace
{

constexpr Message unknownLanguage =
    msg("language: unknown --lang", "there is no language \"{code}\"; the languages are "
                                    "{codes}. Run quendril-ini --help for usage.");
constexpr Message noLanguage =
    msg("language: --lang without a code",
        "--lang needs a language: {codes}. Run quendril-ini --help for usage.");
constexpr Message unknownVariable =
    msg("language: unknown QUENDRIL_LANG",
        "quendril-ini: there is no language \"{code}\" (QUENDRIL_LANG), so it is set aside: the "
        "command runs in the system's language, or in English where there is no translation "
        "for it; the languages are {codes}.");
constexpr Message approximateNote =
    msg("language: approximate, naming the region asked for by its code",
        "quendril-ini: there is no catalog for the region {region}, so this is {language} "
        "({code}).");

// The codes of each --lang before "--", taken out of the arguments; a code is empty where its
// --lang has none.
std::vector<std::string> takeLanguageOptions(std::vector<std::string>& arguments)
{
    std::vector<std::string> codes;
    for (auto option = arguments.begin();;)
    {
        // Looked for again in each round, since erase invalidates the iterators at and after the
        // erased words.
        const auto separator = std::find(option, arguments.end(), "--");
        option = std::find_if(option, separator,
                              [](const std::string& word)
                              { return word == "--lang" || word.starts_with("--lang="); });
        if (option == separator)
        {
            return codes;
        }
        std::string code;
        auto end = option + 1;
        if (*option != "--lang")
        {
            code = option->substr(std::string_view("--lang=").size());
        }
        else if (end != separator && !end->starts_with("-"))
        {
            // A following word is the code only when it stands before the separator and does not
            // begin with a dash: "--lang --json" gives an empty code and leaves --json in place.
            code = *end++;
        }
        codes.push_back(code);
        // The search goes on at the word after the erased ones: "--lang=de check --lang fr" gives
        // the codes "de" and "fr" and leaves "check".
        option = arguments.erase(option, end);
    }
}

// The language of one code: a catalog's own name, or else chosen as a system's code is.
LanguageChoice languageFor(const std::string& code)
{
    // A code that names a catalog itself is not approximate. Any other goes to chooseLanguage as a
    // list of one, and a null language in the result means that no catalog fits.
    const Language* named = languageOfCode(code);
    return named != nullptr ? LanguageChoice{named, false} : chooseLanguage(std::span(&code, 1));
}

// A refusal before the command line is parsed, as JSON when --json stands before "--".
int refuseLanguage(const std::string& reason, const std::vector<std::string>& arguments)
{
    // Nothing is parsed yet, so the flags are looked for by hand. Without a separator, find gives
    // the end and the whole line counts.
    const auto separator = std::find(arguments.begin(), arguments.end(), "--");
    return refuse(reason, {std::find(arguments.begin(), separator, "--json") != separator,
                           std::find(arguments.begin(), separator, "--pause") != separator});
}

} // namespace

std::optional<int> useLanguageAsked(std::vector<std::string>& arguments)
{
    const std::vector<std::string> options = takeLanguageOptions(arguments);
    // A --lang refused is refused in the language the command would speak without it.
    const auto refused = std::find_if(options.begin(), options.end(),
                                      [](const std::string& option)
                                      { return option.empty() || !languageFor(option).language; });
    std::vector<std::string> wanted;
    // Said once the language is chosen, in that language.
    std::optional<std::string> unknownCode;
    if (!options.empty() && refused == options.end())
    {
        // This code is known to have a catalog, so neither the variable nor the system's languages
        // are asked.
        wanted.push_back(options.back());
    }
    else
    {
        const char* variable = std::getenv("QUENDRIL_LANG");
        if (variable != nullptr && *variable != '\0')
        {
            if (languageFor(variable).language == nullptr)
            {
                unknownCode = common::printable(variable);
            }
            // An unknown code is added as well: the search below passes over it and goes on to the
            // system's languages.
            wanted.emplace_back(variable);
        }
        const std::vector<std::string> system = systemLanguages();
        wanted.insert(wanted.end(), system.begin(), system.end());
    }
    const auto chosen =
        std::find_if(wanted.begin(), wanted.end(),
                     [](const std::string& code) { return languageFor(code).language != nullptr; });
    // Where no candidate fits, the first catalog stands in, so the choice has a language either
    // way and can be dereferenced.
    const LanguageChoice choice =
        chosen != wanted.end() ? languageFor(*chosen) : LanguageChoice{&languages().front(), false};
    // Has to come before the tr calls below, as they make their texts in the language in use.
    useLanguage(*choice.language);
    const Fields codes = {{"codes", languageCodes()}};
    // Returns before the notes, so a refused --lang is the only thing told, even when
    // QUENDRIL_LANG is unknown too.
    if (refused != options.end())
    {
        return refuseLanguage(
            refused->empty()
                ? tr(noLanguage, codes)
                : tr(unknownLanguage, {{"code", common::printable(*refused)}, codes.front()}),
            arguments);
    }
    if (unknownCode)
    {
        std::cerr << tr(unknownVariable, {{"code", *unknownCode}, codes.front()}) << "\n";
    }
    if (choice.approximate)
    {
        std::cerr << tr(approximateNote, {{"region", choice.askedRegion},
                                          {"language", languageName(*choice.language)},
                                          {"code", std::string(choice.language->code)}})
                  << "\n";
    }
    return std::nullopt;
}

} // namespace ini

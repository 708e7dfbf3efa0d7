// quendril-ini told its language by --lang, QUENDRIL_LANG and the locale variables.
#include "tests/common/languageCaseCheck.h"

namespace
{

TEST(LanguageCommand, SpeaksTheLanguageAskedOrRefusesAnUnknownCode)
{
    for (std::size_t i = 0; i < languageCases().size(); ++i)
    {
        const LanguageCase& c = languageCases()[i];
        std::vector<std::string> command = {QUENDRIL_INI_TOOL};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        command.insert(command.end(), {"--json", "key", "F5"});
        const std::filesystem::path folder =
            std::filesystem::path(QUENDRIL_TEST_CASES) / ("language." + std::to_string(i));
        expectLanguageCase(c, runCommand(command, folder, folder, c.environment));
    }
}

// Linux's list of languages, then each locale variable in the order that overrides: the first
// one that has a catalog.
TEST(LanguageCommand, TakesTheFirstOfTheSystemsLanguagesThatHasACatalog)
{
    const LanguageCase cases[] = {
        {{},
         {{"QUENDRIL_LANG", ""}, {"LANGUAGE", "nl_NL:fr:de"}, {"LANG", "ru_RU.UTF-8"}},
         0,
         "fr",
         ""},
        {{},
         {{"QUENDRIL_LANG", ""}, {"LC_ALL", "nl_NL.UTF-8"}, {"LANG", "ru_RU.UTF-8"}},
         0,
         "ru",
         ""},
        {{},
         {{"QUENDRIL_LANG", ""}, {"LC_MESSAGES", "pl_PL.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
         0,
         "pl",
         ""},
    };
    for (const LanguageCase& c : cases)
    {
        const std::filesystem::path folder =
            std::filesystem::path(QUENDRIL_TEST_CASES) / "language.system";
        expectLanguageCase(c, runCommand({QUENDRIL_INI_TOOL, "--json", "key", "F5"}, folder, folder,
                                         c.environment));
    }
}

} // namespace

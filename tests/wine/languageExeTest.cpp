// quendril-ini.exe told its language by --lang, QUENDRIL_LANG and the prefix's locale, which
// Wine takes from LANG and LC_ALL.
#include "tests/common/languageCaseCheck.h"
#include "tests/wine/wineRun.h"

namespace
{

TEST(LanguageExe, SpeaksTheLanguageAskedOrRefusesAnUnknownCode)
{
    for (std::size_t i = 0; i < languageCases().size(); ++i)
    {
        const LanguageCase& c = languageCases()[i];
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--json", "key", "F5"});
        const std::filesystem::path folder = wineCaseFolder("language." + std::to_string(i));
        expectLanguageCase(
            c, runWine(std::filesystem::path(QUENDRIL_WINDOWS_BUILD) / "quendril-ini.exe",
                       arguments, folder, std::nullopt, c.environment));
    }
}

} // namespace

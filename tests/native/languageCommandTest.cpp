// quendril-ini told its language by --lang, QUENDRIL_LANG and LANG.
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

} // namespace

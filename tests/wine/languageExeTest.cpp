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

// On a console (a terminal here, for which Wine makes one) the text goes out as UTF-16, and
// every script shows. (Wine's console shows a character beyond the first 65,536, two UTF-16
// units, as two broken ones, so none is asked here.)
TEST(LanguageExe, AConsoleShowsEveryScript)
{
    const std::filesystem::path folder = wineCaseFolder("language.console");
    const std::string name = "\xD0\x9F\xD0\xB8\xD1\x81\xD1\x82\xD0\xBE\xD0\xBB\xD0\xB5\xD1\x82 "
                             "\xE6\x89\x8B\xE6\x9E\xAA"; // Пистолет 手枪
    // Started by cmd, whose console it shares, so that it does not wait for Enter at its end;
    // by its bare name in its own folder, since cmd /c takes the first and last quote off a line
    // that starts with one, and the build's path may hold blanks.
    const std::string command =
        "'" + wineLauncher + "' cmd /c quendril-ini.exe hash '" + name + "'";
    // script gives the program a terminal and keeps what it showed.
    const CommandResult result =
        runCommand({"timeout", "120", "script", "-qec", command, (folder / "shown.txt").string()},
                   QUENDRIL_WINDOWS_BUILD, folder);
    const std::string shown = readFile(folder / "shown.txt");
    EXPECT_EQ(result.status, 2) << shown;
    EXPECT_NE(shown.find("quendril-ini: \"" + name + "\" is neither a number"), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("\xEF\xBF\xBD"), std::string::npos) << shown; // U+FFFD, a broken one
}

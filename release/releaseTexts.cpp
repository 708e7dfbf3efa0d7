// Writes the release's texts for players into a folder: README.txt in English and a
// README-CODE.txt for each other language the helper speaks, and Quendril.ini with every value at
// its default, as `quendril-ini new` writes it; all plain UTF-8 text with CRLF line ends and no
// byte-order mark.
// Usage: release-texts FOLDER VERSION
//        release-texts --readmes     the READMEs' names, one a line, in the order the zip holds
//        them
#include <filesystem>
#include <iostream>
#include <string>

#include "release/readmeText.h"
#include "tools/quendril-ini/platform/fileChanges.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace
{

bool write(const std::filesystem::path& file, const std::string& text)
{
    if (const auto failed = ini::writeChecked(file, text))
    {
        std::cerr << "release-texts: " << file.string() << ": " << *failed << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--readmes")
    {
        for (const ini::Language& language : ini::languages())
        {
            std::cout << release::readmeFileName(language) << "\n";
        }
        return 0;
    }
    if (argc != 3 || !std::filesystem::is_directory(argv[1]))
    {
        std::cerr << "usage: release-texts FOLDER VERSION (FOLDER: a folder that exists)\n"
                     "       release-texts --readmes\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (const ini::Language& language : ini::languages())
    {
        ini::useLanguage(language);
        const std::string readme = ini::withCrlf(release::readmeText(argv[2]));
        if (!write(folder / release::readmeFileName(language), readme))
        {
            return 2;
        }
    }
    return write(folder / "Quendril.ini", ini::settingsFileText(ini::defaultSettings())) ? 0 : 2;
}

// Writes the release's two texts for players: README.txt from its template, with the version and
// the modes from the helper's own table, and Quendril.ini with every value at its default, as
// `quendril-ini new` writes it; both plain text with CRLF line ends.
// Usage: release-texts TEMPLATE README INI VERSION
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "common/fileBytes.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace
{

// Indented and wrapped at 78 columns, the first line after "  N  ", then the other values.
std::string modeLines()
{
    std::string lines;
    for (const ini::ModeInfo& mode : ini::modeInfos())
    {
        std::string line = "  " + std::to_string(mode.mode) + "  ";
        std::istringstream words{ini::tr(mode.sentence)};
        for (std::string word; words >> word;)
        {
            if (line.size() + 1 + word.size() > 78)
            {
                lines += line + "\n";
                line = "     ";
            }
            line += (line.back() == ' ' ? "" : " ") + word;
        }
        lines += line + "\n";
    }
    return lines + "  " + ini::tr(ini::otherModesSentence);
}

bool write(const char* path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush())
    {
        std::cerr << "release-texts: " << path << ": cannot be written\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::cerr << "usage: release-texts TEMPLATE README INI VERSION\n";
        return 2;
    }
    const std::optional<std::string> read = common::readWholeFile(argv[1]);
    if (!read)
    {
        std::cerr << "release-texts: " << argv[1] << ": cannot be read\n";
        return 2;
    }
    std::string readme = *read;
    if (!ini::fillField(readme, "{version}", argv[4]) ||
        !ini::fillField(readme, "{modes}", modeLines()))
    {
        std::cerr << "release-texts: " << argv[1] << ": lacks {version} or {modes}\n";
        return 2;
    }
    const std::string defaults = ini::settingsFileText(ini::defaultSettings());
    return write(argv[2], ini::withCrlf(readme)) && write(argv[3], defaults) ? 0 : 2;
}

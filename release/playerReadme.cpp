// Writes the players' README.txt from its template, with the version and the modes from the
// helper's own table, as plain text with CRLF line ends.
// Usage: player-readme TEMPLATE OUTPUT VERSION
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/quendril-ini/settingsText.h"

namespace
{

// Indented and wrapped at 78 columns, the first line after "  N  ", then the other values.
std::string modeLines()
{
    std::string lines;
    for (const ini::ModeInfo& mode : ini::modeInfos())
    {
        std::string line = "  " + std::to_string(mode.mode) + "  ";
        std::istringstream words{std::string(mode.sentence)};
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
    return lines + "  " + std::string(ini::otherModesSentence);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: player-readme TEMPLATE OUTPUT VERSION\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream read;
    if (!in || !(read << in.rdbuf()))
    {
        std::cerr << "player-readme: " << argv[1] << ": cannot be read\n";
        return 2;
    }
    std::string text = read.str();
    if (!ini::fillField(text, "{version}", argv[3]) || !ini::fillField(text, "{modes}", modeLines()))
    {
        std::cerr << "player-readme: " << argv[1] << ": lacks {version} or {modes}\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!(out << ini::withCrlf(text)) || !out.flush())
    {
        std::cerr << "player-readme: " << argv[2] << ": cannot be written\n";
        return 2;
    }
    return 0;
}

// Writes the players' README.txt from its skeleton, with the version and the modes from the
// helper's own table, as plain text with CRLF line ends.
// Usage: player-readme SKELETON OUTPUT VERSION
#include <sstream>

#include "tools/quendril-ini/settingsText.h"
#include "tools/quendril-ini/skeletonFile.h"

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
    return ini::writeFromSkeleton(
        argc, argv,
        [](std::string text, const std::string& version) -> std::optional<std::string>
        {
            if (!ini::fillField(text, "{version}", version) ||
                !ini::fillField(text, "{modes}", modeLines()))
            {
                return std::nullopt;
            }
            return ini::withCrlf(text);
        });
}

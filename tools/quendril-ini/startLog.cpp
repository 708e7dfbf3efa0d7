#include "tools/quendril-ini/startLog.h"

#include <algorithm>
#include <fstream>

namespace ini
{

namespace
{

// Longer lines are no log lines we know; their start is enough.
constexpr std::size_t longestLine = 4096;
// Past this many wanted lines in one start, the log is not what it claims.
constexpr std::size_t mostLines = 100000;

} // namespace

StartLog readStartLog(const std::filesystem::path& file, std::string_view startMark,
                      const std::vector<std::string_view>& wanted)
{
    StartLog log;
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return log;
    }
    log.readable = true;
    int number = 0;
    std::string line;
    const auto endLine = [&]
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (number == 1)
        {
            log.firstLine = line;
        }
        if (line.find(startMark) != std::string::npos)
        {
            log.start = number;
            log.lines.clear();
        }
        for (std::string_view text : wanted)
        {
            if (line.find(text) != std::string::npos && log.lines.size() < mostLines)
            {
                log.lines.push_back({number, line});
                break;
            }
        }
        line.clear();
    };
    std::string block(1 << 16, '\0');
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
    {
        std::string_view rest(block.data(), static_cast<std::size_t>(in.gcount()));
        for (std::size_t end = rest.find('\n');; end = rest.find('\n'))
        {
            const std::string_view piece = rest.substr(0, end);
            line.append(piece.substr(0, longestLine - std::min(longestLine, line.size())));
            if (end == std::string_view::npos)
            {
                break;
            }
            endLine();
            rest.remove_prefix(end + 1);
        }
    }
    if (!line.empty())
    {
        endLine();
    }
    return log;
}

} // namespace ini

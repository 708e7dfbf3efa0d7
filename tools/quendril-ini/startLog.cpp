/*
 * Scans a log once and keeps the wanted lines from its last start, since each line with the start
 * mark discards those gathered before it. Blocks pass through a decoder and are cut at newlines,
 * while a line split between blocks grows in a buffer until its end arrives. The decoder keeps
 * state, so blocks must reach it in file order.
 */
#include "tools/quendril-ini/startLog.h"

#include <algorithm>
#include <fstream>

#include "common/utf16Text.h"

namespace ini
{

namespace
{

// Longer lines are no log lines we know; their start is enough.
constexpr std::size_t longestLine = 4096;
// Past this many wanted lines in one start, the log is not what it claims.
constexpr std::size_t mostLines = 100000;

// A log's bytes as UTF-8 text, block by block: UTF-16 in either byte order when the file begins
// with its mark, otherwise as they are.
class LogDecoder
{
  public:
    // The result points into the caller's bytes or into text_, so it holds only until the next
    // call or block read.
    std::string_view decode(std::string_view bytes, bool first)
    {
        if (first && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")))
        {
            utf16_ = true;
            bigEndian_ = bytes[0] == '\xFE';
            bytes.remove_prefix(2);
        }
        if (!utf16_)
        {
            return bytes;
        }
        // A block may end inside a 16-bit unit: of 5 bytes, 4 are decoded and the fifth waits for
        // the next block.
        std::string units = carry_ + std::string(bytes);
        carry_ = units.size() % 2 == 1 ? units.substr(units.size() - 1) : "";
        units.resize(units.size() - carry_.size());
        if (bigEndian_)
        {
            for (std::size_t i = 0; i + 1 < units.size(); i += 2)
            {
                std::swap(units[i], units[i + 1]);
            }
        }
        text_ = common::utf8FromUtf16Le(units);
        return text_;
    }

  private:
    bool utf16_ = false;
    bool bigEndian_ = false;
    std::string carry_;
    std::string text_;
};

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
    std::string header;
    const auto endLine = [&]
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
        {
            line.erase(0, 3);
        }
        // Checked before the start mark, so a line holding both becomes its own header.
        if (line.find("(build ") != std::string::npos)
        {
            header = line;
        }
        if (line.find(startMark) != std::string::npos)
        {
            log.start = number;
            log.header = header;
            log.lines.clear();
        }
        for (std::string_view text : wanted)
        {
            // The break keeps a line once even when it holds several wanted texts.
            if (line.find(text) != std::string::npos && log.lines.size() < mostLines)
            {
                log.lines.push_back({number, line});
                break;
            }
        }
        line.clear();
    };
    LogDecoder decoder;
    std::string block(1 << 16, '\0');
    // The last, short block makes read fail, yet gcount still reports its bytes.
    for (bool first = true;
         in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0;
         first = false)
    {
        std::string_view rest = decoder.decode(
            std::string_view(block.data(), static_cast<std::size_t>(in.gcount())), first);
        for (std::size_t end = rest.find('\n');; end = rest.find('\n'))
        {
            const std::string_view piece = rest.substr(0, end);
            // With 4000 bytes held, a piece of 200 adds 96; the rest is dropped, but the newline
            // still counts the line.
            line.append(piece.substr(0, longestLine - std::min(longestLine, line.size())));
            if (end == std::string_view::npos)
            {
                break;
            }
            endLine();
            rest.remove_prefix(end + 1);
        }
    }
    if (in.bad())
    {
        log.readable = false;
    }
    // A last line without a newline still has to be ended.
    if (!line.empty())
    {
        endLine();
    }
    return log;
}

} // namespace ini

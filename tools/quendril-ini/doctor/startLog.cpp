#include "tools/quendril-ini/doctor/startLog.h"

#include <algorithm>

#include "common/utf16Text.h"

namespace ini
{

namespace
{

// Longer lines are no log lines we know; their start is enough.
constexpr std::size_t longestLine = 4096;
// Past this many wanted lines in one start, the log is not what it claims.
constexpr std::size_t mostLines = 100000;

} // namespace

StartLogReader::StartLogReader(std::string_view startMark, std::vector<std::string_view> wanted)
    : startMark_(startMark), wanted_(std::move(wanted))
{
    log_.readable = true;
}

void StartLogReader::endLine()
{
    ++number_;
    if (!line_.empty() && line_.back() == '\r')
    {
        line_.pop_back();
    }
    if (number_ == 1 && line_.starts_with("\xEF\xBB\xBF"))
    {
        line_.erase(0, 3);
    }
    if (line_.find("(build ") != std::string::npos)
    {
        header_ = line_;
    }
    if (line_.find(startMark_) != std::string::npos)
    {
        log_.start = number_;
        log_.header = header_;
        log_.lines.clear();
    }
    for (std::string_view text : wanted_)
    {
        if (line_.find(text) != std::string::npos && log_.lines.size() < mostLines)
        {
            log_.lines.push_back({number_, line_});
            break;
        }
    }
    line_.clear();
}

void StartLogReader::add(std::string_view bytes)
{
    // UTF-16 in either byte order when the file begins with its mark; otherwise as it is.
    if (first_ && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")))
    {
        utf16_ = true;
        bigEndian_ = bytes[0] == '\xFE';
        bytes.remove_prefix(2);
    }
    first_ = first_ && bytes.empty();
    std::string decoded;
    if (utf16_)
    {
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
        decoded = common::utf8FromUtf16Le(units);
        bytes = decoded;
    }
    for (std::size_t end = bytes.find('\n');; end = bytes.find('\n'))
    {
        const std::string_view piece = bytes.substr(0, end);
        line_.append(piece.substr(0, longestLine - std::min(longestLine, line_.size())));
        if (end == std::string_view::npos)
        {
            break;
        }
        endLine();
        bytes.remove_prefix(end + 1);
    }
}

StartLog StartLogReader::finish()
{
    if (!line_.empty())
    {
        endLine();
    }
    return std::move(log_);
}

} // namespace ini

/*
 * Finds the last start a log records and keeps the wanted lines from there on. readStartLog feeds
 * blocks to one reader, or for a large log to one for its beginning and one for its end, and joins
 * their results. Within a reader, add() turns bytes into UTF-8 and splits them, endLine() judges
 * each line, and finish() comes last, since it moves the result out.
 */
#include "tools/quendril-ini/doctor/startLog.h"

#include <algorithm>

#include "common/utf16Text.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"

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

// Comes before the first add(): with first_ cleared, the first block is not tested for a
// byte-order mark.
void StartLogReader::beginInside(std::string_view fileStart)
{
    takeEncoding(fileStart);
    first_ = false;
    inside_ = true;
}

void StartLogReader::endLine()
{
    number_ += inside_ ? 0 : 1;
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
    // A further start drops the lines of the one before. The header is fixed here, so a build line
    // after the mark counts only for a later start; the mark's own line can still be kept below.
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

void StartLogReader::takeEncoding(std::string_view& bytes)
{
    // UTF-16 in either byte order when the file begins with its mark; otherwise as it is.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    {
        utf16_ = true;
        bigEndian_ = bytes[0] == '\xFE';
        bytes.remove_prefix(2);
    }
}

void StartLogReader::add(std::string_view bytes)
{
    if (first_)
    {
        takeEncoding(bytes);
    }
    first_ = first_ && bytes.empty();
    std::string decoded;
    if (utf16_)
    {
        std::string units = carry_ + std::string(bytes);
        // A block may end inside a unit: 5 bytes with no carry give 4 to decode and 1 to carry,
        // and 3 more then make 4.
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
        // Takes what the line has room for: 96 bytes when it holds 4000, none at 4096. Text after
        // the last newline waits in line_ for the next block.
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

StartLog readStartLog(const FolderSnapshot& snapshot, const FolderEntry& log,
                      std::string_view startMark, std::vector<std::string_view> wanted)
{
    // As listed: a log that grows while it is read is read to there.
    const std::uint64_t size = log.size;
    StartLogReader head(startMark, wanted);
    const auto readInto = [&](StartLogReader& reader, std::uint64_t from, std::uint64_t to)
    { return snapshot.blocks(log, from, to, [&](std::string_view block) { reader.add(block); }); };
    if (size <= logStartRead + logEndRead)
    {
        return readInto(head, 0, size) ? head.finish() : StartLog{};
    }
    std::string fileStart;
    const bool headRead = snapshot.blocks(log, 0, logStartRead,
                                          [&](std::string_view block)
                                          {
                                              fileStart += block.substr(0, 2 - fileStart.size());
                                              head.add(block);
                                          });
    // From an even offset, where UTF-16's units begin.
    StartLogReader end(startMark, wanted);
    end.beginInside(fileStart);
    // Rounded up: for a size of 10000001, 1611393 becomes 1611394, so at most logEndRead bytes are
    // read.
    const bool endRead = readInto(end, (size - logEndRead + 1) & ~std::uint64_t(1), size);
    if (!headRead || !endRead)
    {
        return StartLog{};
    }
    StartLog first = head.finish();
    StartLog last = end.finish();
    if (last.start)
    {
        // The build line may lie before the part read; the header of the beginning's last start
        // then stands in, empty if it has none.
        last.header = last.header.empty() ? first.header : last.header;
        return last;
    }
    if (first.start)
    {
        // What the end holds comes after that start too.
        first.lines.insert(first.lines.end(), std::make_move_iterator(last.lines.begin()),
                           std::make_move_iterator(last.lines.end()));
    }
    return first;
}

} // namespace ini

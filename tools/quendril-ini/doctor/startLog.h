#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini
{

struct LogLine
{
    int number; // 1-based; 0 when the line comes after a part of the log that was not read
    std::string text;
};

// The lines of a log from the last start it records on: the last line that holds the start mark
// and those after it. Read as it comes: any size, ANSI, UTF-8 or UTF-16 with its byte-order mark,
// CRLF or LF, NUL bytes, a last line cut off; overlong lines are cut, and only lines that hold one
// of the wanted texts are kept.
struct StartLog
{
    bool readable = false;
    std::string header;         // the last "(build ...)" line before the last start: its writer
    std::optional<int> start;   // the start mark's line (0: not known, as above); none: no start
    std::vector<LogLine> lines; // from the last start on, those holding a wanted text
};

// Reads a log block by block, as it comes.
class StartLogReader
{
  public:
    StartLogReader(std::string_view startMark, std::vector<std::string_view> wanted);
    // For a reader that begins inside a log whose first bytes are fileStart: the log's encoding
    // is theirs, and lines have no number (0), since those before were not counted. The line it
    // begins inside is read from there: what it holds of a mark or a wanted text is in the log.
    void beginInside(std::string_view fileStart);
    void add(std::string_view bytes);
    StartLog finish();

  private:
    void endLine();
    void takeEncoding(std::string_view& bytes);

    std::string_view startMark_;
    std::vector<std::string_view> wanted_;
    StartLog log_;
    int number_ = 0;
    std::string line_;
    std::string header_;
    bool first_ = true;
    bool inside_ = false; // began inside the log: no line numbers
    bool utf16_ = false;
    bool bigEndian_ = false;
    std::string carry_; // an odd byte of UTF-16 left from the block before
};

class FolderSnapshot;
struct FolderEntry;

// How much of a log the doctor reads at most: its end, where a log that is added to holds its
// last start; and, when that holds none, its start, since the loaders and the host begin their
// logs anew at each start of the game.
inline constexpr std::uint64_t logEndRead = 8 << 20;
inline constexpr std::uint64_t logStartRead = 1 << 20;

// What a log records of its last start, with bounded work however large it is or grows: read up
// to the size the snapshot listed, the whole of it when it is small, else its last logEndRead
// bytes and, when they hold no start, its first logStartRead bytes too. Lines after a part that
// was not read have no number. Unreadable when the log cannot be read.
StartLog readStartLog(const FolderSnapshot& snapshot, const FolderEntry& log,
                      std::string_view startMark, std::vector<std::string_view> wanted);

} // namespace ini

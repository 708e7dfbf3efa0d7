#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini
{

struct LogLine
{
    int number; // 1-based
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
    std::optional<int> start;   // the start mark's line; none: the file records no start
    std::vector<LogLine> lines; // from the last start on, those holding a wanted text
};

// Reads a log block by block, as it comes.
class StartLogReader
{
  public:
    StartLogReader(std::string_view startMark, std::vector<std::string_view> wanted);
    void add(std::string_view bytes);
    StartLog finish();

  private:
    void endLine();

    std::string_view startMark_;
    std::vector<std::string_view> wanted_;
    StartLog log_;
    int number_ = 0;
    std::string line_;
    std::string header_;
    bool first_ = true;
    bool utf16_ = false;
    bool bigEndian_ = false;
    std::string carry_; // an odd byte of UTF-16 left from the block before
};

} // namespace ini

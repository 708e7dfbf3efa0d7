#pragma once

#include <algorithm>
#include <string_view>

namespace common
{

// Takes the next line off the front of text and gives it without its end: CR, LF and CRLF each
// end a line, whichever editor saved the file.
constexpr std::string_view takeLine(std::string_view& text)
{
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos)
    {
        text = {};
    }
    else
    {
        text.remove_prefix(text.substr(end).starts_with("\r\n") ? end + 2 : end + 1);
    }
    return line;
}

// The number of the line that the byte at offset lies on, from 1, its lines ended as takeLine
// ends them.
constexpr int lineNumberAt(std::string_view text, std::size_t offset)
{
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    {
        // The CR of a CRLF leaves the counting to its LF.
        line +=
            text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
    }
    return line;
}

// A line or a word as typed, without the blanks and line ends around it.
constexpr std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

} // namespace common

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini
{

// A settings file as Windows' profile reader sees it, line by line.
enum class Encoding
{
    Ansi,    // 8-bit text, taken byte for byte
    Utf8Bom, // starts with a UTF-8 byte-order mark, which Windows keeps as text of the first line
    Utf16Le, // with its byte-order mark, as Notepad's "Unicode"
    Utf16Be,
};

struct Entry
{
    int line;                           // 1-based
    std::optional<std::string> section; // none: before any section header
    int sectionLine;                    // the header's line; 0 before any
    std::string key;                    // blanks around it removed
    std::optional<std::string> value;   // none: the line has no '='
};

struct SectionHeader
{
    int line;
    std::string name;
};

struct ProfileFile
{
    Encoding encoding = Encoding::Ansi;
    // The line of the first NUL byte or control character, which no text file holds; 0: none.
    int firstControlLine = 0;
    // ASCII text as UTF-16 without a byte-order mark, every other byte NUL: the reader sees
    // nothing it can use.
    bool utf16WithoutMark = false;
    std::vector<SectionHeader> sections;
    std::vector<Entry> entries;
    // With a UTF-8 mark, the first line's text after the mark, had Windows skipped it.
    std::optional<std::string> firstLineAfterMark;
};

ProfileFile parseProfile(std::string_view bytes);

// A character that no text file holds: below a blank but for tab and line ends (and ^Z, which
// the reader takes as a blank), or DEL.
bool isControlCharacter(char c);

// The section header that a line of text is, if it is one.
std::optional<std::string> sectionHeaderName(std::string_view line);

// The reader keeps this many characters of a value for an integer; the rest is cut off.
constexpr std::size_t integerTextLimit = 29;

// How the reader turns a value's text into the integer that GetPrivateProfileInt returns.
struct IntegerReading
{
    std::uint32_t value = 0;
    bool quoted = false;        // the reader dropped matching quotes around it
    bool cut = false;           // longer than integerTextLimit: only the start was read
    bool sign = false;          // a leading + or -
    bool negative = false;      // a leading -
    int base = 10;              // 16, 8 or 2 after a 0x, 0o or 0b prefix
    bool wrapped = false;       // more than 32 bits of digits: the value wrapped
    std::size_t digitCount = 0; // digits that were read
    std::string rest;           // text after the digits, ignored by the reader
};

IntegerReading readInteger(std::string_view value);

bool sameName(std::string_view a, std::string_view b); // names are not case-sensitive

// A section by its name; a repeated one is never the one found.
const SectionHeader* findSection(const ProfileFile& file, std::string_view section);

// The entry that GetPrivateProfileInt finds for a section and key, if any.
const Entry* findEntry(const ProfileFile& file, std::string_view section, std::string_view key);

// The line GetPrivateProfileInt takes its integer from, and how it reads it; none when the key is
// missing or its value empty (quotes or not), and the default applies.
struct IntegerEntry
{
    const Entry* entry;
    IntegerReading read;
};
std::optional<IntegerEntry> findInteger(const ProfileFile& file, std::string_view section,
                                        std::string_view key);

} // namespace ini

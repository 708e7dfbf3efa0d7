/*
 * Turns the raw bytes of a settings file into sections and entries, then answers lookups on them.
 * parseProfile picks the encoding, converts marked UTF-16 to UTF-8 and walks the text line by
 * line, remembering the current header. findInteger goes through findEntry and findSection to one
 * line and hands its value to readInteger, which reports how the text was read along with the
 * number. Entries are tied to their section by the header's line number, and lookups return
 * pointers into the ProfileFile, which must outlive them unchanged.
 */
#include "common/profileReader.h"

#include "common/asciiCase.h"
#include "common/textColumns.h"
#include "common/textLines.h"

#include <algorithm>

namespace ini
{

namespace
{

// The profile reader also takes ^Z, the old end-of-file mark, as a blank.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view withoutBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

// UTF-16 after its mark, as UTF-8; names and numbers are ASCII, so nothing else needs keeping.
std::string fromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string text;
    // A high surrogate waiting for its low half; 0 means none is waiting. One with no low half
    // after it is dropped, and an odd last byte is ignored.
    std::uint32_t high = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        const std::uint32_t unit = bigEndian ? (a << 8 | b) : (b << 8 | a);
        if (unit >= 0xD800 && unit < 0xDC00)
        {
            high = unit;
            continue;
        }
        if (unit >= 0xDC00 && unit < 0xE000 && high != 0)
        {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            common::appendUtf8(text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        }
        else
        {
            common::appendUtf8(text, unit);
        }
        high = 0;
    }
    return text;
}

// The line of the first control character, counting lines as the reader does; 0: none.
int firstControlLine(std::string_view text)
{
    const std::size_t at =
        std::find_if(text.begin(), text.end(), isControlCharacter) - text.begin();
    if (at == text.size())
    {
        return 0;
    }
    return common::lineNumberAt(text, at);
}

// Every other byte NUL, the others not, over the start of the file.
bool looksLikeUtf16(std::string_view bytes)
{
    const std::size_t pairs = std::min<std::size_t>(bytes.size() / 2, 64);
    if (pairs < 2)
    {
        return false;
    }
    // Tries both byte orders: NUL first in each pair (big-endian), then NUL second. One pair that
    // does not fit rules an order out.
    for (std::size_t zero : {0, 1})
    {
        std::size_t matches = 0;
        for (std::size_t i = 0; i < pairs; ++i)
        {
            matches += bytes[2 * i + zero] == '\0' && bytes[2 * i + 1 - zero] != '\0';
        }
        if (matches == pairs)
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool isControlCharacter(char c)
{
    // Compared as unsigned, or bytes from 0x80 up would count as below a blank where char is
    // signed.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\x1a') || byte == 0x7F;
}

std::optional<std::string> sectionHeaderName(std::string_view line)
{
    line = withoutBlanks(line);
    if (line.empty() || line.front() != '[')
    {
        return std::nullopt;
    }
    // The last ] closes the name and the text after it is ignored: "[a]b] c" gives "a]b". With [
    // at 0, close is at least 1, so the length below cannot underflow.
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos)
    {
        return std::nullopt;
    }
    return std::string(withoutBlanks(line.substr(1, close - 1)));
}

ProfileFile parseProfile(std::string_view bytes)
{
    ProfileFile file;
    // Owns the converted text that the view points into, so it must last as long as the loop.
    std::string decoded;
    std::string_view text = bytes;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    {
        file.encoding = bytes[0] == '\xFF' ? Encoding::Utf16Le : Encoding::Utf16Be;
        decoded = fromUtf16(bytes.substr(2), file.encoding == Encoding::Utf16Be);
        text = decoded;
    }
    else if (bytes.starts_with("\xEF\xBB\xBF"))
    {
        // The mark stays in the text, so a header on the first line does not begin with [ and ends
        // up as an entry.
        file.encoding = Encoding::Utf8Bom;
    }
    // Searched in the decoded text, where the zero halves of marked UTF-16 are gone; the test for
    // unmarked UTF-16 needs the raw bytes.
    file.firstControlLine = firstControlLine(text);
    file.utf16WithoutMark = file.encoding == Encoding::Ansi && looksLikeUtf16(bytes);

    std::optional<std::string> section;
    int sectionLine = 0;
    int number = 0;
    while (!text.empty())
    {
        ++number;
        std::string_view line = common::takeLine(text);

        if (number == 1 && file.encoding == Encoding::Utf8Bom)
        {
            file.firstLineAfterMark = std::string(line.substr(3));
        }
        if (std::optional<std::string> name = sectionHeaderName(line))
        {
            file.sections.push_back({number, *name});
            section = *name;
            sectionLine = number;
            continue;
        }
        line = withoutBlanks(line);
        if (line.empty())
        {
            continue;
        }
        const std::size_t equals = line.find('=');
        // Without a = the whole line becomes the key. Only the first = splits, so "k = 1 = 2" has
        // the value "1 = 2".
        Entry entry{number, section, sectionLine,
                    std::string(withoutBlanks(line.substr(0, equals))), std::nullopt};
        if (equals != std::string_view::npos)
        {
            entry.value = std::string(withoutBlanks(line.substr(equals + 1)));
        }
        file.entries.push_back(std::move(entry));
    }
    return file;
}

// The order of the steps matters: quotes go first, so they do not count towards the limit, while
// blanks inside them, a sign and a prefix do. Text without digits gives 0 with digitCount 0.
IntegerReading readInteger(std::string_view value)
{
    IntegerReading reading;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
    {
        reading.quoted = true;
        value = value.substr(1, value.size() - 2);
    }
    if (value.size() > integerTextLimit)
    {
        reading.cut = true;
        value = value.substr(0, integerTextLimit);
    }
    while (!value.empty() && static_cast<unsigned char>(value.front()) <= ' ')
    {
        value.remove_prefix(1);
    }
    if (!value.empty() && (value.front() == '+' || value.front() == '-'))
    {
        reading.sign = true;
        reading.negative = value.front() == '-';
        value.remove_prefix(1);
    }
    if (value.size() >= 2 && value[0] == '0')
    {
        const char prefix = value[1];
        // Prefixes are lower-case only: "0X1F" reads as 0 with "X1F" left over. A plain leading
        // zero stays decimal, so "010" is 10.
        reading.base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 10;
        if (reading.base != 10)
        {
            value.remove_prefix(2);
        }
    }
    std::uint64_t exact = 0;
    std::size_t i = 0;
    for (; i < value.size(); ++i)
    {
        const char c = value[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'z' ? c - 'a' + 10
                          : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                                 : 99;
        if (digit >= reading.base)
        {
            break;
        }
        // Masking after each digit keeps the product within 64 bits, and wrapped stays set once it
        // is. "4294967296" passes 32 bits at its last digit and ends as 0.
        exact = exact * reading.base + digit;
        reading.wrapped = reading.wrapped || exact > 0xFFFFFFFFu;
        exact &= 0xFFFFFFFFu;
    }
    reading.digitCount = i;
    reading.rest = std::string(value.substr(i));
    const auto magnitude = static_cast<std::uint32_t>(exact);
    // Negation is modulo 2^32, so "-1" gives 0xFFFFFFFF.
    reading.value = reading.negative ? 0u - magnitude : magnitude;
    return reading;
}

bool sameName(std::string_view a, std::string_view b)
{
    return common::sameIgnoringAsciiCase(a, b);
}

const SectionHeader* findSection(const ProfileFile& file, std::string_view section)
{
    for (const SectionHeader& header : file.sections)
    {
        if (sameName(header.name, section))
        {
            return &header;
        }
    }
    return nullptr;
}

const Entry* findEntry(const ProfileFile& file, std::string_view section, std::string_view key)
{
    // Only the first section of a name is searched; a repeated one is never read.
    const SectionHeader* header = findSection(file, section);
    // The first matching key wins. Comparing header lines instead of names keeps out the entries
    // of a later section with the same name.
    for (const Entry& entry : file.entries)
    {
        if (header && entry.sectionLine == header->line && sameName(entry.key, key))
        {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<IntegerEntry> findInteger(const ProfileFile& file, std::string_view section,
                                        std::string_view key)
{
    const Entry* entry = findEntry(file, section, key);
    // A key found without a = also counts as missing; later lines with that key are not tried.
    if (entry == nullptr || !entry->value)
    {
        return std::nullopt;
    }
    const IntegerReading read = readInteger(*entry->value);
    // An empty value, quotes or not, reads as missing.
    if (entry->value->empty() || (read.quoted && entry->value->size() == 2))
    {
        return std::nullopt;
    }
    return IntegerEntry{entry, read};
}

} // namespace ini

/*
 * Writes unsigned 64-bit values as hexadecimal text and reads integer text back as a sign and a
 * magnitude.
 */
#include "common/numberText.h"

#include <charconv>

namespace common
{

std::string hexDigits(std::uint64_t value, int digits, bool upperCase)
{
    const char* const alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // Digits go in lowest first, each in front of the last: 0x1A with digits 4 gives 001A, and 0
    // with digits 0 gives empty text.
    for (; value != 0 || static_cast<int>(text.size()) < digits; value >>= 4)
    {
        text.insert(text.begin(), alphabet[value & 0xF]);
    }
    return text;
}

std::string hex(std::uint64_t value, int digits)
{
    return "0x" + hexDigits(value, digits);
}

std::optional<ParsedInteger> parseInteger(std::string_view text)
{
    ParsedInteger parsed{!text.empty() && text.front() == '-', 0};
    if (parsed.negative)
    {
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        base = 16;
        text.remove_prefix(2);
    }
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), parsed.magnitude, base);
    // Trailing characters, a second sign, a lone minus or a magnitude over 64 bits all end in
    // nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return parsed;
}

} // namespace common

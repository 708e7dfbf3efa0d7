#include "common/numberText.h"

#include <charconv>
#include <cstdio>

namespace common
{

std::string hex(std::uint64_t value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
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
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return parsed;
}

} // namespace common

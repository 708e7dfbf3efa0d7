/*
 * Decodes one 16-bit unit at a time, joins surrogate pairs and appends each code point as UTF-8.
 */
#include "common/utf16Text.h"

#include <cstdint>

#include "common/textColumns.h"

namespace common
{

std::string utf8FromUtf16Le(std::string_view bytes)
{
    constexpr std::uint32_t replacement = 0xFFFD;
    const auto unit = [&](std::size_t i)
    {
        // Through unsigned char, as a negative char would sign-extend into the high bits.
        return std::uint32_t(static_cast<unsigned char>(bytes[2 * i])) |
               std::uint32_t(static_cast<unsigned char>(bytes[2 * i + 1])) << 8;
    };
    const std::size_t units = bytes.size() / 2;
    std::string text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i)
    {
        const std::uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) < 0xE000)
        {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            appendUtf8(text, 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            // The low surrogate is used up too.
            ++i;
            continue;
        }
        appendUtf8(text, c >= 0xD800 && c < 0xE000 ? replacement : c);
    }
    return text;
}

} // namespace common

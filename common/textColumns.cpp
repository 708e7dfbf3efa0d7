/*
 * Decodes and encodes UTF-8 and measures text in console columns. displayWidth steps through the
 * text with firstCharacter, which returns at least one byte, so the loop always ends;
 * paddedToWidth builds on that width.
 */
#include "common/textColumns.h"

#include <algorithm>

namespace common
{

Utf8Character firstCharacter(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xe  ? 3
                               : lead >> 3 == 0x1e ? 4
                                                   : 0;
    if (length == 0 || length > text.size())
    {
        return {text.substr(0, 1), lead};
    }
    // The mask keeps the lead byte's payload, and each later byte adds six bits: E4 B8 AD goes
    // 0x4, 0x138, 0x4E2D.
    std::uint32_t code = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next >> 6 != 0x2)
        {
            // Only the lead byte is consumed, so decoding resumes at the very next byte.
            return {text.substr(0, 1), lead};
        }
        code = code << 6 | (next & 0x3f);
    }
    return {text.substr(0, length), code};
}

void appendUtf8(std::string& text, std::uint32_t code)
{
    if (code < 0x80)
    {
        text += static_cast<char>(code);
        return;
    }
    constexpr unsigned char leadBits[] = {0, 0, 0xc0, 0xe0, 0xf0}; // by the character's length
    const int length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    // The lead byte takes the top bits and the loop the rest, six at a time: 0x20AC becomes E2 82
    // AC.
    text += static_cast<char>(leadBits[length] | code >> 6 * (length - 1));
    for (int i = length - 2; i >= 0; --i)
    {
        text += static_cast<char>(0x80 | (code >> 6 * i & 0x3f));
    }
}

bool isWide(std::uint32_t code)
{
    return (code >= 0x1100 && code <= 0x115f) ||
           (code >= 0x2e80 && code <= 0xa4cf && code != 0x303f) ||
           (code >= 0xac00 && code <= 0xd7a3) || (code >= 0xf900 && code <= 0xfaff) ||
           (code >= 0xfe30 && code <= 0xfe4f) || (code >= 0xff00 && code <= 0xff60) ||
           (code >= 0xffe0 && code <= 0xffe6) || (code >= 0x20000 && code <= 0x3fffd);
}

std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0;
    while (!text.empty())
    {
        const Utf8Character character = firstCharacter(text);
        text.remove_prefix(character.bytes.size());
        width += isWide(character.code) ? 2 : 1;
    }
    return width;
}

std::string paddedToWidth(std::string text, std::size_t width)
{
    const std::size_t used = displayWidth(text);
    // Comparing before subtracting avoids unsigned underflow when the text is already too wide; it
    // then gets a single blank.
    text.append(std::max<std::size_t>(width > used ? width - used : 0, 1), ' ');
    return text;
}

} // namespace common

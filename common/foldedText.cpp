/*
 * Folds UTF-8 text one character at a time, so that two strings differing only in letter case or
 * character width give the same bytes. Each decoded character goes through the width step and then
 * the case step before it is encoded again. Width must come first: full-width U+FF21 becomes 'A',
 * which only then folds to 'a'.
 */
#include "common/foldedText.h"

#include <cstdint>

#include "common/textColumns.h"

namespace common
{

namespace
{

// Half-width katakana U+FF66-U+FF9F as full-width ones, in order.
constexpr char16_t fullKatakana[] =
    u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    u"ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

std::uint32_t ofUsualWidth(std::uint32_t code)
{
    if (code >= 0xff01 && code <= 0xff5e)
    {
        return code - 0xff01 + 0x21;
    }
    if (code >= 0xff66 && code <= 0xff9f)
    {
        // One character gives one character, so a half-width voiced sound mark stays separate and
        // is not merged with the kana before it.
        return fullKatakana[code - 0xff66];
    }
    return code == 0x3000 ? 0x20 : code;
}

// Whether code lies in [first, last] where upper- and lower-case letters alternate, the upper
// at first's parity.
bool isUpperOfAlternating(std::uint32_t code, std::uint32_t first, std::uint32_t last)
{
    return code >= first && code <= last && (code - first) % 2 == 0;
}

std::uint32_t caseFolded(std::uint32_t code)
{
    // 0xd7 is the multiplication sign and 0x3a2 is unassigned, so neither has a lower-case form.
    if ((code >= 'A' && code <= 'Z') || (code >= 0xc0 && code <= 0xde && code != 0xd7) ||
        (code >= 0x391 && code <= 0x3ab && code != 0x3a2) || (code >= 0x410 && code <= 0x42f))
    {
        return code + 0x20;
    }
    if (code >= 0x400 && code <= 0x40f)
    {
        return code + 0x50;
    }
    switch (code)
    {
    case 0xb5:
        return 0x3bc;
    case 0x178:
        return 0xff;
    case 0x17f:
        return 's';
    case 0x386:
        return 0x3ac;
    case 0x38c:
        return 0x3cc;
    case 0x38e:
        return 0x3cd;
    case 0x38f:
        return 0x3ce;
    // Final sigma folds to the ordinary one, so both lower-case forms compare equal.
    case 0x3c2:
        return 0x3c3;
    case 0x4c0:
        return 0x4cf;
    case 0x1e9e:
        return 0xdf;
    default:
        break;
    }
    if (code >= 0x388 && code <= 0x38a)
    {
        return code + 0x25;
    }
    // The ranges are split where the parity of capitals changes: 0x100 is a capital, but so is
    // 0x139, which gives 0x13a.
    if (isUpperOfAlternating(code, 0x100, 0x12f) || isUpperOfAlternating(code, 0x132, 0x137) ||
        isUpperOfAlternating(code, 0x139, 0x148) || isUpperOfAlternating(code, 0x14a, 0x177) ||
        isUpperOfAlternating(code, 0x179, 0x17e) || isUpperOfAlternating(code, 0x460, 0x481) ||
        isUpperOfAlternating(code, 0x48a, 0x4bf) || isUpperOfAlternating(code, 0x4c1, 0x4ce) ||
        isUpperOfAlternating(code, 0x4d0, 0x52f) || isUpperOfAlternating(code, 0x1e00, 0x1e95) ||
        isUpperOfAlternating(code, 0x1ea0, 0x1eff))
    {
        return code + 1;
    }
    return code;
}

} // namespace

std::string foldedText(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    while (!text.empty())
    {
        const Utf8Character character = firstCharacter(text);
        text.remove_prefix(character.bytes.size());
        // Encoding such a byte as a character would turn it into several bytes.
        if (character.bytes.size() == 1 && character.code >= 0x80)
        {
            folded += character.bytes; // an invalid byte
            continue;
        }
        appendUtf8(folded, caseFolded(ofUsualWidth(character.code)));
    }
    return folded;
}

} // namespace common

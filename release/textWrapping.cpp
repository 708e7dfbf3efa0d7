#include "release/textWrapping.h"

#include <cstdint>

#include "common/textColumns.h"

namespace release
{

namespace
{

// What unbreakable() puts around a text that no line breaks; no message holds them.
constexpr char keptStart = '\x0e';
constexpr char keptEnd = '\x0f';

bool isMark(std::uint32_t code)
{
    return code == static_cast<unsigned char>(keptStart) ||
           code == static_cast<unsigned char>(keptEnd);
}

// Wide punctuation that a line neither starts nor ends with.
bool closesPhrase(std::uint32_t code)
{
    // Japanese lines start with no prolonged sound mark, small kana or iteration mark either.
    constexpr std::u32string_view closers =
        U"，。、：；！？）」』】〉》〕…ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・々ゝゞヽヾ";
    return closers.find(static_cast<char32_t>(code)) != std::u32string_view::npos;
}

bool opensPhrase(std::uint32_t code)
{
    constexpr std::u32string_view openers = U"（「『【〈《〔";
    return openers.find(static_cast<char32_t>(code)) != std::u32string_view::npos;
}

// Korean writes blanks between its words, and breaks a line only there.
bool isHangul(std::uint32_t code)
{
    return (code >= 0xac00 && code <= 0xd7a3) || (code >= 0x1100 && code <= 0x11ff) ||
           (code >= 0x3130 && code <= 0x318f);
}

// A stretch of text that no line breaks, and whether a blank came before it.
struct Piece
{
    std::string text;
    std::size_t width = 0;
    bool afterBlank = false;
};

std::vector<Piece> pieces(std::string_view text)
{
    std::vector<Piece> result;
    bool blank = false;
    bool kept = false;
    std::uint32_t previous = 0;
    while (!text.empty())
    {
        const common::Utf8Character character = common::firstCharacter(text);
        text.remove_prefix(character.bytes.size());
        if (isMark(character.code))
        {
            kept = character.code == static_cast<unsigned char>(keptStart);
            continue;
        }
        if (character.code == ' ' && !kept)
        {
            blank = true;
            continue;
        }
        const bool wide = common::isWide(character.code);
        const bool joined =
            !result.empty() && !blank &&
            (kept || !(wide && common::isWide(previous) && !closesPhrase(character.code) &&
                       !opensPhrase(previous) && !isHangul(character.code) && !isHangul(previous)));
        if (!joined)
        {
            result.push_back({{}, 0, blank && !result.empty()});
        }
        result.back().text += character.bytes;
        result.back().width += wide ? 2 : 1;
        blank = false;
        previous = character.code;
    }
    return result;
}

} // namespace

std::size_t displayWidth(std::string_view text)
{
    return common::displayWidth(shown(text));
}

std::string unbreakable(std::string_view text)
{
    return keptStart + std::string(text) + keptEnd;
}

std::string shown(std::string_view text)
{
    std::string plain;
    for (char c : text)
    {
        // Testing single bytes is enough, since every byte of a multibyte UTF-8 character is 0x80
        // or above and cannot equal a mark.
        if (!isMark(static_cast<unsigned char>(c)))
        {
            plain += c;
        }
    }
    return plain;
}

std::vector<std::string> wrapped(std::string_view text, std::size_t firstWidth, std::size_t width)
{
    std::vector<std::string> lines;
    std::size_t used = 0;
    for (const Piece& piece : pieces(text))
    {
        const std::size_t gap = piece.afterBlank ? 1 : 0;
        const std::size_t limit = lines.size() == 1 ? firstWidth : width;
        // The first piece opens the first line even when wider than firstWidth. With a width of 5,
        // "ab cde" breaks, as 2 + 1 + 3 is 6. Empty text gives no lines.
        if (lines.empty() || (used > 0 && used + gap + piece.width > limit))
        {
            lines.emplace_back();
            used = 0;
        }
        else if (gap)
        {
            lines.back() += ' ';
            used += 1;
        }
        lines.back() += piece.text;
        used += piece.width;
    }
    return lines;
}

} // namespace release

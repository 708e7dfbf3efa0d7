#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common
{

// A UTF-8 character's bytes and its code point; an invalid byte stands for itself.
struct Utf8Character
{
    std::string_view bytes;
    std::uint32_t code;
};

// The character at the start of text, which is not empty.
Utf8Character firstCharacter(std::string_view text);

// The code point's UTF-8 bytes appended to text.
void appendUtf8(std::string& text, std::uint32_t code);

// East Asian wide and full-width characters, which take two columns of a console.
bool isWide(std::uint32_t code);

// The columns that UTF-8 text takes in a monospaced font: two for a wide character (Chinese,
// Japanese, Korean, full-width forms), one for any other, invalid bytes one each.
std::size_t displayWidth(std::string_view text);

// The text followed by blanks up to width columns, and at least one, so that the next column
// starts where it does on the other lines.
std::string paddedToWidth(std::string text, std::size_t width);

} // namespace common

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common
{

// The value in hexadecimal, zero-padded to at least digits, without a prefix; by hand rather
// than through printf, which would be the largest part of the page's module's C library.
std::string hexDigits(std::uint64_t value, int digits, bool upperCase = true);

// "0x" and the value in upper-case hexadecimal, zero-padded to at least digits.
std::string hex(std::uint64_t value, int digits);

struct ParsedInteger
{
    bool negative;
    std::uint64_t magnitude;
};

// The whole text as an integer: decimal or 0x-prefixed hexadecimal, optionally after a minus.
std::optional<ParsedInteger> parseInteger(std::string_view text);

} // namespace common

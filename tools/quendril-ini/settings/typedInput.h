#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ini
{

// What a player typed for a weapon (a name or its hash) or a key (a name or its code), read one
// way for every command and for the page.
enum class TypedKind
{
    number,      // a number within 32 bits, in any form that the plug-in's reader takes
    outOfRange,  // begins like a number but does not fit in 32 bits
    knownName,   // a name in the tool's tables
    unknownName, // could be a name, but not one the tool knows
    junk,        // neither a number nor a name
};

std::string_view kindName(TypedKind kind); // "number", "out-of-range", ...

struct TypedInput
{
    std::string
        text; // as typed, blanks around it removed, shown safely (\xNN for what is not text)
    TypedKind kind = TypedKind::junk;
    // number: what the player means (0x5EF9FEC4 is hexadecimal); a name: the table's number or,
    // for an unknown weapon name, its hash.
    std::uint32_t value = 0;
    // A number only: what the plug-in reads for this text written in Quendril.ini, and why that
    // is not simply the decimal value; the reason is empty when the text is plain decimal.
    std::uint32_t fileReads = 0;
    std::string fileReason;
    bool trailingText = false; // a number followed by text that the reader ignores
    bool byCharacter = false;  // a key given by the character it types (see keyTypingCharacter)
};

// How weapon lists print a hash: "1B06D571", "dfe37640", or "0x1B06D571": one to eight
// hexadecimal digits with a letter A to F among them, or any after 0x. Digits alone are decimal.
std::optional<std::uint32_t> hexadecimalHash(std::string_view text);

// A number, as for the mode: the kind is number, outOfRange or, for anything else, junk.
TypedInput typedNumber(std::string_view text);
// A weapon: a known name, a hexadecimal hash as lists print it, a number, or another name.
TypedInput typedWeapon(std::string_view text);
TypedInput typedKey(std::string_view text);

// "Strap=+453432689 reads as 453432689 (...); write Strap=453432689." for a number typed in a
// form other than plain decimal; empty otherwise.
std::string fileReadingNote(std::string_view key, const TypedInput& typed);

// Why an out-of-range number or junk cannot be taken, in a sentence after `"TEXT" `.
std::string refusalReason(std::string_view key, const TypedInput& typed);

} // namespace ini

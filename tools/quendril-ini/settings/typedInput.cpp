/*
 * Reads what a player typed for a setting, recording both the value meant and what the same text
 * would give in the settings file. typedNumber is the base: typedWeapon and typedKey call it
 * first, then refine or replace its result with names, hexadecimal hashes or characters. The kind
 * in the returned TypedInput tells how the text was understood, and so whether its value can be
 * used. fileReadingNote and refusalReason turn that result into sentences, one for numbers that
 * are better written another way, the other for text that is refused.
 */
#include "tools/quendril-ini/settings/typedInput.h"

#include <algorithm>

#include "common/printableText.h"
#include "common/profileReader.h"
#include "common/textLines.h"
#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/settings/keyNames.h"
#include "tools/quendril-ini/settings/nameSuggestions.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/weaponNaming.h"

namespace ini
{

namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The underscore counts as a letter for the sake of code names such as WEAPON_PISTOL. Letters
// beyond ASCII do not count here; looksLikeAKeyName adds them for keys.
bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Text that begins like a number is read as one, never as a name: "1593441988abc" is a number
// with text after it, as the plug-in's reader takes it.
bool beginsLikeANumber(std::string_view text)
{
    // Skips one sign at most: "-5" begins like a number, while "--5" and a lone "-" do not.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        text.remove_prefix(1);
    }
    return !text.empty() && isDigit(text.front());
}

// The first character must be a letter even where alsoAllowed holds it; that set only widens what
// may follow.
bool looksLikeAName(std::string_view text, std::string_view alsoAllowed)
{
    if (text.empty() || !isLetter(text.front()))
    {
        return false;
    }
    for (char c : text)
    {
        if (!isLetter(c) && !isDigit(c) && alsoAllowed.find(c) == std::string_view::npos)
        {
            return false;
        }
    }
    return true;
}

// Returns the first reason that applies, or an empty string when the number needs no remark. The
// reading passed in was made after 0X was lowered to 0x, so upperX must be tested before the base,
// which is no longer 10 by then.
std::string readingReason(std::string_view text, const IntegerReading& read, bool upperX)
{
    if (!read.rest.empty())
    {
        return tr(msg("lookup: why a number typed reads otherwise in the file",
                      "the text after the number is ignored"));
    }
    if (upperX)
    {
        return tr(msg("lookup: why a number typed reads otherwise in the file",
                      "the reader takes 0X for 0; only a lower-case 0x is read as hexadecimal"));
    }
    if (read.base != 10)
    {
        return tr(msg("lookup: why a number typed reads otherwise in the file",
                      "a 0x, 0o or 0b prefix, which Wine reads but Windows may not"));
    }
    // A negative zero fails this test and gets the milder remark about its sign below.
    if (read.negative && read.value != 0)
    {
        return tr(msg("lookup: why a number typed reads otherwise in the file",
                      "negative: Wine reads its 32-bit pattern, and Windows may read 0"));
    }
    if (read.sign)
    {
        return tr(msg("lookup: why a number typed reads otherwise in the file",
                      "the sign is read but not needed"));
    }
    // The two searches differ when a zero stands before the first other digit: "007" gives 2 and
    // 0, "70" gives 0 and 0. "00" has no other digit, so the first search gives npos and the zeros
    // are remarked on. digitCount keeps a single "0" out.
    if (read.digitCount > 1 && text.find_first_of("123456789") != text.find_first_of("0123456789"))
    {
        return tr(msg("lookup: why a number typed reads otherwise in the file",
                      "leading zeros are read but not needed"));
    }
    return "";
}

// What was typed, as a message quotes it: a paste is cut, saying so.
std::string shownText(std::string_view text)
{
    if (text.size() <= longestTypedName)
    {
        return common::printable(text);
    }
    return tr(msg("lookup: a long text typed, cut", "{start}... ({count} characters in all)"),
              {{"start", common::printable(text.substr(0, longestTypedName))},
               {"count", std::to_string(text.size())}});
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

// Reads a 32-bit hash in hexadecimal, with or without 0x. Without the prefix at least one digit
// must be a letter, since 12345678 could as well be decimal and gives no result here. 1B06D571
// gives 453432689.
std::optional<std::uint32_t> hexadecimalHash(std::string_view text)
{
    // More than two characters are needed, so a bare "0x" is not taken as a prefix; its x then
    // fails the digit test below.
    const bool prefixed = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string_view digits = prefixed ? text.substr(2) : text;
    // Eight hexadecimal digits fill 32 bits exactly, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 8)
    {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    bool letter = false;
    for (char c : digits)
    {
        if (!isHexDigit(c))
        {
            return std::nullopt;
        }
        letter = letter || !isDigit(c);
        // Setting bit 0x20 lowers an ASCII letter, so one formula serves both cases: 'B' becomes
        // 'b', one past 'a', which gives 11.
        value =
            value * 16 + static_cast<std::uint32_t>(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return prefixed || letter ? std::optional(value) : std::nullopt;
}

TypedInput typedNumber(std::string_view text)
{
    text = common::trimmed(text);
    // Starts as junk with zero values. typedKey and the last step of typedWeapon take a result
    // left like this as the cue to try the text as a name.
    TypedInput typed{shownText(text), TypedKind::junk, 0, 0, ""};
    if (!beginsLikeANumber(text))
    {
        return typed;
    }
    // Read before 0X is changed below, because fileReads must show what the file would give for
    // the text exactly as typed.
    const IntegerReading fileRead = readInteger(text);
    // What the player means by "0X1B06D571" is plain; the reader alone takes it for 0.
    std::string meant(text);
    // Cannot be npos, since beginsLikeANumber has found a digit: it is 0, or 1 after a sign.
    const std::size_t digits = meant.find_first_of("0123456789");
    const bool upperX = meant.compare(digits, 2, "0X") == 0 && meant.size() > digits + 2;
    if (upperX)
    {
        meant[digits + 1] = 'x';
    }
    const IntegerReading read = readInteger(meant);
    // Undoes the 32-bit wrap of a negative number: -1 is read as 4294967295, and 0 minus that is
    // 1. The limit below therefore accepts -2147483648, whose magnitude is exactly 0x80000000, and
    // turns down -2147483649.
    const std::uint32_t magnitude = read.negative ? 0u - read.value : read.value;
    if (read.wrapped || read.cut || (read.negative && magnitude > 0x80000000u))
    {
        // The value stays 0, but fileReads is filled in because the refusal tells the player what
        // the file would read.
        typed.kind = TypedKind::outOfRange;
        typed.fileReads = fileRead.value;
        return typed;
    }
    typed.kind = TypedKind::number;
    typed.value = read.value;
    typed.fileReads = fileRead.value;
    typed.fileReason = readingReason(text, read, upperX);
    typed.trailingText = !read.rest.empty();
    return typed;
}

std::string_view kindName(TypedKind kind)
{
    // The default covers junk and gives the function a result on every path. The views point at
    // string literals, so they stay valid.
    switch (kind)
    {
    case TypedKind::number:
        return "number";
    case TypedKind::outOfRange:
        return "out-of-range";
    case TypedKind::knownName:
        return "known-name";
    case TypedKind::unknownName:
        return "unknown-name";
    default:
        return "junk";
    }
}

TypedInput typedWeapon(std::string_view text)
{
    text = common::trimmed(text);
    TypedInput typed = typedNumber(text);
    // Looked up before the number is considered, so a weapon's name wins even if it begins with a
    // digit or could be read as hexadecimal. The value is the hash of the code name, whichever of
    // its names was typed.
    if (const gamedata::Weapon* weapon = weaponNamed(text))
    {
        typed.kind = TypedKind::knownName;
        typed.value = gamedata::gameHash(weapon->name);
        return typed;
    }
    // A hash copied from a list; with 0x it is a number already, read as the file reads it.
    const auto hex = hexadecimalHash(text);
    // Once the text has passed as hexadecimal, an x in second place can only belong to a 0x
    // prefix, which typedNumber has already read. Without it, 1B06D571 was taken for 1 with text
    // after it: here the value becomes 453432689 while fileReads is 1.
    if (hex && !(text.size() > 1 && text[1] == 'x'))
    {
        typed.kind = TypedKind::number;
        typed.value = *hex;
        typed.fileReads = readInteger(text).value;
        typed.fileReason = tr(msg("lookup: why a number typed reads otherwise in the file",
                                  "hexadecimal, and the file takes decimal only"));
        // Must be cleared: the letters are part of the hash, and notAValue would otherwise refuse
        // it for text after the number.
        typed.trailingText = false;
        return typed;
    }
    if (typed.kind != TypedKind::junk)
    {
        return typed;
    }
    // A code name has no blanks; a name with them is the game's own for a weapon, mistyped.
    if (looksLikeAName(text, ""))
    {
        typed.kind = TypedKind::unknownName;
        // The hash is kept although the name is unknown; weaponRefusal looks it up and words its
        // refusal by the kind.
        typed.value = gamedata::gameHash(text);
    }
    return typed;
}

namespace
{

// Keycaps name keys in the language's own letters too ("Rücktaste", «Пробел»): any character
// beyond ASCII counts as a letter.
bool looksLikeAKeyName(std::string_view text)
{
    // The cast matters where char is signed: bytes from 0x80 up are negative there and would fail
    // the comparison. Testing byte by byte is enough, since in UTF-8 every byte of a character
    // beyond ASCII is at least 0x80.
    const auto letter = [](char c) { return isLetter(c) || static_cast<unsigned char>(c) >= 0x80; };
    return !text.empty() && letter(text.front()) &&
           std::all_of(text.begin(), text.end(),
                       [&](char c) { return letter(c) || isDigit(c) || c == ' ' || c == '-'; });
}

} // namespace

TypedInput typedKey(std::string_view text)
{
    text = common::trimmed(text);
    TypedInput typed = typedNumber(text);
    // Numbers win over key names: typing 5 means the virtual-key code 5, not the key that types a
    // 5.
    if (typed.kind != TypedKind::junk)
    {
        return typed;
    }
    // A character that no key is found for stays junk and is not tried as a name, so its refusal
    // comes from keyNotTakenReason.
    if (isKeyCharacter(text))
    {
        if (const std::optional<CharacterKey> typing = keyTypingCharacter(text))
        {
            typed.kind = TypedKind::knownName;
            typed.value = static_cast<std::uint32_t>(typing->key.code);
            typed.byCharacter = true;
        }
    }
    else if (const gamedata::VirtualKey* key = keyNamed(text))
    {
        typed.kind = TypedKind::knownName;
        typed.value = static_cast<std::uint32_t>(key->code);
    }
    else if (looksLikeAKeyName(text))
    {
        // The value remains 0. This kind is what makes keyRefusal offer similar names.
        typed.kind = TypedKind::unknownName;
    }
    return typed;
}

// For the key Strap and the text 1B06D571, the English note says that Strap=1B06D571 reads as 1
// and to write Strap=453432689. It is empty for other kinds and for numbers that need no remark.
std::string fileReadingNote(std::string_view key, const TypedInput& typed)
{
    if (typed.kind != TypedKind::number || typed.fileReason.empty())
    {
        return "";
    }
    return tr(msg("lookup: note on a number typed",
                  "In Quendril.ini, {typed} reads as {number} ({why}); write {line}."),
              {{"typed", std::string(key) + "=" + typed.text},
               {"number", std::to_string(typed.fileReads)},
               {"why", typed.fileReason},
               {"line", std::string(key) + "=" + std::to_string(typed.value)}});
}

// Meant for the kinds outOfRange and junk, which are the ones notAValue passes on; another kind
// would get the wording for junk. Its own sentences begin with a verb because the caller puts the
// value in front. A key that is neither the mode's nor the hotkey's is worded as the weapon's.
std::string refusalReason(std::string_view key, const TypedInput& typed)
{
    const bool isKey = key == settingInfos()[keySetting].key;
    const Fields fields = {{"typed", std::string(key) + "=" + typed.text},
                           {"number", std::to_string(typed.fileReads)}};
    if (key == settingInfos()[modeSetting].key)
    {
        return typed.kind == TypedKind::outOfRange
                   ? tr(msg("refusal: after the mode typed",
                            "is out of range: the modes are 1, 2 and 3; in Quendril.ini, {typed} "
                            "would read as {number}."),
                        fields)
                   : tr(msg("refusal: after the mode typed",
                            "is not a number: the modes are 1 (draw and holster), 2 and 3 "
                            "(quick draws)."));
    }
    if (typed.kind == TypedKind::outOfRange)
    {
        return isKey ? tr(msg("refusal: after the key typed",
                              "is out of range: virtual-key codes go from 1 to 254; in "
                              "Quendril.ini, {typed} would read as {number}."),
                          fields)
                     : tr(msg("refusal: after the weapon typed",
                              "is out of range: a hash is a number from 0 to 4294967295 (or, "
                              "signed, from -2147483648 to -1); in Quendril.ini, {typed} would "
                              "read as {number}."),
                          fields);
    }
    if (isKey)
    {
        return keyNotTakenReason(typed.text);
    }
    // This weapon must stay in the weapon list, since the pointer is dereferenced below without a
    // test.
    const gamedata::Weapon* example =
        gamedata::findWeapon(gamedata::gameHash("WEAPON_COMBATPISTOL"));
    return tr(msg("refusal: after the weapon typed",
                  "is neither a number nor the name of a weapon this tool knows: its code name, "
                  "such as WEAPON_COMBATPISTOL, or the name the game shows for it in any of "
                  "its languages, such as {name}."),
              {{"name", std::string(weaponNameInUse(*example))}});
}

} // namespace ini

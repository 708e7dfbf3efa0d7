/*
 * Turns the bytes of a compiled catalog into a sorted table and answers lookups from it by binary
 * search. Catalog::read settles the byte order from the magic number, takes the string count and
 * the places of the two tables, pairs each original with its translation, and tries the plural
 * rule before it hands the catalog over. Both lookups build the same key, and findPlural then cuts
 * one form out of the translation. The table holds views into the bytes, so these must outlive the
 * Catalog and whatever a lookup returns.
 */
#include "tools/quendril-ini/language/catalog.h"

#include <algorithm>
#include <cstdint>

#include "tools/quendril-ini/language/pluralRule.h"

namespace ini
{

namespace
{

// The .mo file's magic number, as the machine that wrote it ordered its bytes.
constexpr std::uint32_t moMagic = 0x950412de;
constexpr std::uint32_t moMagicSwapped = 0xde120495;

// A whole catalog's bytes, read as 32-bit words in the writer's order.
struct MoBytes
{
    std::span<const unsigned char> bytes;
    bool bigEndian = false;

    std::optional<std::uint32_t> word(std::size_t offset) const
    {
        // The offset is compared first, since the subtraction is unsigned and would wrap round for
        // an offset past the end.
        if (offset > bytes.size() || bytes.size() - offset < 4)
        {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
        {
            // The most significant byte is taken first: bytes 12 34 56 78 (hex) give 0x12345678 in
            // big-endian order and 0x78563412 otherwise.
            const std::size_t at = bigEndian ? offset + i : offset + 3 - i;
            value = (value << 8) | bytes[at];
        }
        return value;
    }

    // The i-th string of a table of (length, offset) pairs, which ends in a 0 byte.
    std::optional<std::string_view> string(std::uint32_t table, std::uint32_t i) const
    {
        const std::optional<std::uint32_t> length = word(std::size_t{table} + std::size_t{i} * 8);
        const std::optional<std::uint32_t> offset =
            word(std::size_t{table} + std::size_t{i} * 8 + 4);
        // The length must be strictly less than what remains after the offset, so that the closing
        // 0 byte read next still lies within the bytes.
        if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset <= *length ||
            bytes[*offset + *length] != 0)
        {
            return std::nullopt;
        }
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + *offset, *length);
    }
};

// The plural rule of a header's "Plural-Forms: nplurals=3; plural=EXPRESSION;" line; English's
// rule where the header has none.
std::string pluralRuleOf(std::string_view header)
{
    constexpr std::string_view field = "Plural-Forms:";
    const std::size_t start = header.find(field);
    if (start == std::string_view::npos)
    {
        return "n != 1";
    }
    std::string_view line = header.substr(start + field.size());
    line = line.substr(0, line.find('\n'));
    constexpr std::string_view rule = "plural=";
    // This cannot stop at "nplurals=3", where an "s" stands before the equals sign.
    const std::size_t at = line.find(rule);
    if (at == std::string_view::npos)
    {
        // An empty rule is no expression, so read() refuses the catalog instead of falling back to
        // English's rule.
        return "";
    }
    line = line.substr(at + rule.size());
    return std::string(line.substr(0, line.find(';')));
}

std::string keyOf(std::string_view context, std::string_view english)
{
    std::string key(context);
    key += '\x04';
    key += english;
    return key;
}

} // namespace

std::optional<Catalog> Catalog::read(std::span<const unsigned char> bytes)
{
    MoBytes mo{bytes};
    const std::optional<std::uint32_t> magic = mo.word(0);
    if (!magic || (*magic != moMagic && *magic != moMagicSwapped))
    {
        return std::nullopt;
    }
    // The magic was read while bigEndian was still false, so a big-endian file shows it swapped.
    // The order must be set before any further word is read.
    mo.bigEndian = *magic == moMagicSwapped;
    const std::optional<std::uint32_t> count = mo.word(8);
    const std::optional<std::uint32_t> originals = mo.word(12);
    const std::optional<std::uint32_t> translations = mo.word(16);
    // Each string takes 8 bytes in a table, so 800 bytes can hold no more than 100; a larger count
    // is refused before the loop starts.
    if (!count || !originals || !translations || *count > bytes.size() / 8)
    {
        return std::nullopt;
    }
    Catalog catalog;
    std::optional<std::string_view> header;
    for (std::uint32_t i = 0; i < *count; ++i)
    {
        const std::optional<std::string_view> original = mo.string(*originals, i);
        const std::optional<std::string_view> translation = mo.string(*translations, i);
        if (!original || !translation)
        {
            return std::nullopt;
        }
        // The empty original marks the header, which is kept out of the entries.
        if (original->empty())
        {
            header = translation;
            continue;
        }
        // A plural's original is its singular, a 0 byte and its plural; the key stops at the first
        // 0, since findPlural looks up by the singular.
        catalog.entries_.push_back({original->substr(0, original->find('\0')), *translation});
    }
    if (!header)
    {
        return std::nullopt;
    }
    catalog.pluralRule_ = pluralRuleOf(*header);
    // One trial is enough: the reader goes through the whole rule, both branches of a conditional
    // included, whatever the number is.
    if (!pluralForm(catalog.pluralRule_, 1))
    {
        return std::nullopt;
    }
    // translationOf's binary search relies on this order.
    std::sort(catalog.entries_.begin(), catalog.entries_.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return catalog;
}

std::optional<std::string_view> Catalog::translationOf(std::string_view context,
                                                       std::string_view english) const
{
    const std::string key = keyOf(context, english);
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                        [](const Entry& entry, const std::string& wanted)
                                        { return entry.key < wanted; });
    if (found == entries_.end() || found->key != key)
    {
        return std::nullopt;
    }
    return found->translation;
}

std::optional<std::string_view> Catalog::find(std::string_view context,
                                              std::string_view english) const
{
    return translationOf(context, english);
}

std::optional<std::string_view> Catalog::findPlural(std::string_view context, std::string_view one,
                                                    unsigned long count) const
{
    std::optional<std::string_view> forms = translationOf(context, one);
    const std::optional<unsigned long> form = pluralForm(pluralRule_, count);
    if (!forms || !form)
    {
        return std::nullopt;
    }
    // The forms stand one after another, each ending in a 0 byte but the last, whose 0 byte is
    // the string's own.
    std::string_view rest = *forms;
    // For form 2 of "a", "b" and "c", the first pass drops "a" and the second "b", which leaves
    // "c". A form beyond the last finds no 0 byte to pass and gives none.
    for (unsigned long i = 0; i < *form; ++i)
    {
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos)
        {
            return std::nullopt;
        }
        rest = rest.substr(end + 1);
    }
    return rest.substr(0, rest.find('\0'));
}

} // namespace ini

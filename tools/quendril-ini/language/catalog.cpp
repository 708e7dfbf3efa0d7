/*
 * Unpacks a language's catalog and finds translations by a hash of a message's context and
 * English. Catalog::read takes the plural rule, the character table and then one translation for
 * each key of the index, in that order, and gives none if anything does not fit. The texts lie in
 * one string, and the entries point into it by offset, sorted by key for the binary search in
 * find. findPlural picks one form out of what find gives. Both return views into the catalog's
 * string, which must outlive them.
 */
#include "tools/quendril-ini/language/catalog.h"

#include <algorithm>
#include <charconv>

#include "common/sha256.h"
#include "tools/quendril-ini/language/pluralRule.h"

namespace ini
{

namespace
{

constexpr std::size_t keySize = 8;

// The field at the front of bytes, which are then what follows it.
std::optional<std::span<const unsigned char>> takeField(std::span<const unsigned char>& bytes)
{
    std::uint64_t size = 0;
    for (unsigned shift = 0;; shift += 7)
    {
        // Five bytes of size at most, with shifts 0 to 28, so the sum cannot overflow its 64 bits.
        if (bytes.empty() || shift > 28)
        {
            return std::nullopt;
        }
        const unsigned char byte = bytes.front();
        bytes = bytes.subspan(1);
        // Seven bits a byte, the lowest first, and a set top bit means that more follow: 0x96 0x01
        // is 22 + 128 = 150.
        size |= std::uint64_t{byte & 0x7fU} << shift;
        if ((byte & 0x80U) == 0)
        {
            break;
        }
    }
    // first and subspan need a size within the span, so this check must come before them.
    if (size > bytes.size())
    {
        return std::nullopt;
    }
    const std::span<const unsigned char> field = bytes.first(size);
    bytes = bytes.subspan(size);
    return field;
}

std::string_view textOf(std::span<const unsigned char> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The characters that a catalog writes as one byte each, 0x80 and on: UTF-8, one after another.
std::optional<std::vector<std::string_view>> charactersOf(std::span<const unsigned char> bytes)
{
    std::vector<std::string_view> characters;
    while (!bytes.empty())
    {
        const unsigned char lead = bytes.front();
        // The lead byte gives the length: 0xC3 starts two bytes, 0xE3 three. ASCII and
        // continuation bytes give 0, which refuses the table.
        const std::size_t size = (lead & 0xe0U) == 0xc0U   ? 2
                                 : (lead & 0xf0U) == 0xe0U ? 3
                                 : (lead & 0xf8U) == 0xf0U ? 4
                                                           : 0;
        // One byte from 0x80 to 0xFF can name 128 characters, so a 129th is refused.
        if (size == 0 || size > bytes.size() || characters.size() == 128)
        {
            return std::nullopt;
        }
        characters.push_back(textOf(bytes.first(size)));
        bytes = bytes.subspan(size);
    }
    return characters;
}

} // namespace

std::uint64_t messageKey(std::string_view context, std::string_view english)
{
    std::string text(context);
    // Keeps the two parts apart: without it, "ab" with "c" and "a" with "bc" would share a key.
    text += '\x04';
    text += english;
    const std::string digest = common::sha256Hex(text);
    std::uint64_t key = 0;
    // Sixteen hex digits are the first 8 bytes, the first byte highest, as Catalog::read puts its
    // keys together.
    std::from_chars(digest.data(), digest.data() + keySize * 2, key, 16);
    return key;
}

std::optional<std::vector<std::span<const unsigned char>>>
fieldsOf(std::span<const unsigned char> bytes)
{
    // Views into the bytes given, which must outlive them; no bytes give an empty list, not none.
    std::vector<std::span<const unsigned char>> fields;
    while (!bytes.empty())
    {
        const std::optional<std::span<const unsigned char>> field = takeField(bytes);
        if (!field)
        {
            return std::nullopt;
        }
        fields.push_back(*field);
    }
    return fields;
}

std::optional<Catalog> Catalog::read(std::span<const unsigned char> index,
                                     std::span<const unsigned char> translations)
{
    if (index.size() % keySize != 0)
    {
        return std::nullopt;
    }
    const std::optional<std::span<const unsigned char>> rule = takeField(translations);
    if (!rule)
    {
        return std::nullopt;
    }
    const std::optional<std::span<const unsigned char>> characters = takeField(translations);
    const std::optional<std::vector<std::string_view>> oneByte =
        characters ? charactersOf(*characters) : std::nullopt;
    if (!oneByte)
    {
        return std::nullopt;
    }
    Catalog catalog;
    catalog.pluralRule_ = textOf(*rule);
    // Tries the rule on a count of 1, so that a rule that cannot be worked out fails here and not
    // at a lookup.
    if (!pluralForm(catalog.pluralRule_, 1))
    {
        return std::nullopt;
    }
    for (std::size_t at = 0; at < index.size(); at += keySize)
    {
        const std::optional<std::span<const unsigned char>> translation = takeField(translations);
        if (!translation)
        {
            return std::nullopt;
        }
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < keySize; ++i)
        {
            key = (key << 8) | index[at + i];
        }
        const std::size_t start = catalog.text_.size();
        for (const unsigned char byte : *translation)
        {
            // With an empty table the bytes are taken as they are. Otherwise 0x80 is the table's
            // first character, 0x81 its second, and a byte beyond the table refuses the catalog.
            if (byte < 0x80 || oneByte->empty())
            {
                catalog.text_ += static_cast<char>(byte);
            }
            else if (const std::size_t character = byte - 0x80U; character < oneByte->size())
            {
                catalog.text_ += (*oneByte)[character];
            }
            else
            {
                return std::nullopt;
            }
        }
        // Offsets, not views, since the string may move as it grows.
        catalog.entries_.push_back({key, start, catalog.text_.size() - start});
    }
    if (!translations.empty())
    {
        return std::nullopt;
    }
    std::sort(catalog.entries_.begin(), catalog.entries_.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return catalog;
}

std::optional<std::string_view> Catalog::find(std::string_view context,
                                              std::string_view english) const
{
    const std::uint64_t key = messageKey(context, english);
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                        [](const Entry& entry, std::uint64_t wanted)
                                        { return entry.key < wanted; });
    // lower_bound gives the first key that is not less, which may be another message's.
    if (found == entries_.end() || found->key != key)
    {
        return std::nullopt;
    }
    return std::string_view(text_).substr(found->start, found->size);
}

std::optional<std::string_view> Catalog::findPlural(std::string_view context, std::string_view one,
                                                    unsigned long count) const
{
    std::optional<std::string_view> forms = find(context, one);
    const std::optional<unsigned long> form = pluralForm(pluralRule_, count);
    if (!forms || !form)
    {
        return std::nullopt;
    }
    // The forms stand one after another, each ending in a 0 byte but the last.
    std::string_view rest = *forms;
    // Skips one form a round: for form 1 of three, the first is dropped and the second is cut at
    // its 0. Too few forms give none.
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

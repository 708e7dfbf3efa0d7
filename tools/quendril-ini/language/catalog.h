#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ini
{

// The key of a message in a catalog: the first 8 bytes of the SHA-256 of its context, byte 4
// and its English (a plural's singular), as the build computes it (catalogTranslations.cmake).
std::uint64_t messageKey(std::string_view context, std::string_view english);

// A language's catalog as the build writes it from the compiled one (catalogTranslations.cmake):
// its plural rule and translations, each tied to its message by the index of their keys, their
// characters beyond ASCII one byte each where the language writes few. The English is the
// program's own.
class Catalog
{
  public:
    // None when the bytes are not a whole catalog of the index's messages: a size beyond their
    // end, bytes left over, an index that is not whole keys, or a plural rule that is not one.
    static std::optional<Catalog> read(std::span<const unsigned char> index,
                                       std::span<const unsigned char> translations);

    // The translation of a message; none when the catalog lacks it.
    std::optional<std::string_view> find(std::string_view context, std::string_view english) const;

    // The form for count of a plural message, by the catalog's rule; none when it lacks the
    // message or that form.
    std::optional<std::string_view> findPlural(std::string_view context, std::string_view one,
                                               unsigned long count) const;

  private:
    struct Entry
    {
        std::uint64_t key;
        std::size_t start; // in text_: a plural's forms one after another, each but the last
        std::size_t size;  // ending in 0
    };

    std::vector<Entry> entries_; // by key
    std::string text_;           // the translations, in UTF-8
    std::string pluralRule_;
};

// A file of fields, as the build writes a set of catalogs (catalogTranslations.cmake): each
// field its size in bytes (LEB128), then its bytes. None when a size goes beyond the end.
std::optional<std::vector<std::span<const unsigned char>>>
fieldsOf(std::span<const unsigned char> bytes);

// The catalog of the language in use (languages.h); none for English.
const Catalog* catalogInUse();

} // namespace ini

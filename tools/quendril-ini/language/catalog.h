#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ini
{

// A language's compiled catalog, a .mo file as msgfmt writes it, read where it lies in the
// program: its translations by context and English, and its header's plural rule.
class Catalog
{
  public:
    // None when the bytes are not a whole catalog: a count or place beyond their end, no
    // header, or a plural rule that is not one.
    static std::optional<Catalog> read(std::span<const unsigned char> bytes);

    // The translation of a message; none when the catalog lacks it.
    std::optional<std::string_view> find(std::string_view context, std::string_view english) const;

    // The form for count of a plural message, by the catalog's rule; none when it lacks the
    // message or that form.
    std::optional<std::string_view> findPlural(std::string_view context, std::string_view one,
                                               unsigned long count) const;

  private:
    struct Entry
    {
        std::string_view key;         // the context, byte 4 and the English (its singular)
        std::string_view translation; // a plural's forms one after another, each ending in 0
    };

    std::optional<std::string_view> translationOf(std::string_view context,
                                                  std::string_view english) const;

    std::vector<Entry> entries_; // by key
    std::string pluralRule_;
};

// The catalog of the language in use (languages.h); none for English.
const Catalog* catalogInUse();

} // namespace ini

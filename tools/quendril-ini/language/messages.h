#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ini
{

// A text that a player reads, as written in English, with its context: where it appears (the
// command, the finding's id, the part of the page), so that a translator sees what the player
// sees. A message is a whole sentence; its named placeholders, {folder}, are filled after it is
// translated, so that a translation may put them in its own order. The catalogs are extracted
// from the calls of msg and msgPlural, so their arguments are string literals.
struct Message
{
    std::string_view context;
    std::string_view english;
};

// A message whose words follow a number, {count}: the English singular and plural; a language
// may have more forms (Russian and Polish have three).
struct PluralMessage
{
    std::string_view context;
    std::string_view one;
    std::string_view other;
};

constexpr Message msg(std::string_view context, std::string_view english)
{
    return {context, english};
}

constexpr PluralMessage msgPlural(std::string_view context, std::string_view one,
                                  std::string_view other)
{
    return {context, one, other};
}

// A placeholder's name and its value.
using Fields = std::vector<std::pair<std::string, std::string>>;

// The message in the language in use, its placeholders filled.
std::string tr(const Message& message, const Fields& fill = {});

// The form of the message for count in the language in use, {count} and the placeholders filled.
std::string tr(const PluralMessage& message, unsigned long count, const Fields& fill = {});

// The text with each {name} of fill replaced by its value.
std::string filled(std::string_view text, const Fields& fill);

} // namespace ini

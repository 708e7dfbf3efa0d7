/*
 * Gives a message in the language in use, or its English text where the catalog or the translation
 * is absent, and fills the placeholders last, so that they work the same in both.
 */
#include "tools/quendril-ini/language/messages.h"

#include "tools/quendril-ini/language/catalog.h"

namespace ini
{

std::string tr(const Message& message, const Fields& fill)
{
    const Catalog* catalog = catalogInUse();
    const std::optional<std::string_view> translation =
        catalog != nullptr ? catalog->find(message.context, message.english) : std::nullopt;
    return filled(translation.value_or(message.english), fill);
}

std::string tr(const PluralMessage& message, unsigned long count, const Fields& fill)
{
    Fields all = fill;
    all.emplace_back("count", std::to_string(count));
    const Catalog* catalog = catalogInUse();
    const std::optional<std::string_view> translation =
        catalog != nullptr ? catalog->findPlural(message.context, message.one, count)
                           : std::nullopt;
    // English needs no rule from a catalog: 1 takes the singular, and 0 and all other numbers the
    // plural.
    return filled(translation.value_or(count == 1 ? message.one : message.other), all);
}

std::string filled(std::string_view text, const Fields& fill)
{
    std::string result(text);
    for (const auto& [name, value] : fill)
    {
        const std::string mark = "{" + name + "}";
        // The search goes on behind the inserted value, so a value that contains its own mark is
        // not filled again without end.
        for (std::size_t at = result.find(mark); at != std::string::npos;
             at = result.find(mark, at + value.size()))
        {
            result.replace(at, mark.size(), value);
        }
    }
    return result;
}

} // namespace ini

/*
 * Turns a message into the text a player reads. The catalog in use is asked for a translation by
 * context and English text; without a catalog or an entry the English itself is taken, and the
 * placeholders are filled last, whichever text was chosen.
 */
#include "tools/quendril-ini/language/messages.h"

#include "tools/quendril-ini/language/catalog.h"

#include <algorithm>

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
    // Added behind the caller's fields, and filled takes the first field of a name, so a count the
    // caller passes wins.
    all.emplace_back("count", std::to_string(count));
    const Catalog* catalog = catalogInUse();
    const std::optional<std::string_view> translation =
        catalog != nullptr ? catalog->findPlural(message.context, message.one, count)
                           : std::nullopt;
    // In English only 1 takes the singular, so 0 reads as other.
    return filled(translation.value_or(count == 1 ? message.one : message.other), all);
}

std::string filled(std::string_view text, const Fields& fill)
{
    // One pass over the template: a value is copied as it is, so a folder named {fix} is shown
    // as that name, never filled in turn.
    std::string result;
    std::size_t copied = 0;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1))
    {
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos)
        {
            break;
        }
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto field = std::find_if(fill.begin(), fill.end(),
                                        [&](const auto& each) { return each.first == name; });
        // An unknown name stays as written and the search resumes just after its opening brace: in
        // "{a {fix}" the name "a {fix" matches nothing, then {fix} is still filled.
        if (field != fill.end())
        {
            result.append(text.substr(copied, open - copied)).append(field->second);
            copied = close + 1;
            open = close;
        }
    }
    return result.append(text.substr(copied));
}

} // namespace ini

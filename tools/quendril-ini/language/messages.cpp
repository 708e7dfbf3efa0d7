#include "tools/quendril-ini/language/messages.h"

namespace ini
{

std::string tr(const Message& message, const Fields& fill)
{
    return filled(message.english, fill);
}

std::string tr(const PluralMessage& message, unsigned long count, const Fields& fill)
{
    Fields all = fill;
    all.emplace_back("count", std::to_string(count));
    return filled(count == 1 ? message.one : message.other, all);
}

std::string filled(std::string_view text, const Fields& fill)
{
    std::string result(text);
    for (const auto& [name, value] : fill)
    {
        const std::string mark = "{" + name + "}";
        for (std::size_t at = result.find(mark); at != std::string::npos;
             at = result.find(mark, at + value.size()))
        {
            result.replace(at, mark.size(), value);
        }
    }
    return result;
}

} // namespace ini

/*
 * Joins items or sentences by putting the text so far into a translated pattern with the next one,
 * so each language sets its own separators and order.
 */
#include "tools/quendril-ini/language/joined.h"

#include "tools/quendril-ini/language/messages.h"

namespace ini
{

std::string joinList(const std::vector<std::string>& items, ListEnd end)
{
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const Fields fill = {{"list", list}, {"next", items[i]}};
        // A, B and C grows as "A", "A, B", "A, B and C". Of two items the second is already the
        // last, so the comma pattern is not used.
        list = i == 0 ? items[i]
               : i + 1 < items.size()
                   ? tr(msg("a list: between two of its items", "{list}, {next}"), fill)
               : end == ListEnd::all
                   ? tr(msg("a list of things that all hold: before its last item",
                            "{list} and {next}"),
                        fill)
               : end == ListEnd::clauses
                   ? tr(msg("a list of clauses of one sentence, as \"Legacy loads it and "
                            "Enhanced never loads it\": before its last clause",
                            "{list} and {next}"),
                        fill)
                   : tr(msg("a list of choices, one of which holds: before its last item",
                            "{list} or {next}"),
                        fill);
    }
    return list;
}

std::string inRow(const std::vector<std::string>& sentences)
{
    std::string text;
    for (const std::string& sentence : sentences)
    {
        // Empty sentences leave the text as it is, and the first other one is taken unchanged, so
        // the pattern never gets an empty side.
        text = sentence.empty() ? text
               : text.empty()   ? sentence
                                : tr(msg("two sentences in a row: {sentence} the first, {next} "
                                           "the one after it",
                                         "{sentence} {next}"),
                                     {{"sentence", text}, {"next", sentence}});
    }
    return text;
}

} // namespace ini

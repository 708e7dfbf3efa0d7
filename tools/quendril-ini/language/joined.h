#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ini
{

// The word before a list's last item: "F5, F6 and F7" names them all, "F5, F6 or F7" one of them;
// clauses are joined as a language joins clauses, which it may not do as it joins names.
enum class ListEnd
{
    all,
    oneOf,
    clauses, // each item a clause of one sentence: "Legacy loads it and Enhanced never does"
};

// The items as a list in the language in use, with its own separator and last-item word
// ("A, B and C"; Chinese "A、B和C"); the one item alone, nothing for none.
std::string joinList(const std::vector<std::string>& items, ListEnd end = ListEnd::all);

// Sentences one after the other as the language writes them: a blank between them in English,
// none after Chinese 。. Empty ones are left out.
std::string inRow(const std::vector<std::string>& sentences);

} // namespace ini

#pragma once

#include <optional>
#include <string_view>

namespace ini
{

// The form of a plural message for a number, by the rule of a catalog's Plural-Forms header: a C
// expression of n ("n%10==1 && n%100!=11 ? 0 : ..."). Read by a parser of its own that knows only
// n, numbers, parentheses and C's arithmetic, comparison, logical and conditional operators, so
// that a catalog's text can do nothing but give a number. None when the rule is not such an
// expression; a division by zero gives 0.
std::optional<unsigned long> pluralForm(std::string_view rule, unsigned long n);

} // namespace ini

#pragma once

#include <string_view>

#include "tools/quendril-ini/answer.h"

namespace ini
{

// quendril-ini hash and key: the number for a name, or the name for a number.
Answer hashAnswer(std::string_view typed);
Answer keyAnswer(std::string_view typed);

// hash --list and key --list.
Answer weaponList();
Answer keyList();

// " Did you mean X or Y?" for a mistyped weapon or key name; empty when nothing is close.
std::string weaponSuggestions(std::string_view typed);
std::string keySuggestions(std::string_view typed);

} // namespace ini

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/quendril-ini/language/languages.h"

namespace release
{

// The players' README in the language in use, lines ended by "\n", each at most readmeWidth
// columns but for the commands and file names wider than that; near its top, the README of each
// other language.
constexpr std::size_t readmeWidth = 78;
std::string readmeText(std::string_view version);

// "README.txt" for English, "README-de.txt" for the others: ASCII, whatever the language.
std::string readmeFileName(const ini::Language& language);

} // namespace release

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace release
{

// The columns that the text takes as shown (common::displayWidth), the marks of unbreakable()
// taking none.
std::size_t displayWidth(std::string_view text);

// The text marked to stand whole on a line: a file name, a command or a list entry.
std::string unbreakable(std::string_view text);

// The text as shown, without the marks of unbreakable().
std::string shown(std::string_view text);

// The text in lines of at most width columns, the first line firstWidth: broken at blanks, which
// the break drops, and between two wide characters, unless the second closes a phrase ("，",
// "。") or the first opens one ("（"), or either is Korean, which breaks at blanks alone. A word wider than its line stands alone on it.
std::vector<std::string> wrapped(std::string_view text, std::size_t firstWidth, std::size_t width);

} // namespace release

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ini
{

// How much of what was typed a message quotes: more is a paste.
constexpr std::size_t longestTypedName = 256;

// A name as the search and the suggestions compare it, in any script: folded by letter case and
// width (common::foldedText), without the blanks and marks that part its words.
std::string foldedName(std::string_view text);

// Names as closestNames compares them, folded once, for a table searched at every keystroke.
struct FoldedCandidates
{
    explicit FoldedCandidates(const std::vector<std::string_view>& candidates);
    std::vector<std::string_view> names;
    std::vector<std::u32string> folded; // one for each of names
};

// The candidates closest to what was typed (case and blanks aside, measured in characters), best
// first and, among equals, in the candidates' order, for "did you mean"; none when nothing is
// close enough to be a likely typo.
std::vector<std::string> closestNames(std::string_view typed,
                                      const std::vector<std::string_view>& candidates,
                                      std::size_t count = 3);
std::vector<std::string> closestNames(std::string_view typed, const FoldedCandidates& candidates,
                                      std::size_t count = 3);

} // namespace ini

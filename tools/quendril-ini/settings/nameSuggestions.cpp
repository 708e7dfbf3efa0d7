#include "tools/quendril-ini/settings/nameSuggestions.h"

#include <algorithm>

#include "common/foldedText.h"
#include "common/textColumns.h"

namespace ini
{

namespace
{

// A folded name by characters, so that a Chinese or Korean name of four or five characters
// compares as short as it is, not by its UTF-8 bytes.
std::u32string characters(std::string_view text)
{
    std::u32string out;
    while (!text.empty())
    {
        const common::Utf8Character character = common::firstCharacter(text);
        text.remove_prefix(character.bytes.size());
        out += static_cast<char32_t>(character.code);
    }
    return out;
}

// Edits between two names, a swap of neighbours counting as one: typos are mostly such edits.
// Three rows of the table are enough.
std::size_t editDistance(const std::u32string& a, const std::u32string& b)
{
    std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
    {
        last[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i)
    {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
            {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[b.size()];
}

} // namespace

std::string foldedName(std::string_view text)
{
    // Blanks, '_', '-' and the Japanese middle dot only part the words of a name.
    constexpr std::u32string_view separators = U" _-\u30FB";
    std::string out;
    for (char32_t code : characters(common::foldedText(text)))
    {
        if (separators.find(code) == std::u32string_view::npos)
        {
            common::appendUtf8(out, code);
        }
    }
    return out;
}

FoldedCandidates::FoldedCandidates(const std::vector<std::string_view>& candidates)
    : names(candidates)
{
    for (std::string_view name : names)
    {
        folded.push_back(characters(foldedName(name)));
    }
}

std::vector<std::string> closestNames(std::string_view typed,
                                      const std::vector<std::string_view>& candidates,
                                      std::size_t count)
{
    return closestNames(typed, FoldedCandidates(candidates), count);
}

std::vector<std::string> closestNames(std::string_view typed, const FoldedCandidates& candidates,
                                      std::size_t count)
{
    // No name is longer than 32 characters, and what is beyond twice that is no typo of one: a
    // paste is looked at no further (a character is at most four bytes), so that each keystroke
    // stays cheap.
    constexpr std::size_t longestSearched = 64;
    const std::u32string wanted =
        characters(foldedName(typed.substr(0, 4 * longestSearched))).substr(0, longestSearched);
    std::vector<std::pair<std::size_t, std::string_view>> scored;
    for (std::size_t at = 0; at < candidates.names.size(); ++at)
    {
        const std::u32string& name = candidates.folded[at];
        std::size_t distance = editDistance(wanted, name);
        // A part of the name ("combat" for WEAPON_COMBATPISTOL) is as good as a near miss, and
        // a shared start ("EquipKey" for EquipStrap) nearly so.
        if (wanted.size() >= 3 && name.find(wanted) != std::u32string::npos)
        {
            distance = std::min<std::size_t>(distance, 1);
        }
        const auto [differ, unused] =
            std::mismatch(wanted.begin(), wanted.end(), name.begin(), name.end());
        if (differ - wanted.begin() >= 4)
        {
            distance = std::min<std::size_t>(distance, 2);
        }
        if (distance * 3 <= std::max(wanted.size(), name.size()))
        {
            scored.emplace_back(distance, candidates.names[at]);
        }
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scored.size() && i < count; ++i)
    {
        names.emplace_back(scored[i].second);
    }
    return names;
}

} // namespace ini

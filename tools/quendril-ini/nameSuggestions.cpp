/*
 * Ranks candidate names by how close they are to a typed one and returns the best few.
 * closestNames folds case and separators out of both sides, takes the edit distance between the
 * results, and lowers it for a match inside the name or a shared start. Candidates too far off for
 * their length drop out; the rest come back nearest first, in their original spelling.
 */
#include "tools/quendril-ini/nameSuggestions.h"

#include <algorithm>
#include <cctype>

namespace ini
{

namespace
{

std::string folded(std::string_view text)
{
    std::string out;
    for (char c : text)
    {
        if (c != ' ' && c != '_' && c != '-')
        {
            // tolower is undefined for negative values other than EOF, hence the cast first.
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// Edits between two names, a swap of neighbours counting as one: typos are mostly such edits.
std::size_t editDistance(const std::string& a, const std::string& b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
    {
        for (std::size_t j = 0; j <= b.size(); ++j)
        {
            if (i == 0 || j == 0)
            {
                d[i][j] = i + j;
                continue;
            }
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // Without this case "psitol" for "pistol" would cost two substitutions instead of one
            // swap.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
            {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

} // namespace

std::vector<std::string> closestNames(std::string_view typed,
                                      const std::vector<std::string_view>& candidates,
                                      std::size_t count)
{
    const std::string wanted = folded(typed);
    std::vector<std::pair<std::size_t, std::string_view>> scored;
    for (std::string_view candidate : candidates)
    {
        const std::string name = folded(candidate);
        std::size_t distance = editDistance(wanted, name);
        // A part of the name ("combat" for WEAPON_COMBATPISTOL) is as good as a near miss, and
        // a shared start ("EquipKey" for EquipStrap) nearly so.
        if (wanted.size() >= 3 && name.find(wanted) != std::string::npos)
        {
            distance = std::min<std::size_t>(distance, 1);
        }
        const auto [differ, unused] =
            std::mismatch(wanted.begin(), wanted.end(), name.begin(), name.end());
        if (differ - wanted.begin() >= 4)
        {
            distance = std::min<std::size_t>(distance, 2);
        }
        // Allows one edit per three characters of the longer name. "equipkey" is five edits from
        // "equipstrap", and 15 > 10 would drop it; the shared start caps that at 2, and 6 <= 10
        // keeps it.
        if (distance * 3 <= std::max(wanted.size(), name.size()))
        {
            scored.emplace_back(distance, candidate);
        }
    }
    // Stable, so equally distant names keep the order of candidates.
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

/*
 * Picks the names of a folder that come first by key while holding no more of them than asked for.
 * The default listFirst takes the whole listing and offers each name to FirstNames, which keeps a
 * bounded heap; take() then sorts that heap and empties it.
 */
#include "tools/quendril-ini/doctor/gameFolderFiles.h"

#include <algorithm>

#include "common/asciiCase.h"
#include "tools/quendril-ini/pathText.h"

namespace ini
{

namespace
{

bool keyBefore(const std::pair<std::string, ListedName>& a,
               const std::pair<std::string, ListedName>& b)
{
    return a.first < b.first;
}

} // namespace

std::optional<std::vector<ListedName>>
GameFolderFiles::listFirst(const std::filesystem::path& folder, std::size_t most) const
{
    std::optional<std::vector<ListedName>> names = list(folder);
    if (!names)
    {
        return std::nullopt;
    }
    FirstNames first(most);
    for (ListedName& name : *names)
    {
        first.offer(std::move(name));
    }
    return first.take();
}

std::string nameKey(const std::filesystem::path& name)
{
    return common::asciiLowered(utf8Path(name.filename()));
}

void FirstNames::offer(ListedName name)
{
    // The heap stays empty when no name is wanted, and front() below must not be called on an
    // empty vector.
    if (most_ == 0)
    {
        return;
    }
    std::string key = nameKey(name.path);
    if (kept_.size() == most_)
    {
        // With room for two and b and d kept, c pushes out d, while e is dropped at once.
        if (!(key < kept_.front().first))
        {
            return;
        }
        std::pop_heap(kept_.begin(), kept_.end(), keyBefore);
        kept_.pop_back();
    }
    kept_.emplace_back(std::move(key), std::move(name));
    std::push_heap(kept_.begin(), kept_.end(), keyBefore);
}

std::vector<ListedName> FirstNames::take()
{
    std::sort_heap(kept_.begin(), kept_.end(), keyBefore);
    std::vector<ListedName> names;
    names.reserve(kept_.size());
    for (auto& [key, name] : kept_)
    {
        names.push_back(std::move(name));
    }
    kept_.clear();
    return names;
}

} // namespace ini

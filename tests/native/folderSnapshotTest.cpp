// The doctor's snapshot of a game folder at its limit of names: the same names whatever order the
// system lists them in, cut inside a folder as between folders, and never more than the limit
// held, however many names a folder has.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tools/quendril-ini/doctor/folderSnapshot.h"

namespace fs = std::filesystem;

namespace
{

// Folders of numbered files, "part0" to "partN" (every third as "Part"), and the folders below,
// each listed in an order of its own.
class NumberedFolders : public ini::GameFolderFiles
{
  public:
    std::map<std::string, int> sizes; // files in each folder, by its path
    unsigned seed = 0;

    std::optional<std::vector<ini::ListedName>> list(const fs::path& folder) const override
    {
        std::vector<ini::ListedName> names;
        return each(folder, [&](ini::ListedName name) { names.push_back(std::move(name)); })
                   ? std::optional(names)
                   : std::nullopt;
    }

    std::optional<std::string> read(const fs::path&, std::uint64_t, std::size_t,
                                    bool) const override
    {
        return std::nullopt;
    }

  protected:
    bool each(const fs::path& folder, const std::function<void(ini::ListedName)>& take) const
    {
        const auto found = sizes.find(folder.generic_string());
        if (found == sizes.end())
        {
            return false;
        }
        for (const auto& [path, count] : sizes)
        {
            if (fs::path(path).parent_path() == folder)
            {
                take({path, true, false, 0, std::nullopt});
            }
        }
        // Each index once, in an order that the seed sets.
        const std::uint64_t count = std::uint64_t(found->second);
        for (std::uint64_t i = 0; i < count; ++i)
        {
            const std::uint64_t n = (i * 7919 + seed) % count;
            take({folder / ((n % 3 == 0 ? "Part" : "part") + std::to_string(n)), false, true, 0,
                  std::nullopt});
        }
        return true;
    }
};

// As the command line lists a folder: a name at a time, keeping only the first; counting the
// most names it held at once.
class StreamedFolders : public NumberedFolders
{
  public:
    mutable std::size_t mostHeld = 0;

    std::optional<std::vector<ini::ListedName>> listFirst(const fs::path& folder,
                                                          std::size_t most) const override
    {
        ini::FirstNames first(most);
        if (!each(folder, [&](ini::ListedName name) { first.offer(std::move(name)); }))
        {
            return std::nullopt;
        }
        std::vector<ini::ListedName> kept = first.take();
        mostHeld = std::max(mostHeld, kept.size());
        return kept;
    }
};

std::vector<std::string> keys(const ini::FolderSnapshot& snapshot)
{
    std::vector<std::string> listed;
    for (const ini::FolderEntry& entry : snapshot.entries())
    {
        listed.push_back(entry.key);
    }
    return listed;
}

TEST(FolderSnapshot, StopsAtItsLimitInsideAFolder)
{
    const struct
    {
        const char* what;
        std::map<std::string, int> sizes;
        std::size_t limit;
        bool cut;
        std::vector<std::string> first, last; // the first entries in order, and the last
    } cases[] = {
        {"all there is room for", {{"game", 5}}, 5, false, {"part0", "part1"}, {"part4"}},
        {"a game folder larger than the limit",
         {{"game", 12}},
         5,
         true,
         {"part0", "part1", "part10", "part11", "part2"},
         {"part2"}},
        {"the limit reached inside mods, listed last",
         {{"game", 3}, {"game/scripts", 2}, {"game/mods", 400000}},
         9,
         true,
         {"mods", "part0", "part1", "part2", "scripts", "scripts/part0", "scripts/part1",
          "mods/part0", "mods/part1"},
         {"mods/part1"}},
        {"the limit reached at the last folder's end",
         {{"game", 3}, {"game/scripts", 2}},
         6,
         false,
         {"part0", "part1", "part2", "scripts", "scripts/part0", "scripts/part1"},
         {"scripts/part1"}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::vector<std::string>> seen;
        for (unsigned seed : {1u, 2u})
        {
            StreamedFolders files;
            files.sizes = c.sizes;
            files.seed = seed;
            const ini::FolderSnapshot snapshot(files, "game", 3, c.limit);
            EXPECT_EQ(snapshot.cut(), c.cut) << c.what;
            EXPECT_LE(snapshot.entries().size(), c.limit) << c.what;
            EXPECT_LE(files.mostHeld, c.limit + 1) << c.what;
            seen.push_back(keys(snapshot));
        }
        EXPECT_EQ(seen[0], seen[1]) << c.what << ": another order of listing";
        const std::vector<std::string>& listed = seen[0];
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), listed.begin(),
                               listed.begin() + std::min(listed.size(), c.first.size())))
            << c.what;
        EXPECT_EQ(listed.back(), c.last.back()) << c.what;
    }
}

// A listing that hands everything over gives the same snapshot as one that keeps the first.
TEST(FolderSnapshot, TheWholeListingGivesTheSameSnapshot)
{
    const std::map<std::string, int> sizes = {
        {"game", 40}, {"game/scripts", 30}, {"game/mods", 50}, {"game/mods/a", 7}};
    for (std::size_t limit : {10, 45, 60, 121, 129, 130, 200})
    {
        NumberedFolders whole;
        StreamedFolders streamed;
        whole.sizes = streamed.sizes = sizes;
        const ini::FolderSnapshot a(whole, "game", 3, limit);
        const ini::FolderSnapshot b(streamed, "game", 3, limit);
        EXPECT_EQ(keys(a), keys(b)) << limit;
        EXPECT_EQ(a.cut(), b.cut()) << limit;
        EXPECT_EQ(a.cut(), limit < 130) << limit;
    }
}

} // namespace

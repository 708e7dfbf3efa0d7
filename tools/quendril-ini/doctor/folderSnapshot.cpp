#include "tools/quendril-ini/doctor/folderSnapshot.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

#include "common/asciiCase.h"
#include "common/printableText.h"
#include "tools/quendril-ini/pathText.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

// Where files pile up by the thousand, in the order they are listed, after every other folder;
// the update folder comes first, since loaders read it.
constexpr std::string_view bulkFolders[] = {"update", "battleye", "x64", "mods"};

int bulkRank(std::string_view key)
{
    const std::string_view top = key.substr(0, key.find('/'));
    const auto found = std::find(std::begin(bulkFolders), std::end(bulkFolders), top);
    return found == std::end(bulkFolders) ? 0 : 1 + int(found - std::begin(bulkFolders));
}

} // namespace

bool doctorLooksInside(std::string_view name)
{
    const std::string lowered = common::asciiLowered(name);
    for (std::string_view extension : {".asi", ".dll", ".exe", ".ini", ".log", ".txt"})
    {
        if (lowered.ends_with(extension))
        {
            return true;
        }
    }
    return false;
}

std::string_view parentKey(std::string_view key)
{
    const std::size_t slash = key.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : key.substr(0, slash);
}

std::string keyIn(std::string_view folderKey, std::string_view name)
{
    return common::asciiLowered(
        folderKey.empty() ? std::string(name) : std::string(folderKey) + "/" + std::string(name));
}

FolderSnapshot::FolderSnapshot(const GameFolderFiles& files, const fs::path& root, int depth,
                               std::size_t mostEntries)
    : files_(files), root_(root)
{
    // Folders still to list, in the order they are listed: ordinary ones first, then each bulk
    // folder's tree, each level by level and by name.
    using Pending = std::tuple<int, int, std::string>; // bulk rank, depth, key
    std::map<Pending, std::pair<fs::path, std::string>> pending;
    pending[{0, 0, ""}] = {root, ""};
    while (!pending.empty())
    {
        const auto next = pending.begin();
        const auto [rank, level, key] = next->first;
        const auto [folder, shown] = next->second;
        pending.erase(next);
        if (entries_.size() >= mostEntries)
        {
            cutIn_ = key;
            return;
        }
        // The order a folder lists its names in differs between systems: so the first names by
        // key, and one more to tell whether the folder holds more than there is room for.
        const std::size_t room = mostEntries - entries_.size();
        std::optional<std::vector<ListedName>> names = files_.listFirst(folder, room + 1);
        readable_ = readable_ || (level == 0 && names);
        if (level > 0 && !names)
        {
            unlisted_.push_back(shown);
        }
        std::vector<FolderEntry> listed;
        for (const ListedName& entry : names.value_or(std::vector<ListedName>()))
        {
            const std::string name = utf8Path(entry.path.filename());
            const std::string nameKeyed = nameKey(entry.path);
            listed.push_back({entry, key.empty() ? nameKeyed : key + "/" + nameKeyed,
                              shown.empty() ? common::printable(name)
                                            : shown + utf8Path(fs::path("/").make_preferred()) +
                                                  common::printable(name),
                              name, level});
        }
        // Names that differ in letter case alone, by their bytes: the same order on any system.
        std::sort(listed.begin(), listed.end(),
                  [](const FolderEntry& a, const FolderEntry& b)
                  { return std::tie(a.key, a.name) < std::tie(b.key, b.name); });
        const bool full = listed.size() > room;
        listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(std::min(listed.size(), room)),
                     listed.end());
        for (FolderEntry& entry : listed)
        {
            if (entry.folder && level + 1 <= depth)
            {
                pending[{rank == 0 && level == 0 ? bulkRank(entry.key) : rank, level + 1,
                         entry.key}] = {entry.path, entry.shown};
            }
            byKey_.emplace(entry.key, entries_.size());
            byFolder_[std::string(parentKey(entry.key))].push_back(entries_.size());
            entries_.push_back(std::move(entry));
        }
        if (full)
        {
            cutIn_ = key;
            return;
        }
    }
}

std::optional<common::PeFile> FolderSnapshot::peFile(const FolderEntry& file) const
{
    return common::readPeFile(file.size, [&](std::uint64_t offset, std::size_t size)
                              { return files_.read(file.path, offset, size, false).value_or(""); });
}

std::optional<std::string> FolderSnapshot::bytes(const FolderEntry& file, std::size_t limit) const
{
    return file.file ? files_.read(file.path, 0, limit, true) : std::nullopt;
}

bool FolderSnapshot::blocks(const FolderEntry& file, std::uint64_t from, std::uint64_t to,
                            const std::function<void(std::string_view block)>& take) const
{
    // Large enough to go quickly through a log of 100 MB, small enough to hold.
    constexpr std::uint64_t blockSize = 1 << 20;
    if (!file.file)
    {
        return false;
    }
    // Read on to the file's end, the page may as well fetch the rest at once.
    const bool toTheEnd = to >= file.size;
    // At least one read, which tells whether the file can be read at all.
    for (std::uint64_t offset = from;; offset += blockSize)
    {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min(blockSize, to - std::min(to, offset)));
        const std::optional<std::string> block = files_.read(file.path, offset, wanted, toTheEnd);
        if (!block)
        {
            return false;
        }
        take(*block);
        if (block->size() < wanted || offset + wanted >= to)
        {
            return true;
        }
    }
}

const FolderEntry* FolderSnapshot::find(std::string_view relative) const
{
    const auto found = byKey_.find(common::asciiLowered(relative));
    return found == byKey_.end() ? nullptr : &entries_[found->second];
}

std::vector<const FolderEntry*> FolderSnapshot::in(std::string_view folderKey) const
{
    std::vector<const FolderEntry*> inside;
    if (const auto found = byFolder_.find(std::string(folderKey)); found != byFolder_.end())
    {
        for (const std::size_t index : found->second)
        {
            inside.push_back(&entries_[index]);
        }
    }
    return inside;
}

} // namespace ini

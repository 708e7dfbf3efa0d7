/*
 * Answers questions about folders and files from a listing parsed once, in the constructor, and
 * from the chunks of bytes that provide adds. A read whose bytes are not there yet returns nothing
 * and records a need; takeNeeds hands the needs out and clears them, and once provide has brought
 * the bytes, the same read succeeds. Folders and files are looked up by path, chunks and needs by
 * the file's place in the listing.
 */
#include "tools/quendril-ini/page/pageGameFolder.h"

#include <algorithm>
#include <charconv>

#include "tools/quendril-ini/pathText.h"

namespace ini
{

namespace
{

std::string parentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

} // namespace

namespace
{

// The next field of the listing, up to its zero byte.
std::string_view takeField(std::string_view& listing)
{
    // Without a zero byte the rest of the listing is the field, and an exhausted listing gives
    // empty fields, so a record cut short still ends the constructor's loop.
    const std::size_t end = std::min(listing.find('\0'), listing.size());
    const std::string_view field = listing.substr(0, end);
    listing.remove_prefix(std::min(end + 1, listing.size()));
    return field;
}

// The whole field must be the number: "12x", an empty field or a value too large for the type
// gives none.
template <typename Number> std::optional<Number> numberField(std::string_view field)
{
    Number number{};
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    return error == std::errc() && end == field.data() + field.size() && !field.empty()
               ? std::optional(number)
               : std::nullopt;
}

} // namespace

PageGameFolder::PageGameFolder(std::string_view listing)
{
    std::map<std::string, ListedName> names;
    // The index counts skipped records too, so that it stays the file's place in the page's own
    // listing.
    for (std::size_t index = 0; !listing.empty(); ++index)
    {
        std::string path(takeField(listing));
        const bool folder = takeField(listing) == "folder";
        const std::uintmax_t size = numberField<std::uintmax_t>(takeField(listing)).value_or(0);
        const std::optional<std::int64_t> written = numberField<std::int64_t>(takeField(listing));
        if (path.empty())
        {
            continue;
        }
        root_ = root_.empty() ? path.substr(0, path.find('/')) : root_;
        ListedName name{pathOfUtf8(path), folder, !folder, folder ? 0 : size, std::nullopt};
        if (written)
        {
            name.written =
                std::chrono::system_clock::time_point(std::chrono::milliseconds(*written));
        }
        if (!folder)
        {
            files_.insert_or_assign(path, ListedFile{index, name.size});
        }
        // Overwrites a folder that an earlier, deeper path implied, while try_emplace below leaves
        // a listed one alone: the listed entry wins in either order. For "G/a/b.txt" under root
        // "G", the climb adds "G/a" and stops.
        names.insert_or_assign(path, name);
        // The folders that a path goes through are there, listed or not.
        for (std::string parent = parentOf(path); parent.size() > root_.size();
             parent = parentOf(parent))
        {
            names.try_emplace(parent, ListedName{pathOfUtf8(parent), true, false, 0, std::nullopt});
        }
    }
    // The root has an entry even when nothing is listed below it, so list gives an empty list for
    // it, not none.
    folders_[root_];
    for (const auto& [path, name] : names)
    {
        if (path != root_)
        {
            folders_[parentOf(path)].push_back(name);
        }
        if (name.folder)
        {
            // Makes the entry of a folder without children, which would otherwise look like an
            // unknown one.
            folders_[path];
        }
    }
}

void PageGameFolder::provide(std::size_t index, std::uint64_t offset, std::string bytes)
{
    chunks_[index].push_back({offset, std::move(bytes)});
}

nlohmann::ordered_json PageGameFolder::takeNeeds()
{
    nlohmann::ordered_json needs = std::move(needs_);
    // The move leaves the member without its array, so the next run starts from a new empty one.
    needs_ = nlohmann::ordered_json::array();
    return needs;
}

std::optional<std::vector<ListedName>>
PageGameFolder::list(const std::filesystem::path& folder) const
{
    const auto found = folders_.find(utf8Path(folder));
    return found == folders_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::vector<ListedName>>
PageGameFolder::listFirst(const std::filesystem::path& folder, std::size_t most) const
{
    // From the folder's names as the page keeps them, without a copy of them all.
    const auto found = folders_.find(utf8Path(folder));
    if (found == folders_.end())
    {
        return std::nullopt;
    }
    FirstNames first(most);
    for (const ListedName& name : found->second)
    {
        first.offer(name);
    }
    return first.take();
}

std::optional<std::string> PageGameFolder::read(const std::filesystem::path& file,
                                                std::uint64_t offset, std::size_t size,
                                                bool sequential) const
{
    const auto known = files_.find(utf8Path(file));
    if (known == files_.end())
    {
        return std::nullopt;
    }
    const auto [index, fileSize] = known->second;
    // Cut at the listed size: 20 bytes from offset 90 of a 100-byte file end at 100, and 10 are
    // returned.
    const std::uint64_t end = std::min<std::uint64_t>(fileSize, offset + size);
    if (offset >= end)
    {
        return std::string();
    }
    if (const auto chunks = chunks_.find(index); chunks != chunks_.end())
    {
        for (const Chunk& chunk : chunks->second)
        {
            // One chunk must cover the whole range; neighbours are not joined, so chunks 0 to 50
            // and 50 to 100 do not serve a read of 40 to 60.
            if (chunk.offset <= offset && chunk.offset + chunk.bytes.size() >= end)
            {
                return chunk.bytes.substr(offset - chunk.offset, end - offset);
            }
        }
    }
    // Not read yet: ask for it, and for the rest of the file when the caller reads on.
    const nlohmann::ordered_json need = {
        {"index", index}, {"offset", offset}, {"size", (sequential ? fileSize : end) - offset}};
    // Repeated reads in one run ask once. For 64 bytes at offset 0 of a 1000-byte file, the need
    // is 1000 bytes if sequential, else 64.
    if (std::find(needs_.begin(), needs_.end(), need) == needs_.end())
    {
        needs_.push_back(need);
    }
    return std::nullopt;
}

} // namespace ini

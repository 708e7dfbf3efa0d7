#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ini
{

// Which file a name leads to, so that a file reached under two names (through a link or a
// junction) is known as one: on Windows the volume's serial number and the file's index, on Linux
// the device and the inode.
struct FileIdentity
{
    std::uint64_t volume;
    std::uint64_t index;
    bool operator==(const FileIdentity&) const = default;
};

// One name in a folder, with what the doctor's snapshot keeps of it.
struct ListedName
{
    std::filesystem::path path;
    bool folder;
    bool file; // a regular file (a link counts as what it leads to)
    std::uintmax_t size;
    std::optional<std::chrono::system_clock::time_point> written;
    // When the file was made here: Windows sets it on a copy, which keeps the written time of its
    // source. None where the listing does not give it.
    std::optional<std::chrono::system_clock::time_point> created = std::nullopt;
    // None where the listing cannot tell (the browser's files).
    std::optional<FileIdentity> identity = std::nullopt;
};

// What the doctor needs of a game folder, wherever it is: the names, sizes and times in its
// folders, and bytes of its files. The command line fills it from the file system; the page
// from the files the browser hands it.
class GameFolderFiles
{
  public:
    virtual ~GameFolderFiles() = default;

    // The names directly in a folder; none when it cannot be listed.
    virtual std::optional<std::vector<ListedName>>
    list(const std::filesystem::path& folder) const = 0;

    // The first names directly in a folder by their key, at most this many: what a folder of
    // any size costs to hold. By default taken from the whole listing.
    virtual std::optional<std::vector<ListedName>> listFirst(const std::filesystem::path& folder,
                                                             std::size_t most) const;

    // Up to size bytes of a file from offset, fewer at its end; none when it cannot be read.
    // Sequential: the caller reads on to the end, so the rest may as well come with it.
    virtual std::optional<std::string> read(const std::filesystem::path& file, std::uint64_t offset,
                                            std::size_t size, bool sequential) const = 0;
};

// The name's key, by which the snapshot orders and finds it: lower case, as Windows compares
// names, in UTF-8.
std::string nameKey(const std::filesystem::path& name);

// The first names by key of those a listing hands over, however many it hands: it holds only
// those it keeps.
class FirstNames
{
  public:
    explicit FirstNames(std::size_t most) : most_(most) {}
    void offer(ListedName name);
    // The names kept, in the order of their keys.
    std::vector<ListedName> take();

  private:
    std::size_t most_;
    std::vector<std::pair<std::string, ListedName>> kept_; // a heap, the last key on top
};

} // namespace ini

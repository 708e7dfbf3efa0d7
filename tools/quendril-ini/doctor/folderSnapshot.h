#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/peFile.h"
#include "tools/quendril-ini/doctor/gameFolderFiles.h"

namespace ini
{

// One file or folder of a game folder, as listed once for every rule of the doctor: what the
// listing gave (its path, to read it; whether a folder or a file; size; time), and
struct FolderEntry : ListedName
{
    std::string key;   // relative to the game folder, lower case, '/' between names
    std::string shown; // relative to the game folder, as the system writes it, UTF-8
    std::string name;  // its own name, as the folder spells it, UTF-8
    int depth;         // 0: in the game folder itself
};

// The game folder's names, sizes and times, taken once, with the folders below it to a few levels.
// The folders where files pile up (mods, update, x64, BattlEye) are listed after all others,
// level by level and in the order of their names, so that the same folder gives the same snapshot
// on any system, even when a huge folder makes it stop early.
class FolderSnapshot
{
  public:
    FolderSnapshot(const GameFolderFiles& files, const std::filesystem::path& root, int depth,
                   std::size_t mostEntries);

    // An entry by its path below the game folder ("scripts/Quendril.asi"), in any letter case.
    const FolderEntry* find(std::string_view relative) const;
    // The entries directly in a folder ("" is the game folder), in the order of their names.
    std::vector<const FolderEntry*> in(std::string_view folderKey) const;
    // Every entry, in the order listed.
    const std::vector<FolderEntry>& entries() const { return entries_; }
    // What a file's headers say of it, read through the folder's files; none for no program.
    std::optional<common::PeFile> peFile(const FolderEntry& file) const;
    // Up to limit bytes of a file; none when it cannot be read.
    std::optional<std::string> bytes(const FolderEntry& file, std::size_t limit) const;
    // The bytes from one offset up to another, or to the file's end, block by block; false when
    // the file cannot be read.
    bool blocks(const FolderEntry& file, std::uint64_t from, std::uint64_t to,
                const std::function<void(std::string_view block)>& take) const;

    // The game folder itself.
    const std::filesystem::path& root() const { return root_; }
    // Whether the game folder itself could be listed.
    bool readable() const { return readable_; }
    // Whether the listing stopped at its limit of entries.
    bool cut() const { return cutIn_.has_value(); }
    // Where it stopped: the folder it was listing, or was to list next, as a key; none when it
    // did not stop.
    const std::optional<std::string>& cutIn() const { return cutIn_; }
    // The folders below the game folder that could not be listed, as shown.
    const std::vector<std::string>& unlisted() const { return unlisted_; }

  private:
    const GameFolderFiles& files_;
    std::filesystem::path root_;
    std::vector<FolderEntry> entries_;
    // The entries by key, and those directly in each folder, by the folder's key: a game folder
    // may hold tens of thousands of names, and every rule asks.
    std::unordered_map<std::string, std::size_t> byKey_;
    std::unordered_map<std::string, std::vector<std::size_t>> byFolder_;
    bool readable_ = false;
    std::optional<std::string> cutIn_;
    std::vector<std::string> unlisted_;
};

// Whether the doctor may read a file of this name, or use its size or time: programs, DLLs,
// plug-ins, settings, logs and text files. Of any other file it needs only that it is there, so
// the page need not ask the browser for those, which costs time a file.
bool doctorLooksInside(std::string_view name);

// The folder part of a key ("scripts" for "scripts/quendril.asi"; "" in the game folder).
std::string_view parentKey(std::string_view key);
// The key of a name in a folder ("scripts/quendril.ini" for "scripts" and "Quendril.ini").
std::string keyIn(std::string_view folderKey, std::string_view name);

} // namespace ini

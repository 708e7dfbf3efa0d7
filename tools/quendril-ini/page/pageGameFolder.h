#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/quendril-ini/doctor/gameFolderFiles.h"

// A game folder as the page has it: the names, sizes and times of the files that the browser
// lists, and of their bytes only what the doctor has asked for. The doctor runs again until it
// needs nothing more; each run lists what it lacked. A file is named to the page by its place in
// the listing, never by its path: the page's string of a name need not be the UTF-8 path made of
// it here (a lone surrogate becomes U+FFFD).
namespace ini
{

class PageGameFolder : public GameFolderFiles
{
  public:
    // Every file and folder below the game folder, as four fields, each ended by a zero byte
    // (no name holds one): the path, "folder" or "file", the size and the time written, in
    // milliseconds since 1970 as the browser gives it, each in decimal or empty where unknown.
    // The path begins with the game folder's own name, "/" between names. Not JSON: the page's
    // module would carry a JSON reader for this alone.
    explicit PageGameFolder(std::string_view listing);

    // The game folder's name, as the first name of every path.
    const std::string& root() const { return root_; }

    // Bytes from offset of the file at that place of the listing, as the page read them.
    void provide(std::size_t index, std::uint64_t offset, std::string bytes);

    // What the last run lacked, as [{index, offset, size}], index the file's place in the
    // listing; empty when it lacked nothing.
    nlohmann::ordered_json takeNeeds();

    std::optional<std::vector<ListedName>> list(const std::filesystem::path& folder) const override;
    std::optional<std::vector<ListedName>> listFirst(const std::filesystem::path& folder,
                                                     std::size_t most) const override;
    std::optional<std::string> read(const std::filesystem::path& file, std::uint64_t offset,
                                    std::size_t size, bool sequential) const override;

  private:
    struct Chunk
    {
        std::uint64_t offset;
        std::string bytes;
    };

    struct ListedFile
    {
        std::size_t index; // its place in the listing
        std::uintmax_t size;
    };

    std::string root_;
    std::map<std::string, std::vector<ListedName>> folders_; // by the folder's path
    std::map<std::string, ListedFile> files_;                // by the file's path
    std::map<std::size_t, std::vector<Chunk>> chunks_;       // by the file's place
    mutable nlohmann::ordered_json needs_ = nlohmann::ordered_json::array();
};

} // namespace ini

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Valve's KeyValues text, in which Steam keeps its libraries (libraryfolders.vdf) and what it
// knows of each installed game (appmanifest_APPID.acf): quoted keys, each with a quoted value or
// a block of further keys in braces.
namespace ini
{

struct KeyValues
{
    struct Entry;
    std::vector<Entry> entries; // in the file's order

    // The first value or block of a key, in any letter case, as Steam looks keys up; none when
    // the key is not there or holds the other kind.
    const std::string* text(std::string_view key) const;
    const KeyValues* block(std::string_view key) const;
};

struct KeyValues::Entry
{
    std::string key;
    std::variant<std::string, KeyValues> value;
};

// The file's keys; or why it is no such text, with the line where that was seen.
std::variant<KeyValues, std::string> readKeyValues(std::string_view text);

} // namespace ini

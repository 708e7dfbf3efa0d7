#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common
{

// What a Windows program or DLL says of itself in its version resource, read from its bytes
// without any Windows function, so that it works on Linux too.
struct FileVersion
{
    std::array<std::uint16_t, 4> number{}; // 1.0.2699.16, from the fixed part
    std::string fileVersion;               // the number as text: "1.0.2699.16"
    std::string description;               // FileDescription, as UTF-8; empty when not given
    std::string originalFilename;          // OriginalFilename: its name before any renaming
};

// From the bytes of its resources: none when they hold no version resource.
std::optional<FileVersion> findFileVersion(std::string_view resources);

// What the headers of a Windows program or DLL say, as far as the doctor needs it.
struct PeFile
{
    bool dll = false;      // a DLL, not a program
    bool x64 = false;      // for 64-bit x86, as the game is
    bool complete = false; // the file is as long as its headers say: not cut short
    std::optional<FileVersion> version;
    std::vector<std::string> exports; // the names it exports
    // The functions it imports by name, of each DLL it names (as the file spells it).
    std::vector<std::pair<std::string, std::vector<std::string>>> imports;
};

// Up to size bytes of a file from offset, fewer at its end.
using ReadRange = std::function<std::string(std::uint64_t offset, std::size_t size)>;

// From a file of this size: only the headers, the export names and the resources are read,
// however large the program. None when it is no Windows program at all (empty, a web page, text)
// or cannot be read.
std::optional<PeFile> readPeFile(std::uint64_t fileSize, const ReadRange& read);

} // namespace common

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common
{

// What a Windows program or DLL says of itself in its version resource, read from its bytes
// without any Windows function, so that it works on Linux too.
struct FileVersion
{
    std::string fileVersion; // "1.0.2699.16", from the fixed part
    bool namesQuendril;      // its OriginalFilename is Quendril.asi, renamed or not
};

// From the bytes of its resources: none when they hold no version resource.
std::optional<FileVersion> findFileVersion(std::string_view resources);

// From the file: only its resource section is read, however large the program. None when it is
// no Windows program, cannot be read or has no version resource.
std::optional<FileVersion> readFileVersion(const std::filesystem::path& file);

} // namespace common

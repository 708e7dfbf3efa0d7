#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace common
{

// A file's bytes, read to its end; none when it cannot be opened or read. An empty file is empty
// text, not a failure.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

} // namespace common

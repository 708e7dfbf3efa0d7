#pragma once

#include <filesystem>
#include <string>

namespace ini
{

// A path as the UTF-8 text that the tool prints, on Windows as on Linux.
std::string utf8Path(const std::filesystem::path& path);

} // namespace ini

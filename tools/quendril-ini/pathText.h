#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ini
{

// A path as the UTF-8 text that the tool prints, on Windows as on Linux.
std::string utf8Path(const std::filesystem::path& path);

// A path as a player is shown it: its UTF-8, with control characters and bytes that are not
// UTF-8 written \xNN, and on Windows without the long-path form (\\?\D:\Games as D:\Games).
std::string shownPath(const std::filesystem::path& path);

// A path below a folder as a player is shown it, relative to that folder ("scripts\Quendril.asi"),
// whether either is in the long-path form or not.
std::string shownBelow(const std::filesystem::path& path, const std::filesystem::path& folder);

// A path from its UTF-8 text.
std::filesystem::path pathOfUtf8(std::string_view text);

} // namespace ini

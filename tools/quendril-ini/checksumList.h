#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ini
{

// The SHA-256 that a SHA256SUMS.txt lists for a file name, in any letter case, if it lists one:
// lines "HASH  NAME" as sha256sum writes them, or "HASH *NAME" for a file read in binary mode.
// The digest is all 64 of its hex digits, in lower case as Sha256::hexDigest gives it, whatever
// case the file has it in.
std::optional<std::string> listedChecksum(std::string_view sums, std::string_view name);

// Whether a file is the one a list gives the checksum listed for: none when the list gives none
// or digest, asked only then, gives none (the file cannot be read). The doctor judges each copy by
// the list beside it, install that list beside the plug-in it writes, and the release its own.
std::optional<bool> listedAs(const std::optional<std::string>& listed,
                             const std::function<std::optional<std::string>()>& digest);

} // namespace ini

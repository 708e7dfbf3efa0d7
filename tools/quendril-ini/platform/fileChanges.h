#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/quendril-ini/doctor/gameFolderFiles.h"

// Changing a player's files so that nothing is left half done, and saying so only when it is so:
// a file is written into a temporary of the run's own and renamed into place, then read back; a
// removed file is looked for afterwards, since a system may say it is gone while it is not.
namespace ini
{

// Writes a file in place of what is there: the reason when it is not there, with these bytes,
// afterwards. A failure leaves the file as it was.
std::optional<std::string> writeChecked(const std::filesystem::path& file, std::string_view bytes);

// Removes a file's name: the reason when that file is still there afterwards. One already gone is
// no failure, nor another file that the name leads to now (Wine shows two names alike as one).
std::optional<std::string> removeChecked(const std::filesystem::path& file,
                                         const std::optional<FileIdentity>& identity);

} // namespace ini

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/doctor/gameFolderFiles.h"
#include "tools/quendril-ini/platform/settingsFiles.h"

// The unzipped release that install copies from: its files beside the helper, each read up to the
// doctor's limit.
namespace ini
{

// A version as its resource holds it: 2.0.5.0.
using VersionNumber = std::array<std::uint16_t, 4>;

// As the release names it: 2.0.5, from the version resource's 2.0.5.0.
std::string versionText(const VersionNumber& number);

// The helper's own version, which is the release's.
VersionNumber releaseVersion();

// A file of the release, or why it cannot be had (not there, unreadable, larger than the limit).
struct ReleaseFile
{
    std::optional<std::string> bytes;
    std::string problem;
};

// Up to the doctor's limit of bytes: a larger file is named, never read whole.
ReleaseFile readReleaseFile(const std::filesystem::path& file);

// The release's files beside the helper: Quendril.asi as SHA256SUMS.txt lists it, and its
// Quendril.ini, which is settings like any player's, read as they are.
struct Release
{
    std::string sums;
    std::string plugin;
    VersionNumber version;
    SettingsFileBytes settings;
    std::optional<FileIdentity> settingsIdentity; // its Quendril.ini, as the file system knows it
};

// The release in a folder, or the refusal that says what is wrong with it.
std::variant<Release, Answer> readRelease(const std::filesystem::path& folder);

} // namespace ini

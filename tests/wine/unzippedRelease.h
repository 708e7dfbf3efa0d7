#pragma once

#include <filesystem>

// The release as a player unzips it, into this folder: the built Quendril.asi and
// quendril-ini.exe, the release's Quendril.ini and README.txt, and SHA256SUMS.txt listing them as
// sha256sum does. The folder, made where it is missing.
std::filesystem::path unzippedRelease(const std::filesystem::path& folder);

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/find/installsFound.h"
#include "tools/quendril-ini/install/questions.h"

// Installing Quendril from the unzipped release into a game folder, and taking it out again: each
// plans from the folder's survey, asks, carries out, checks each file and tells what became of it.
namespace ini
{

// The installs that this computer's records name.
InstallsFound installsHere();

// Updates the copy of Quendril that the loader loads now, where it is, or writes the release's
// Quendril.asi where the edition's loader reads when none is loaded; keeps the Quendril.ini it
// reads, or writes the release's where there is none; then runs the doctor there. Status 0:
// installed and nothing stands in the way; 1: installed, with problems or warnings; 2: Quendril.asi
// not written.
Answer install(const std::optional<std::string>& folder, const Asking& asking);

// Removes every copy of Quendril that a loader would load, and the Quendril.ini it reads where it
// is the release's default. Status 0: removed; 1: nothing to remove; 2: not everything removed.
Answer uninstall(const std::optional<std::string>& folder, const Asking& asking);

// Whether a folder is an unzipped release: Quendril.asi beside SHA256SUMS.txt.
bool isReleaseFolder(const std::filesystem::path& folder);

} // namespace ini

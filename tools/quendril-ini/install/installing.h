#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/find/installsFound.h"
#include "tools/quendril-ini/install/questions.h"

// Installing Quendril from the unzipped release into a game folder, and taking it out again: each
// looks at the folder once (its survey and the facts on disk), plans, and has the driver ask,
// carry out and check each file; then tells what became of each.
namespace ini
{

// The installs that this computer's records name.
InstallsFound installsHere();

// Updates the copy of Quendril that the loader loads now, where it is and under its name, or
// writes the release's Quendril.asi where the edition's loader reads when none is loaded; keeps
// the player's Quendril.ini it reads, or brings there the one the player used, or writes the
// release's; then runs the doctor there. Status 0:
// installed and nothing stands in the way; 1: installed, with problems or warnings; 2: Quendril.asi
// not written.
Answer install(const std::optional<std::string>& folder, const Asking& asking);

// Removes every copy of Quendril that a loader would load, and the Quendril.ini it reads where it
// is the release's default. Status 0: removed; 1: nothing to remove; 2: not everything removed.
Answer uninstall(const std::optional<std::string>& folder, const Asking& asking);

// Whether a folder is an unzipped release: Quendril.asi beside SHA256SUMS.txt.
bool isReleaseFolder(const std::filesystem::path& folder);

} // namespace ini

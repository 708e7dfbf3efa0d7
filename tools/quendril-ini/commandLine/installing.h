#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/find/installsFound.h"

// Installing Quendril from the unzipped release into a game folder, and taking it out again.
namespace ini
{

// How the player answers the questions asked before anything is written: every one with yes
// (--yes), or on the console. The questions go where the answer does not: to the standard error
// when the answer is JSON.
struct Asking
{
    bool yes;
    bool json;
};

// The installs that this computer's records name.
InstallsFound installsHere();

// Copies the release's Quendril.asi (and its Quendril.ini, where the folder has none) from the
// program's own folder into the game folder, then runs the doctor there. Status 0: installed and
// nothing stands in the way; 1: installed, with problems or warnings; 2: nothing written.
Answer install(const std::optional<std::string>& folder, const Asking& asking);

// Removes every copy of Quendril that a loader would load, and its Quendril.ini where the player
// has not changed it. Status 0: removed; 1: nothing to remove; 2: nothing removed.
Answer uninstall(const std::optional<std::string>& folder, const Asking& asking);

// Whether a folder is an unzipped release: Quendril.asi beside SHA256SUMS.txt.
bool isReleaseFolder(const std::filesystem::path& folder);

} // namespace ini

#pragma once

#include "tools/quendril-ini/doctor/survey.h"
#include "tools/quendril-ini/install/diskFacts.h"
#include "tools/quendril-ini/install/plan.h"
#include "tools/quendril-ini/install/release.h"

namespace ini
{

// What install does to a surveyed game folder, from the facts alone. The copy the loader loads
// takes the release under its own name, or under Quendril.asi where a loaded copy of that name is
// beside it; every other copy the loader would load is asked about, by its version and the
// settings beside it; the settings the player used go where the plug-in will read them. A copy
// newer than the release is replaced or removed only on the player's own yes.
Plan planInstall(const Survey& survey, const Release& release, const DiskFacts& facts);

} // namespace ini

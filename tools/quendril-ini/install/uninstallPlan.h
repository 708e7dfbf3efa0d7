#pragma once

#include "tools/quendril-ini/doctor/survey.h"
#include "tools/quendril-ini/install/diskFacts.h"
#include "tools/quendril-ini/install/plan.h"

namespace ini
{

// What uninstall does to a surveyed game folder, from the facts alone: removes every copy a
// loader would load, and the Quendril.ini each reads where it is a release's default; refuses
// when the listing did not see the whole folder, since a copy may lie where it did not look.
Plan planUninstall(const Survey& survey, const DiskFacts& facts);

// Whether a plan removes anything.
bool removesAny(const Plan& plan);

} // namespace ini

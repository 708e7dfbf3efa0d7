#pragma once

#include <optional>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/install/diskFacts.h"
#include "tools/quendril-ini/install/plan.h"
#include "tools/quendril-ini/install/questions.h"
#include "tools/quendril-ini/language/messages.h"

// Carrying out a plan of install or uninstall: its refusals, then its questions, then each step
// through the one file writer, checked.
namespace ini
{

// Refuses as the plan does, before anything is asked; with --yes, refuses what only the player's
// own yes may do; asks, and refuses on a no to the whole (declined says so); refuses when the game
// folder is gone or another is in its place; else carries out each step, and none is returned.
// A first step that writes and fails stops the rest.
std::optional<Answer> carryOutPlan(Plan& plan, const Asking& asking, const FolderSnapshot& snapshot,
                                   const DiskFacts& facts, const Message& declined);

} // namespace ini

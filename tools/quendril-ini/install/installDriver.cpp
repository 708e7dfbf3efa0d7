/*
 * Takes a finished plan through its stages: refusals, questions, a last look at the game folder,
 * then the steps. An answer returned means that the run stopped without carrying out the plan.
 * None means that the steps were gone through, and since later steps may still have failed, the
 * caller has to look at the failed field of each step in the plan, which is changed in place.
 */
#include "tools/quendril-ini/install/installDriver.h"

#include <algorithm>

#include "tools/quendril-ini/install/installTarget.h"
#include "tools/quendril-ini/platform/platform.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

} // namespace

std::optional<Answer> carryOutPlan(Plan& plan, const Asking& asking, const FolderSnapshot& snapshot,
                                   const DiskFacts& facts, const Message& declined)
{
    if (!plan.refusals.empty())
    {
        return refusal(joined(plan.refusals));
    }
    // The whole list is searched before the first question is put, so a refusal that belongs to a
    // later question still comes before any answer is taken.
    if (asking.yes)
    {
        for (const PlanQuestion& question : plan.questions)
        {
            if (question.ownYesOnly)
            {
                return refusal(*question.ownYesOnly);
            }
        }
    }
    for (const PlanQuestion& question : plan.questions)
    {
        const auto yes = confirm(asking, question.text, question.byDefault);
        if (!yes)
        {
            return noAnswer();
        }
        if (*yes)
        {
            continue;
        }
        // A question without steps is about the whole run, so a no ends it. One with steps, say 3
        // and 4, turns just those into steps to keep, which carryOut passes over.
        if (question.steps.empty())
        {
            return refusal(withNothingChanged(tr(declined)));
        }
        for (const std::size_t step : question.steps)
        {
            FileStep& kept = plan.steps[step];
            kept.action = FileStep::Action::keep;
            kept.says = question.keptSays;
        }
    }
    // The folder may have gone or been moved while a question waited: nothing is made again in
    // its place.
    const fs::path& root = snapshot.root();
    // A folder whose identity was never had is refused too; otherwise two absent identities would
    // compare as equal.
    if (!facts.folder || identityOf(root) != facts.folder)
    {
        return refusal(withNothingChanged(
            tr(msg("install: refusal",
                   "{folder} is no longer the game folder that was looked at: it was moved or "
                   "deleted meanwhile. Run the command again."),
               {{"folder", shownPath(root)}})));
    }
    if (plan.steps.empty())
    {
        return std::nullopt;
    }
    // Nothing else is done when the first file written cannot be. The folder the loader reads
    // (scripts) may not be there yet.
    FileStep& first = plan.steps.front();
    if (first.action == FileStep::Action::write)
    {
        std::error_code error;
        // True only when this call made the folder, so the cleanup below never takes away one that
        // was there before. Only the last level is made; a missing parent shows up as a failed
        // write.
        const bool madeFolder = fs::create_directory(first.path.parent_path(), error);
        carryOut(first);
        if (first.failed)
        {
            if (madeFolder)
            {
                fs::remove(first.path.parent_path(), error);
            }
            return refusal(withNothingChanged(
                tr(msg("install: refusal", "{file} could not be written: {why}."),
                   {{"file", first.shown}, {"why", *first.failed}})));
        }
    }
    else
    {
        carryOut(first);
    }
    // Starting at the second step is valid because an empty list has returned above. A failure
    // here does not stop the steps after it.
    std::for_each(plan.steps.begin() + 1, plan.steps.end(), carryOut);
    return std::nullopt;
}

} // namespace ini

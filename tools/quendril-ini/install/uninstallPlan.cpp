/*
 * Turns a survey of the game folder into a plan of steps, a question and refusals. planUninstall
 * stops at once if the survey was incomplete; otherwise it plans the loaded copies and their
 * settings files, then lets leftoverSteps add to the same steps. The question and the last
 * refusals are made from the finished steps, so they have to come after everything that adds one.
 */
#include "tools/quendril-ini/install/uninstallPlan.h"

#include <algorithm>

#include "tools/quendril-ini/language/joined.h"

namespace ini
{

namespace
{

// What the listing did not see, told; empty when it saw the whole folder.
std::string unseen(const Survey& survey)
{
    const std::string folders = joinList(survey.unlisted);
    // A listing cut short is told before any folders that could not be listed; the empty text is
    // what lets planUninstall go on.
    return survey.cutIn
               ? tr(msg("uninstall: what it could not see",
                        "it holds more names than uninstall lists, and the listing stopped "
                        "there"))
           : !folders.empty()
               ? tr(msg("uninstall: what it could not see", "{folders} could not be listed"),
                    {{"folders", folders}})
               : "";
}

// "Quendril.asi, scripts\Quendril 0.9.asi and Quendril.ini"
std::string removalQuestion(const std::vector<FileStep>& steps, const std::string& game)
{
    std::vector<std::string> names;
    for (const FileStep& step : steps)
    {
        // Kept files are steps too, but the player is asked only about what would go.
        if (step.action == FileStep::Action::remove)
        {
            names.push_back(step.shown);
        }
    }
    return tr(msg("uninstall: question", "Remove {files} from {game}?"),
              {{"files", joinList(names)}, {"game", game}});
}

} // namespace

bool removesAny(const Plan& plan)
{
    return std::any_of(plan.steps.begin(), plan.steps.end(),
                       [](const FileStep& step)
                       { return step.action == FileStep::Action::remove; });
}

Plan planUninstall(const Survey& survey, const DiskFacts& facts)
{
    Plan plan;
    if (const std::string what = unseen(survey); !what.empty())
    {
        plan.refusals.push_back(withNothingChanged(
            tr(msg("uninstall: refusal",
                   "uninstall could not see the whole of {game}: {what}. A copy of Quendril may "
                   "lie where it did not look, so it removes none: remove the copies yourself, "
                   "or make the folder readable, then run uninstall again."),
               {{"game", facts.game}, {"what", what}})));
        return plan;
    }
    // Keys of the settings files that already have a step: two copies that read the same file give
    // two removals but one step for it.
    std::vector<std::string> settingsSeen;
    for (const PluginSeen& copy : survey.copies)
    {
        if (!copy.loaded)
        {
            continue;
        }
        const std::vector<const FolderEntry*> names = ownNames(copy, facts);
        if (names.empty())
        {
            // The refusal does not end the loop, so the other copies are still planned; this
            // copy's settings file gets no step on its account.
            plan.refusals.push_back(linkedCopyRefusal(copy, "uninstall"));
            continue;
        }
        // Under each name of its own the loader would still load it.
        for (const FolderEntry* name : names)
        {
            plan.steps.push_back({FileStep::Action::remove, name->path, name->shown,
                                  tr(msg("uninstall: a step told", "removed")), "", std::nullopt,
                                  facts.identity(name->path)});
        }
        const FolderEntry* settings = copy.settings;
        if (settings == nullptr ||
            std::count(settingsSeen.begin(), settingsSeen.end(), settings->key))
        {
            continue;
        }
        settingsSeen.push_back(settings->key);
        const SettingsFileSeen* seen = settingsFileIn(survey, copy.settingsFolder);
        // A file that is not in the survey or whose bytes could not be read counts as the player's
        // own, so doubt keeps it.
        const bool ours = seen && seen->bytes && facts.isReleasesDefault(*seen->bytes);
        plan.steps.push_back(
            {ours ? FileStep::Action::remove : FileStep::Action::keep, settings->path,
             settings->shown,
             ours ? tr(msg("uninstall: a step told", "removed, as the release wrote it"))
                  : tr(msg("uninstall: a step told",
                           "kept, as it holds settings of your own: delete it "
                           "yourself if you no longer want them")),
             "", std::nullopt, facts.identity(settings->path)});
    }
    // Has to run before removesAny, so that its steps count there and are named in the question.
    leftoverSteps(survey, facts, plan.steps);
    if (!removesAny(plan))
    {
        // A copy the game holds cannot be read, so it is not known for the plug-in: in use.
        for (const PluginSeen& copy : survey.copies)
        {
            // Looks at every copy, loaded or not, and the first held one is enough to refuse.
            if (facts.isHeld(copy.file->path))
            {
                plan.refusals.push_back(heldRefusal(copy.file->shown, survey, "uninstall"));
                return plan;
            }
        }
        return plan;
    }
    plan.questions.push_back({removalQuestion(plan.steps, facts.game)});
    const auto refusals = refusalsOf(plan.steps, survey, facts, "uninstall");
    // Added to the end, as refusals for linked copies may already stand in the plan.
    plan.refusals.insert(plan.refusals.end(), refusals.begin(), refusals.end());
    return plan;
}

} // namespace ini

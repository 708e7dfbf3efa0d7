/*
 * Runs install and uninstall from start to end. Both settle the target folder, survey it, gather
 * the facts on disk, make a plan from these and hand it to carryOutPlan, then tell the outcome
 * from the plan's steps. A refusal along the way ends the command and is returned unchanged. The
 * order matters: planning and carrying out rest on the same survey and facts, and success is told
 * only after carryOutPlan has returned without a refusal.
 */
#include "tools/quendril-ini/install/installing.h"

#include "tools/quendril-ini/gameFileNames.h"
#include "tools/quendril-ini/install/diskFacts.h"
#include "tools/quendril-ini/install/installDriver.h"
#include "tools/quendril-ini/install/installPlan.h"
#include "tools/quendril-ini/install/installTarget.h"
#include "tools/quendril-ini/install/release.h"
#include "tools/quendril-ini/install/uninstallPlan.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/platform/doctorOnDisk.h"
#include "tools/quendril-ini/platform/platform.h"

namespace fs = std::filesystem;

namespace ini
{

InstallsFound installsHere()
{
    return findInstalls(gameRecordsHere(), diskFiles());
}

bool isReleaseFolder(const fs::path& folder)
{
    // With an error_code, is_regular_file gives false instead of throwing, so a file that cannot
    // be examined counts as absent. A game folder is ruled out even when it holds both files.
    std::error_code error;
    return fs::is_regular_file(folder / pluginName, error) &&
           fs::is_regular_file(folder / sumsName, error) && !isGameFolder(folder);
}

Answer install(const std::optional<std::string>& named, const Asking& asking)
{
    // Read before the target is chosen, so that a release that cannot be used is refused before
    // the player is asked anything.
    auto release = readRelease(programFolder());
    if (Answer* refused = std::get_if<Answer>(&release))
    {
        return *refused;
    }
    auto chosen = chooseTarget(named, asking, "install");
    if (Answer* refused = std::get_if<Answer>(&chosen))
    {
        return *refused;
    }
    const Target& target = std::get<Target>(chosen);
    const SurveyOnDisk here(target.folder);
    const DiskFacts facts = factsOnDisk(here.survey, target.title, programFolder());
    Plan plan = planInstall(here.survey, std::get<Release>(release), facts);
    if (auto refused = carryOutPlan(plan, asking, here.snapshot, facts,
                                    msg("install: refusal", "not installed, as you answered.")))
    {
        return *refused;
    }
    nlohmann::ordered_json json = {{"installed", true}, {"folder", shownPath(target.folder)}};
    const std::string text =
        tr(msg("install: heading of the steps told", "Installed Quendril {version} into {game}:"),
           {{"version", versionText(releaseVersion())}, {"game", target.title}}) +
        "\n" + told(plan.steps, json);
    if (plan.settings)
    {
        json["settings"] = plan.settings->json;
    }
    // Has to come after carryOutPlan, so that the doctor judges the folder with the new files in
    // it and not as it was surveyed.
    const Answer doctor = doctorAnswer(target.folder, utf8Path(target.folder));
    json["doctor"] = doctor.json;
    // A failed step, troubled settings or a doctor status other than 0 all give 1, so a doctor
    // status of 2 still makes install end with 1.
    const bool troubled = anyFailed(plan.steps) || (plan.settings && plan.settings->troubled);
    return {troubled || doctor.status != 0 ? 1 : 0, text + "\n" + doctor.text, std::move(json)};
}

Answer uninstall(const std::optional<std::string>& named, const Asking& asking)
{
    auto chosen = chooseTarget(named, asking, "uninstall");
    if (Answer* refused = std::get_if<Answer>(&chosen))
    {
        return *refused;
    }
    const Target& target = std::get<Target>(chosen);
    const SurveyOnDisk here(target.folder);
    const DiskFacts facts = factsOnDisk(here.survey, target.title, programFolder());
    Plan plan = planUninstall(here.survey, facts);
    nlohmann::ordered_json json = {{"folder", shownPath(target.folder)}};
    // A plan with refusals is not reported as nothing to remove, even when it removes nothing: it
    // goes on to carryOutPlan instead.
    if (plan.refusals.empty() && !removesAny(plan))
    {
        const std::string list = told(plan.steps, json);
        return {1,
                tr(msg("uninstall: nothing to remove",
                       "Quendril is not installed in {game}: the loader would load no copy of "
                       "it. Nothing was removed."),
                   {{"game", target.title}}) +
                    "\n" + list,
                std::move(json)};
    }
    if (auto refused = carryOutPlan(plan, asking, here.snapshot, facts,
                                    msg("uninstall: refusal", "not removed, as you answered.")))
    {
        return *refused;
    }
    // told has to run before the branch below, which reads the problems key from the json handed
    // to it here.
    const std::string text = told(plan.steps, json);
    if (anyFailed(plan.steps))
    {
        std::vector<std::string> error = {
            tr(msg("uninstall: error", "not everything was removed from {game}:"),
               {{"game", target.title}})};
        for (const nlohmann::ordered_json& problem : json["problems"])
        {
            error.push_back(problem.get<std::string>());
        }
        // The error key joins the heading and each problem into one text, while the problems stay
        // listed under their own key as well.
        json["error"] = inRow(error);
        return {2,
                tr(msg("uninstall: heading of the steps told",
                       "Not everything was removed from {game}:"),
                   {{"game", target.title}}) +
                    "\n" + text,
                std::move(json)};
    }
    return {0,
            tr(msg("uninstall: heading of the steps told", "Uninstalled Quendril from {game}:"),
               {{"game", target.title}}) +
                "\n" + text,
            std::move(json)};
}

} // namespace ini

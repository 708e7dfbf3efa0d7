/*
 * Turns a list of file steps into refusals, changes on disk and a report. refusalsOf judges the
 * whole list from facts gathered earlier and changes nothing; carryOut then does one step and
 * leaves the reason in its failed field when that does not succeed. told and anyFailed read that
 * field, so they belong after the carrying out. Steps to keep or skip change nothing on disk and
 * only appear in the report.
 */
#include "tools/quendril-ini/install/fileSteps.h"

#include <algorithm>

#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/pathText.h"
#include "tools/quendril-ini/platform/fileChanges.h"
#include "tools/quendril-ini/platform/platform.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

// Where the running game holds files: what the player is told holds one.
std::string holder(const Survey& survey)
{
    // The enhanced edition is looked for first, wherever it stands in the list, because its
    // message says more: it holds the folder's files, not just its plug-ins. Otherwise the first
    // edition is named, and with no edition the game goes unnamed.
    const auto enhanced =
        std::find_if(survey.editions.begin(), survey.editions.end(),
                     [](const EditionSeen& seen) { return seen.edition->id == "enhanced"; });
    if (enhanced != survey.editions.end())
    {
        return tr(msg("install: what holds a file",
                      "the game most likely, {game}: the game keeps its folder's files open while "
                      "it runs"),
                  {{"game", std::string(enhanced->edition->executable)}});
    }
    if (!survey.editions.empty())
    {
        return tr(msg("install: what holds a file",
                      "the game most likely, {game}, which holds its plug-ins while it runs"),
                  {{"game", std::string(survey.editions.front().edition->executable)}});
    }
    return tr(msg("install: what holds a file", "the game most likely"));
}

} // namespace

std::string linkRefusal(const std::string& what, std::string_view command)
{
    return withNothingChanged(
        tr(msg("install: refusal, a link on the way",
               "{what}: {command} never writes, renames or removes through one, which would "
               "change a file elsewhere. Put the file itself in its place, then run {command} "
               "again."),
           {{"what", what}, {"command", std::string(command)}}));
}

std::string heldRefusal(const std::string& file, const Survey& survey, std::string_view command)
{
    return withNothingChanged(
        tr(msg("install: refusal, a file in use",
               "{file} is in use by another program, {holder}. Close the game, then "
               "run {command} again."),
           {{"file", file}, {"holder", holder(survey)}, {"command", std::string(command)}}));
}

std::string withNothingChanged(const std::string& refusal)
{
    return inRow({refusal, tr(nothingChanged)});
}

std::vector<std::string> refusalsOf(const std::vector<FileStep>& steps, const Survey& survey,
                                    const DiskFacts& facts, std::string_view command)
{
    std::vector<std::string> refusals;
    const auto changes = [](const FileStep& step)
    { return step.action == FileStep::Action::write || step.action == FileStep::Action::remove; };
    // Links are gone through before held files, so their refusals stand in a row. Each names the
    // link and not the step's file: two steps below a junction named scripts give the same text
    // twice, and unique, which only folds equal neighbours, leaves one.
    for (const FileStep& step : steps)
    {
        if (const auto link = changes(step) ? facts.linkOnTheWay(step.path) : std::nullopt)
        {
            refusals.push_back(linkRefusal(
                tr(msg("install: refusal, a link on the way", "{file} is a link or junction"),
                   {{"file", shownBelow(*link, survey.snapshot->root())}}),
                command));
        }
    }
    for (const FileStep& step : steps)
    {
        if (changes(step) && facts.isHeld(step.path))
        {
            refusals.push_back(heldRefusal(step.shown, survey, command));
        }
    }
    // One link on the way to several files is told once.
    refusals.erase(std::unique(refusals.begin(), refusals.end()), refusals.end());
    return refusals;
}

void carryOut(FileStep& step)
{
    if (step.action == FileStep::Action::write)
    {
        step.failed = writeChecked(step.path, step.bytes);
    }
    else if (step.action == FileStep::Action::remove)
    {
        // The identity noted before planning goes along, so that the removal can be checked
        // against the file that was meant and not just its name.
        step.failed = removeChecked(step.path, step.identity);
    }
}

std::string told(const std::vector<FileStep>& steps, nlohmann::ordered_json& json)
{
    // The arrays are made up front, so a reader of the JSON finds each of these keys even when
    // nothing falls under it.
    for (const char* key : {"written", "removed", "kept", "skipped", "files"})
    {
        json[key] = nlohmann::ordered_json::array();
    }
    std::string text;
    for (const FileStep& step : steps)
    {
        std::string line;
        // A step that failed goes under problems and files, but not under written or removed,
        // which therefore list only what was really done.
        if (step.failed)
        {
            const Fields fields = {{"file", step.shown}, {"why", *step.failed}};
            line =
                step.action == FileStep::Action::write
                    ? tr(msg("install: a file not written", "{file}: not written: {why}."), fields)
                    : tr(msg("install: a file not removed", "{file}: not removed: {why}."), fields);
            json["problems"].push_back(line);
        }
        else
        {
            // Indexed by the value of Action, so the order here must stay that of the enum: keep
            // is 2 and gives "kept". A new action needs its key here and its array above.
            constexpr const char* keys[] = {"written", "removed", "kept", "skipped"};
            line = tr(msg("install: a step told", "{file}: {says}"),
                      {{"file", step.shown}, {"says", step.says}});
            json[keys[static_cast<int>(step.action)]].push_back(step.shown);
        }
        json["files"].push_back({{"file", step.shown}, {"told", line}});
        // What a step says may close with a check's report of several lines; a line break is added
        // only where the text does not already end in one.
        text += "  " + line + (line.ends_with('\n') ? "" : "\n");
    }
    return text;
}

bool anyFailed(const std::vector<FileStep>& steps)
{
    return std::any_of(steps.begin(), steps.end(),
                       [](const FileStep& step) { return step.failed.has_value(); });
}

} // namespace ini

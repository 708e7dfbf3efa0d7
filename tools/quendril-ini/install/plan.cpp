/*
 * Helpers for making a plan, built on one rule: a file is changed only through a name with no link
 * on the way to it. The lists of names are narrowed in turn, from all names of a copy to those
 * free of links, then to those a loader reads. They hold pointers to the survey's entries and own
 * nothing, so the survey has to outlive them.
 */
#include "tools/quendril-ini/install/plan.h"

namespace ini
{

std::vector<const FolderEntry*> ownNames(const PluginSeen& copy, const DiskFacts& facts)
{
    // The copy's main name goes first and erase_if keeps the order, so ownName prefers copy.file
    // and takes another name only when a link rules that one out.
    std::vector<const FolderEntry*> names = {copy.file};
    names.insert(names.end(), copy.otherNames.begin(), copy.otherNames.end());
    std::erase_if(names, [&](const FolderEntry* name)
                  { return facts.linkOnTheWay(name->path).has_value(); });
    return names;
}

std::vector<const FolderEntry*> loadedOwnNames(const PluginSeen& copy, const Survey& survey,
                                               const DiskFacts& facts)
{
    std::vector<const FolderEntry*> names = ownNames(copy, facts);
    std::erase_if(names, [&](const FolderEntry* name)
                  { return !loaderReads(survey, parentKey(name->key)); });
    return names;
}

const FolderEntry* ownName(const PluginSeen& copy, const DiskFacts& facts)
{
    const std::vector<const FolderEntry*> names = ownNames(copy, facts);
    return names.empty() ? nullptr : names.front();
}

std::string linkedCopyRefusal(const PluginSeen& copy, std::string_view command)
{
    return linkRefusal(tr(msg("install: refusal, a link on the way",
                              "{file} is a link or junction, or lies in a linked folder"),
                          {{"file", copy.file->shown}}),
                       command);
}

void leftoverSteps(const Survey& survey, const DiskFacts& facts, std::vector<FileStep>& steps)
{
    // Removing a link may remove what it leads to instead (as Wine does).
    for (const FolderEntry* leftover : survey.leftovers)
    {
        const bool linked = facts.linkOnTheWay(leftover->path).has_value();
        // A linked leftover still gets a step, with the action keep, so that the player can be
        // told of it. Steps are added at the end, which leaves the indexes in PlanQuestion::steps
        // valid.
        steps.push_back(
            {linked ? FileStep::Action::keep : FileStep::Action::remove, leftover->path,
             leftover->shown,
             linked ? tr(msg("install: a step told",
                             "left as it is: a run cut short left it, but it is a "
                             "link or junction, which is never removed through; "
                             "remove it yourself"))
                    : tr(msg("install: a step told", "removed, as a run cut short left it")),
             "", std::nullopt, facts.identity(leftover->path)});
    }
}

} // namespace ini

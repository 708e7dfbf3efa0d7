#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/quendril-ini/install/fileSteps.h"

// What install or uninstall will do to a game folder, decided from its facts before anything is
// asked or changed: the steps, the questions that choose among them, and the refusals.
namespace ini
{

struct PlanQuestion
{
    std::string text;
    bool byDefault = true;
    // Set when a yes would replace or remove a newer copy than the release: --yes does not answer
    // it, and refuses with this, naming the copy and its version.
    std::optional<std::string> ownYesOnly = std::nullopt;
    // The steps a no keeps, told as keptSays; none: the whole plan, which a no stops.
    std::vector<std::size_t> steps = {};
    std::string keptSays = {};
};

// The check of a settings file, told in its line: whether the plug-in will do what it says.
struct Checked
{
    std::string text; // what check says, when it warns
    nlohmann::ordered_json json;
    bool troubled;
};

struct Plan
{
    std::vector<FileStep> steps; // install: Quendril.asi first
    std::vector<PlanQuestion> questions;
    // Why nothing may be done; when there is any, nothing is asked.
    std::vector<std::string> refusals;
    std::optional<Checked> settings; // the settings the plug-in will read, checked
};

// The name of a copy through which it can be changed: its own, or another of its names, that no
// link or junction stands on the way to; none when every name does.
const FolderEntry* ownName(const PluginSeen& copy, const DiskFacts& facts);

// Every such name of a copy: more than one where it has hard links, each of which loads it.
std::vector<const FolderEntry*> ownNames(const PluginSeen& copy, const DiskFacts& facts);

// Those of them that a loader loads it under: each of them loads it while it is left.
std::vector<const FolderEntry*> loadedOwnNames(const PluginSeen& copy, const Survey& survey,
                                               const DiskFacts& facts);

// Why nothing is done to a copy every name of which lies behind a link or junction.
std::string linkedCopyRefusal(const PluginSeen& copy, std::string_view command);

// The temporary files of runs cut short, removed; one that is a link is left.
void leftoverSteps(const Survey& survey, const DiskFacts& facts, std::vector<FileStep>& steps);

} // namespace ini

#include "tools/quendril-ini/install/installing.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "common/asciiCase.h"
#include "common/fileBytes.h"
#include "common/printableText.h"
#include "common/sha256.h"
#include "settings/settingsFile.h"
#include "tools/quendril-ini/checksumList.h"
#include "tools/quendril-ini/platform/doctorOnDisk.h"
#include "tools/quendril-ini/platform/fileChanges.h"
#include "tools/quendril-ini/install/fileSteps.h"
#include "tools/quendril-ini/install/installTarget.h"
#include "tools/quendril-ini/platform/platform.h"
#include "tools/quendril-ini/platform/settingsFiles.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

// The name of a copy through which it can be changed: its own, or another of its names, that no
// link or junction stands on the way to; none when every name does.
const FolderEntry* ownName(const PluginSeen& copy, const fs::path& root)
{
    std::vector<const FolderEntry*> names = {copy.file};
    names.insert(names.end(), copy.otherNames.begin(), copy.otherNames.end());
    for (const FolderEntry* name : names)
    {
        if (!linkOnTheWay(root, name->path))
        {
            return name;
        }
    }
    return nullptr;
}

std::string linkedCopyRefusal(const PluginSeen& copy, std::string_view command)
{
    return linkRefusal(tr(msg("install: refusal, a link on the way",
                              "{file} is a link or junction, or lies in a linked folder"),
                          {{"file", copy.file->shown}}),
                       command);
}

// The release's versions as it names them: 2.0.5, from the version resource's 2.0.5.0.
using VersionNumber = std::array<std::uint16_t, 4>;

std::string versionText(const VersionNumber& number)
{
    std::string text;
    for (std::size_t i = 0; i < number.size(); ++i)
    {
        if (i < 3 || number[i] != 0)
        {
            text += (i == 0 ? "" : ".") + std::to_string(number[i]);
        }
    }
    return text;
}

VersionNumber releaseVersion()
{
    VersionNumber number{};
    std::string_view text = QUENDRIL_VERSION;
    for (std::uint16_t& part : number)
    {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), part);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (error != std::errc() || text.empty())
        {
            break;
        }
        text.remove_prefix(1);
    }
    return number;
}

// The release's files beside the helper: Quendril.asi as SHA256SUMS.txt lists it, and its
// Quendril.ini, which is settings like any player's, read as they are.
struct Release
{
    std::string sums;
    std::string plugin;
    SettingsFileBytes settings;
};

std::variant<Release, Answer> readRelease()
{
    const fs::path folder = programFolder();
    const auto sums = common::readWholeFile(folder / sumsName);
    if (!sums)
    {
        return refusal(tr(msg("install: refusal",
                              "install copies the release's files from beside quendril-ini, but "
                              "{file} is not there: run it from the unzipped release."),
                          {{"file", shownPath(folder / sumsName)}}));
    }
    const fs::path file = folder / pluginName;
    std::optional<std::string> plugin = common::readWholeFile(file);
    if (!plugin)
    {
        return refusal(tr(msg("install: refusal", "{file} is not there or cannot be read: run "
                                                  "install from the unzipped release, which "
                                                  "holds it."),
                          {{"file", shownPath(file)}}));
    }
    const auto listed = listedChecksum(*sums, pluginName);
    if (!listed || *listed != common::sha256Hex(*plugin))
    {
        const Fields fields = {{"file", shownPath(file)}, {"sums", std::string(sumsName)}};
        return refusal(
            (listed ? tr(msg("install: refusal",
                             "{file} is not the file that {sums} lists: it was changed "
                             "or damaged since the release was made."),
                         fields)
                    : tr(msg("install: refusal",
                             "{sums} does not list {file}: it is not the release's file."),
                         fields)) +
            " " + tr(msg("install: refusal", "Unzip the release again, or download it again.")));
    }
    return Release{*sums, std::move(*plugin),
                   readSettingsFile(folder / settingsName, shownPath(folder / settingsName))};
}

std::string defaultsText()
{
    return tr(msg("install: the default settings", "{mode}, {key}, {weapon}"),
              {{"mode", modeMeaning(defaultAnimationMode)},
               {"key", keyMeaning(defaultEquipKey)},
               {"weapon", weaponMeaning(defaultStrapWeapon)}});
}

// The check of a settings file, told in its line: whether the plug-in will do what it says.
struct Checked
{
    std::string text; // what check says, when it warns
    nlohmann::ordered_json json;
    bool troubled;
};

Checked checked(const std::string& shownName, const SettingsFileBytes& bytes)
{
    const Answer check =
        bytes.bytes ? checkAnswer(checkBytes(shownName, *bytes.bytes)) : refusal(bytes.problem);
    return {check.text, check.json, check.status != 0};
}

// The line for a settings file, whose check is clean or told after it.
std::string checkedStep(const Checked& check, const Message& clean, const Message& warned)
{
    return check.troubled ? tr(warned, {{"check", check.text}}) : tr(clean);
}

// The temporary files of runs cut short, removed; one that is a link is left, since removing it
// may remove what it leads to instead (as Wine does).
void leftoverSteps(const Survey& survey, std::vector<FileStep>& steps)
{
    for (const FolderEntry* leftover : survey.leftovers)
    {
        const bool linked = linkOnTheWay(survey.snapshot->root(), leftover->path).has_value();
        steps.push_back(
            {linked ? FileStep::Action::keep : FileStep::Action::remove, leftover->path,
             leftover->shown,
             linked ? tr(msg("install: a step told",
                             "left as it is: a run cut short left it, but it is a "
                             "link or junction, which is never removed through; "
                             "remove it yourself"))
                    : tr(msg("install: a step told", "removed, as a run cut short left it"))});
    }
}

// What install will do, before it asks.
struct InstallPlan
{
    std::vector<FileStep> steps; // Quendril.asi first
    std::string question;
    bool older = false; // an older release over a newer copy: only the player's own yes will do
    std::string olderRefusal;
    std::vector<const PluginSeen*> others; // other copies the loader would load too
    std::optional<Checked> settings;
};

std::variant<InstallPlan, Answer> planInstall(const Survey& survey, const Release& release,
                                              const std::string& title)
{
    const FolderSnapshot& snapshot = *survey.snapshot;
    const fs::path& root = snapshot.root();
    const PluginSeen* loaded =
        !survey.copies.empty() && survey.copies.front().loaded ? &survey.copies.front() : nullptr;
    InstallPlan plan;
    // Where Quendril.asi goes: over the copy loaded now, in its own folder, which reads the
    // settings beside it; else where the edition's loader reads.
    const FolderEntry* existing = nullptr;
    std::string folderKey;
    std::string settingsKey;
    if (loaded)
    {
        existing = ownName(*loaded, root);
        if (existing == nullptr)
        {
            return refusal(linkedCopyRefusal(*loaded, "install"));
        }
        folderKey = std::string(parentKey(existing->key));
        settingsKey = loaded->settingsFolder;
    }
    else if (survey.pluginHome)
    {
        folderKey = *survey.pluginHome;
        settingsKey = folderKey;
        existing = snapshot.find(keyIn(folderKey, pluginName));
    }
    else
    {
        return refusal(tr(msg("install: refusal",
                              "the ASI loader here loads no plug-ins from any folder ({note}): set "
                              "LoadPlugins=1 in that file and line, then run install again."),
                          {{"note", loaderSettingsText({*survey.pluginsOff})}}) +
                       " " + tr(nothingChanged));
    }
    const auto pathIn = [&](std::string_view key, std::string_view name)
    {
        const FolderEntry* entry = snapshot.find(keyIn(key, name));
        if (entry != nullptr)
        {
            return std::pair(entry->path, entry->shown);
        }
        const FolderEntry* folder = key.empty() ? nullptr : snapshot.find(key);
        const fs::path path = (folder ? folder->path : root / pathOfUtf8(std::string(key))) /
                              pathOfUtf8(std::string(name));
        return std::pair(path, shownPath(path.lexically_relative(root)));
    };

    const auto folderShown = [&](const std::string& key)
    {
        const FolderEntry* entry = snapshot.find(key);
        return entry ? entry->shown : key;
    };

    // Quendril.asi, and what it replaces.
    const auto [pluginPath, pluginShown] = pathIn(folderKey, pluginName);
    const auto copyThere = std::find_if(survey.copies.begin(), survey.copies.end(),
                                        [&](const PluginSeen& copy)
                                        {
                                            return copy.file == existing ||
                                                   std::count(copy.otherNames.begin(),
                                                              copy.otherNames.end(), existing);
                                        });
    const VersionNumber ours = releaseVersion();
    const std::string oursText = versionText(ours);
    std::string says = tr(msg("install: a step told", "written"));
    const Fields asked = {{"version", oursText},
                          {"game", title},
                          {"folder", folderKey.empty() ? "" : folderShown(folderKey)}};
    plan.question =
        folderKey.empty()
            ? tr(msg("install: question", "Install Quendril {version} into {game}?"), asked)
            : tr(msg("install: question", "Install Quendril {version} into {game}, in {folder}?"),
                 asked);
    if (existing != nullptr && copyThere != survey.copies.end() && copyThere->version &&
        !copyThere->cannotLoad)
    {
        const VersionNumber theirs = copyThere->version->number;
        const Fields fields = {{"theirs", versionText(theirs)},
                               {"version", oursText},
                               {"game", title},
                               {"file", pluginShown}};
        plan.question =
            theirs > ours
                ? tr(msg("install: question",
                         "Update Quendril {theirs} to {version} (older) in {game}: {file}?"),
                     fields)
            : theirs == ours
                ? tr(msg("install: question", "Update Quendril {theirs} to {version} "
                                              "(the same version) in {game}: {file}?"),
                     fields)
                : tr(msg("install: question",
                         "Update Quendril {theirs} to {version} (newer) in {game}: {file}?"),
                     fields);
        says = tr(msg("install: a step told", "written, in place of Quendril {theirs}"), fields);
        plan.older = theirs > ours;
        plan.olderRefusal =
            tr(msg("install: refusal",
                   "Quendril {theirs} in {game}: {file} is newer than this release's "
                   "{version}: with --yes, install does not put an older release "
                   "over it. Run install without --yes to answer yourself."),
               fields) +
            " " + tr(nothingChanged);
    }
    else if (existing != nullptr)
    {
        const Fields fields = {
            {"file", pluginShown},
            {"what", copyThere != survey.copies.end()
                         ? cannotLoadText(*copyThere->cannotLoad)
                         : tr(msg("install: what a file named Quendril.asi is", "not Quendril"))},
            {"version", oursText},
            {"game", title}};
        plan.question = tr(
            msg("install: question", "Replace {file} ({what}) with Quendril {version} in {game}?"),
            fields);
        says =
            tr(msg("install: a step told", "written, in place of what was there ({what})"), fields);
    }
    plan.steps.push_back({FileStep::Action::write, pluginPath, pluginShown, says, release.plugin});

    // A SHA256SUMS.txt beside it that lists another Quendril.asi would call the new one changed.
    if (const FolderEntry* sums = snapshot.find(keyIn(folderKey, sumsName)); sums && sums->file)
    {
        const auto bytes = snapshot.bytes(*sums, 1 << 16);
        const auto listed = bytes ? listedChecksum(*bytes, pluginName) : std::nullopt;
        if (listed && *listed != common::sha256Hex(release.plugin))
        {
            plan.steps.push_back(
                {FileStep::Action::write, sums->path, sums->shown,
                 tr(msg("install: a step told", "replaced with the release's, as it listed another "
                                                "Quendril.asi")),
                 release.sums});
        }
    }

    // The settings it reads: the player's kept, or the release's written where there are none.
    const auto [settingsPath, settingsShown] = pathIn(settingsKey, settingsName);
    const FolderEntry* settings = snapshot.find(keyIn(settingsKey, settingsName));
    if (settings != nullptr)
    {
        plan.settings = checked(settingsShown, readSettingsFile(settings->path, settingsShown));
        plan.steps.push_back(
            {FileStep::Action::keep, settingsPath, settingsShown,
             checkedStep(*plan.settings,
                         msg("install: a step told", "kept, as it holds your settings; checked, no "
                                                     "problems"),
                         msg("install: a step told",
                             "kept, as it holds your settings; checked:\n{check}"))});
    }
    else if (!release.settings.bytes)
    {
        plan.steps.push_back(
            {FileStep::Action::skip, settingsPath, settingsShown,
             tr(msg("install: a step told",
                    "none written, as the release's is not to be had ({why}): "
                    "the plug-in uses its defaults ({defaults})"),
                {{"why", release.settings.problem}, {"defaults", defaultsText()}})});
    }
    else if (*release.settings.bytes == settingsFileText(defaultSettings()))
    {
        plan.steps.push_back(
            {FileStep::Action::write, settingsPath, settingsShown,
             tr(msg("install: a step told", "written, with the defaults ({defaults})"),
                {{"defaults", defaultsText()}}),
             *release.settings.bytes});
    }
    else
    {
        plan.settings = checked(settingsShown, release.settings);
        plan.steps.push_back(
            {FileStep::Action::write, settingsPath, settingsShown,
             checkedStep(
                 *plan.settings,
                 msg("install: a step told", "written from the release's Quendril.ini, which was "
                                             "edited: as your settings; checked, no problems"),
                 msg("install: a step told", "written from the release's Quendril.ini, which was "
                                             "edited: as your settings; checked:\n{check}")),
             *release.settings.bytes});
    }

    for (const PluginSeen& copy : survey.copies)
    {
        if (copy.loaded && &copy != loaded)
        {
            plan.others.push_back(&copy);
        }
    }
    leftoverSteps(survey, plan.steps);
    return plan;
}

// The default settings file that a release writes: the helper's own text, or the Quendril.ini
// of the unzipped release the helper runs from, as its SHA256SUMS.txt lists it. Anywhere else
// (the game folder), the file beside the helper is the player's.
bool isDefaultSettings(const std::string& bytes)
{
    if (bytes == settingsFileText(defaultSettings()))
    {
        return true;
    }
    const fs::path release = programFolder();
    if (!isReleaseFolder(release))
    {
        return false;
    }
    const auto sums = common::readWholeFile(release / sumsName);
    const auto listed = sums ? listedChecksum(*sums, settingsName) : std::nullopt;
    return listed && *listed == common::sha256Hex(bytes);
}

} // namespace

InstallsFound installsHere()
{
    return findInstalls(gameRecordsHere(), diskFiles());
}

bool isReleaseFolder(const fs::path& folder)
{
    std::error_code error;
    return fs::is_regular_file(folder / pluginName, error) &&
           fs::is_regular_file(folder / sumsName, error) && !isGameFolder(folder);
}

Answer install(const std::optional<std::string>& named, const Asking& asking)
{
    auto release = readRelease();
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
    auto planned = planInstall(here.survey, std::get<Release>(release), target.title);
    if (Answer* refused = std::get_if<Answer>(&planned))
    {
        return *refused;
    }
    InstallPlan& plan = std::get<InstallPlan>(planned);
    if (plan.older && asking.yes)
    {
        return refusal(plan.olderRefusal);
    }
    const auto yes = confirm(asking, plan.question, !plan.older);
    if (!yes)
    {
        return noAnswer();
    }
    if (!*yes)
    {
        return refusal(tr(msg("install: refusal", "not installed, as you answered.")) + " " +
                       tr(nothingChanged));
    }
    // Every other copy would be loaded too, and each runs the draw.
    for (const PluginSeen* copy : plan.others)
    {
        const auto remove =
            confirm(asking, tr(msg("install: question",
                                   "{file} is another copy of Quendril, which the loader would "
                                   "load too: one press would then draw and holster at once. "
                                   "Remove it?"),
                               {{"file", copy->file->shown}}));
        if (!remove)
        {
            return noAnswer();
        }
        const FolderEntry* name = *remove ? ownName(*copy, here.snapshot.root()) : copy->file;
        if (name == nullptr)
        {
            return refusal(linkedCopyRefusal(*copy, "install"));
        }
        plan.steps.push_back({*remove ? FileStep::Action::remove : FileStep::Action::keep,
                              name->path, name->shown,
                              *remove ? tr(msg("install: a step told", "removed, as you answered"))
                                      : tr(msg("install: a step told", "kept, as you answered"))});
    }
    if (auto refused = refusedBefore(plan.steps, here.survey, "install"))
    {
        return *refused;
    }
    // Nothing else is done when Quendril.asi cannot be written. The folder the loader reads
    // (scripts) may not be there yet.
    FileStep& plugin = plan.steps.front();
    std::error_code error;
    const bool madeFolder = fs::create_directory(plugin.path.parent_path(), error);
    carryOut(plugin);
    if (plugin.failed)
    {
        if (madeFolder)
        {
            fs::remove(plugin.path.parent_path(), error);
        }
        return refusal(tr(msg("install: refusal", "{file} could not be written: {why}."),
                          {{"file", plugin.shown}, {"why", *plugin.failed}}) +
                       " " + tr(nothingChanged));
    }
    std::for_each(plan.steps.begin() + 1, plan.steps.end(), carryOut);

    nlohmann::ordered_json json = {{"installed", true}, {"folder", shownPath(target.folder)}};
    const std::string text =
        tr(msg("install: heading of the steps told", "Installed Quendril {version} into {game}:"),
           {{"version", versionText(releaseVersion())}, {"game", target.title}}) +
        "\n" + told(plan.steps, json);
    if (plan.settings)
    {
        json["settings"] = plan.settings->json;
    }
    const Answer doctor = doctorAnswer(target.folder, utf8Path(target.folder));
    json["doctor"] = doctor.json;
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
    const Survey& survey = here.survey;
    std::vector<FileStep> steps;
    std::vector<std::string> settingsSeen;
    for (const PluginSeen& copy : survey.copies)
    {
        if (!copy.loaded)
        {
            continue;
        }
        const FolderEntry* name = ownName(copy, here.snapshot.root());
        if (name == nullptr)
        {
            return refusal(linkedCopyRefusal(copy, "uninstall"));
        }
        steps.push_back({FileStep::Action::remove, name->path, name->shown,
                         tr(msg("uninstall: a step told", "removed"))});
        if (copy.settings == nullptr ||
            std::count(settingsSeen.begin(), settingsSeen.end(), copy.settings->key))
        {
            continue;
        }
        settingsSeen.push_back(copy.settings->key);
        const auto bytes = common::readWholeFile(copy.settings->path);
        const bool ours = bytes && isDefaultSettings(*bytes);
        steps.push_back({ours ? FileStep::Action::remove : FileStep::Action::keep,
                         copy.settings->path, copy.settings->shown,
                         ours
                             ? tr(msg("uninstall: a step told", "removed, as the release wrote it"))
                             : tr(msg("uninstall: a step told",
                                      "kept, as it holds settings of your own: delete it "
                                      "yourself if you no longer want them"))});
    }
    leftoverSteps(survey, steps);
    nlohmann::ordered_json json = {{"folder", shownPath(target.folder)}};
    const auto removing =
        std::count_if(steps.begin(), steps.end(),
                      [](const FileStep& step) { return step.action == FileStep::Action::remove; });
    if (removing == 0)
    {
        // A copy the game holds cannot be read, so it is not known for the plug-in: in use.
        for (const PluginSeen& copy : survey.copies)
        {
            if (heldByAnotherProgram(copy.file->path))
            {
                return heldRefusal(copy.file->shown, survey, "uninstall");
            }
        }
        const std::string list = told(steps, json);
        return {1,
                tr(msg("uninstall: nothing to remove",
                       "Quendril is not installed in {game}: the loader would load no copy of "
                       "it. Nothing was removed."),
                   {{"game", target.title}}) +
                    "\n" + list,
                std::move(json)};
    }
    // "Quendril.asi, scripts\Quendril 0.9.asi and Quendril.ini"
    std::string list;
    std::string last;
    std::size_t listed = 0;
    for (const FileStep& step : steps)
    {
        if (step.action == FileStep::Action::remove)
        {
            ++listed;
            if (listed < static_cast<std::size_t>(removing))
            {
                list += (list.empty() ? "" : tr(msg("lookup: between names in a list", ", "))) +
                        step.shown;
            }
            else
            {
                last = step.shown;
            }
        }
    }
    const Fields fields = {{"files", list}, {"last", last}, {"game", target.title}};
    const auto yes = confirm(
        asking,
        removing == 1
            ? tr(msg("uninstall: question", "Remove {last} from {game}?"), fields)
            : tr(msg("uninstall: question", "Remove {files} and {last} from {game}?"), fields));
    if (!yes)
    {
        return noAnswer();
    }
    if (!*yes)
    {
        return refusal(tr(msg("uninstall: refusal", "not removed, as you answered.")) + " " +
                       tr(nothingChanged));
    }
    if (auto refused = refusedBefore(steps, survey, "uninstall"))
    {
        return *refused;
    }
    std::for_each(steps.begin(), steps.end(), carryOut);
    const std::string text = told(steps, json);
    if (anyFailed(steps))
    {
        std::string error = tr(msg("uninstall: error", "not everything was removed from {game}:"),
                               {{"game", target.title}});
        for (const nlohmann::ordered_json& problem : json["problems"])
        {
            error += " " + problem.get<std::string>();
        }
        json["error"] = error;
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

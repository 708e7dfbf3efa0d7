/*
 * Works out what install asks and does in one game folder, and leaves the doing to whoever carries
 * out the plan. From the survey, the release and the disk facts it first picks the place of the
 * plug-in and the folder of its settings. Then it adds steps and questions for the plug-in, its
 * checksums, its settings, other loaded copies and leftovers, and last holds the list against
 * links and files in use. Questions point at steps by index, so the order of the list matters.
 */
#include "tools/quendril-ini/install/installPlan.h"

#include <algorithm>

#include "common/sha256.h"
#include "settings/settingsFile.h"
#include "tools/quendril-ini/checksumList.h"
#include "tools/quendril-ini/doctor/findings.h"
#include "tools/quendril-ini/gameFileNames.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace ini
{

namespace
{

// Built from the default constants, so the text follows them when they change.
std::string defaultsText()
{
    return tr(msg("install: the default settings", "{mode}, {key}, {weapon}"),
              {{"mode", modeMeaning(defaultAnimationMode)},
               {"key", keyMeaning(defaultEquipKey)},
               {"weapon", weaponMeaning(defaultStrapWeapon)}});
}

// Runs the check on bytes in memory under the name the file has or will have in the game folder,
// so settings can be reported on before they are written. A status other than 0 counts as
// troubled.
Checked checked(const std::string& shownName, const std::string& bytes)
{
    const Answer check = checkAnswer(checkBytes(shownName, bytes));
    return {check.text, check.json, check.status != 0};
}

// The line for a settings file, whose check is clean or told after it.
std::string checkedStep(const Checked& check, const Message& clean, const Message& warned,
                        const Fields& fields = {})
{
    // The report is added to the fields in either case; the clean message has no place for it, the
    // warned one shows it as {check}.
    Fields all = fields;
    all.push_back({"check", check.text});
    return tr(check.troubled ? warned : clean, all);
}

// The copy that a name is of, under any of its names; none when it is of no copy.
const PluginSeen* copyNamed(const Survey& survey, const FolderEntry* name)
{
    const auto found =
        std::find_if(survey.copies.begin(), survey.copies.end(),
                     [&](const PluginSeen& copy) {
                         return copy.file == name ||
                                std::count(copy.otherNames.begin(), copy.otherNames.end(), name);
                     });
    // A null name is turned away here whatever the search gave, so a place where no file is yet
    // never counts as a copy.
    return name == nullptr || found == survey.copies.end() ? nullptr : &*found;
}

// The folder of the settings beside a copy: the one it reads when it is loaded, else its own.
std::string settingsFolderOf(const PluginSeen& copy)
{
    // A loaded copy may read its settings from a folder other than its own, so its file's folder
    // is used only for a copy that is not loaded.
    return copy.loaded ? copy.settingsFolder : std::string(parentKey(copy.file->key));
}

// The version of a copy that can be the plug-in; none for any other file.
std::optional<VersionNumber> versionOf(const PluginSeen* copy)
{
    // A copy that cannot load has no version here even when its file states one, so it is neither
    // compared with the release nor taken as the newest copy.
    return copy && copy->version && !copy->cannotLoad ? std::optional(copy->version->number)
                                                      : std::nullopt;
}

// Builds one plan and is then used up, since plan() moves the result out. choosePlace sets the
// target, the two folder keys and the place; the step methods rely on these and add to the same
// plan.
class InstallPlanner
{
  public:
    // The survey, release and facts are kept by reference and must outlive the planner. target_
    // and place_ also point into the survey and its snapshot.
    InstallPlanner(const Survey& survey, const Release& release, const DiskFacts& facts)
        : survey_(survey), snapshot_(*survey.snapshot), release_(release), facts_(facts),
          ours_(versionText(release.version))
    {
    }

    // The plug-in's step has to come first: the driver tries the first write alone and gives up
    // with nothing else changed when it fails. The refusals are looked for last, when the list
    // holds the steps of every method before. With nowhere to install to, the plan carries only
    // the reason.
    Plan plan()
    {
        if (!choosePlace())
        {
            return std::move(plan_);
        }
        pluginStep();
        sumsStep();
        settingsStep();
        otherCopySteps();
        leftoverSteps(survey_, facts_, plan_.steps);
        const auto refusals = refusalsOf(plan_.steps, survey_, facts_, "install");
        plan_.refusals.insert(plan_.refusals.end(), refusals.begin(), refusals.end());
        return std::move(plan_);
    }

  private:
    // Where Quendril.asi goes: over the copy loaded now, which reads the settings it has; else
    // where the edition's loader reads. False when nowhere.
    bool choosePlace()
    {
        // Only the first loaded copy is taken here; further ones are left to otherCopySteps.
        const auto loaded = std::find_if(survey_.copies.begin(), survey_.copies.end(),
                                         [](const PluginSeen& copy) { return copy.loaded; });
        if (loaded == survey_.copies.end())
        {
            // Relies on the survey giving pluginsOff whenever it gives no pluginHome.
            if (!survey_.pluginHome)
            {
                plan_.refusals.push_back(withNothingChanged(
                    tr(msg("install: refusal",
                           "the ASI loader here loads no plug-ins from any folder ({note}): set "
                           "LoadPlugins=1 in that file and line, then run install again."),
                       {{"note", loaderSettingsText({*survey_.pluginsOff})}})));
                return false;
            }
            // Nothing is loaded yet, so target_ stays null and the plug-in and its settings share
            // one folder.
            folderKey_ = *survey_.pluginHome;
            settingsKey_ = folderKey_;
            place_ = placeIn(snapshot_, folderKey_, pluginName);
            return true;
        }
        target_ = &*loaded;
        // Without a name of its own, the copy cannot be written over here, and the whole install
        // is refused below.
        const FolderEntry* name = ownName(*target_, facts_);
        // A loaded copy named Quendril.asi beside a renamed one takes the release: the renamed
        // one is then another copy, asked about.
        const PluginSeen* named =
            name ? copyNamed(survey_, snapshot_.find(keyIn(parentKey(name->key), pluginName)))
                 : nullptr;
        // If the search found scripts\\Other.asi first and scripts\\Quendril.asi is loaded as
        // well, the target becomes the latter. When the target already has that name, this picks
        // the same copy again and changes nothing.
        if (named && named->loaded)
        {
            target_ = named;
            name = ownName(*target_, facts_);
        }
        if (name == nullptr)
        {
            plan_.refusals.push_back(linkedCopyRefusal(*target_, "install"));
            return false;
        }
        // The two keys may differ: the plug-in goes where the copy's own name is, while the
        // settings stay where that copy reads them.
        folderKey_ = std::string(parentKey(name->key));
        settingsKey_ = target_->settingsFolder;
        place_ = {name->path, name->shown, name};
        return true;
    }

    // The spelling on disk for a folder key, or the key itself for a folder that is not there yet.
    std::string folderShown(const std::string& key) const
    {
        const FolderEntry* entry = snapshot_.find(key);
        return entry ? entry->shown : key;
    }

    // Covers three cases: a copy with a version is there, some other file is there, or nothing is.
    // Each words the question and the report differently, but they end in the same single write.
    void pluginStep()
    {
        const PluginSeen* there = copyNamed(survey_, place_.entry);
        const auto theirs = versionOf(there);
        PlanQuestion question;
        std::string says = tr(msg("install: a step told", "written"));
        const Fields fields = {{"theirs", theirs ? versionText(*theirs) : ""},
                               {"version", ours_},
                               {"game", facts_.game},
                               {"file", place_.shown},
                               {"folder", folderKey_.empty() ? "" : folderShown(folderKey_)}};
        // With a release 2.0.5, a copy 2.1.0 asks about putting the older one in its place, 2.0.5
        // about the same version, and 2.0.3 about a newer one. The same version is asked about and
        // written like the others.
        if (theirs)
        {
            question.text =
                *theirs > release_.version
                    ? tr(msg("install: question",
                             "Replace Quendril {theirs} with the older {version} in {game}: {file}?"),
                         fields)
                : *theirs == release_.version
                    ? tr(msg("install: question", "Update Quendril {theirs} to {version} "
                                                  "(the same version) in {game}: {file}?"),
                         fields)
                    : tr(msg("install: question",
                             "Update Quendril {theirs} to {version} (newer) in {game}: {file}?"),
                         fields);
            says =
                tr(msg("install: a step told", "written, in place of Quendril {theirs}"), fields);
            // Going back to an older version needs the player's own yes: the default becomes no,
            // and under --yes the text set here makes the driver refuse the whole run before it
            // asks anything.
            if (*theirs > release_.version)
            {
                question.byDefault = false;
                question.ownYesOnly = withNothingChanged(
                    tr(msg("install: refusal",
                           "Quendril {theirs} in {game}: {file} is newer than this release's "
                           "{version}: with --yes, install does not put an older release "
                           "over it. Run install without --yes to answer yourself."),
                       fields));
            }
        }
        else if (place_.entry != nullptr)
        {
            // A copy that cannot load comes here as well, since versionOf gives it no version; the
            // question then says why it cannot, while a file that is no copy at all is called "not
            // Quendril".
            Fields what = fields;
            what.push_back(
                {"what",
                 there ? (there->cannotLoad ? cannotLoadText(*there->cannotLoad) : "")
                       : tr(msg("install: what a file named Quendril.asi is", "not Quendril"))});
            question.text = tr(msg("install: question",
                                   "Replace {file} ({what}) with Quendril {version} in {game}?"),
                               what);
            says = tr(msg("install: a step told", "written, in place of what was there ({what})"),
                      what);
        }
        else
        {
            question.text =
                folderKey_.empty()
                    ? tr(msg("install: question", "Install Quendril {version} into {game}?"),
                         fields)
                    : tr(msg("install: question",
                             "Install Quendril {version} into {game}, in {folder}?"),
                         fields);
        }
        // This question gets no step indexes on purpose: the driver takes a no to such a question
        // as a no to the whole install.
        plan_.questions.push_back(std::move(question));
        plan_.steps.push_back(
            {FileStep::Action::write, place_.path, place_.shown, says, release_.plugin});
        otherNameSteps();
    }

    // The copy replaced may have further names of its own (hard links): each keeps the old file,
    // which the loader would load beside the new one where it reads that folder.
    void otherNameSteps()
    {
        // No target means that no copy was loaded, so there is no old file that could live on
        // under another name.
        if (target_ == nullptr)
        {
            return;
        }
        for (const FolderEntry* name : loadedOwnNames(*target_, survey_, facts_))
        {
            // Compared by address, as both point at entries of the snapshot. The name just planned
            // for the write must be left out, or the new plug-in would be removed again.
            if (name != place_.entry)
            {
                // The identity was taken before anything was written, so it is that of the old
                // file and the removal is checked against it.
                plan_.steps.push_back(
                    {FileStep::Action::remove, name->path, name->shown,
                     tr(msg("install: a step told",
                            "removed: another name of the file replaced, under which the loader "
                            "would have loaded the old copy too")),
                     "", std::nullopt, facts_.identity(name->path)});
            }
        }
    }

    // A SHA256SUMS.txt beside it that lists another Quendril.asi would call the new one changed.
    void sumsStep()
    {
        // Looks in the folder the plug-in goes to, not the one its settings are in. Only a plain
        // false leads to a write: with no such file, or no verdict from its list, it stays
        // untouched. The release's list replaces the whole file.
        const SumsSeen* sums = sumsFileIn(survey_, folderKey_);
        if (sums && listedAs(sums->pluginListed,
                             [&] { return common::sha256Hex(release_.plugin); }) == false)
        {
            plan_.steps.push_back(
                {FileStep::Action::write, sums->file->path, sums->file->shown,
                 tr(msg("install: a step told", "replaced with the release's, as it listed another "
                                                "Quendril.asi")),
                 release_.sums});
        }
    }

    // Where the settings of a folder are: the Quendril.ini that the plug-in reads there, by the
    // exact name before a variant, else a new one.
    Place settingsPlaceIn(const std::string& folderKey) const
    {
        // The lookup in the survey must come before placeIn, which goes by the name's key alone
        // and knows nothing of which spelling the plug-in reads first.
        const SettingsFileSeen* seen = settingsFileIn(survey_, folderKey);
        return seen ? Place{seen->file->path, seen->file->shown, seen->file}
                    : placeIn(snapshot_, folderKey, settingsName);
    }

    // Settings of the player's own in a folder: a plain file that is not a release's defaults,
    // nor the very file of the release that install runs from.
    const SettingsFileSeen* playersIn(const std::string& folderKey) const
    {
        const SettingsFileSeen* settings = settingsFileIn(survey_, folderKey);
        // The release's identity is tested for presence first, since two absent identities would
        // compare as equal and the player's file would pass for the release's. The match matters
        // when the release was unpacked into the game folder and install runs from there.
        const bool releases = settings && release_.settingsIdentity &&
                              facts_.identity(settings->file->path) == release_.settingsIdentity;
        // A file without bytes could not be read, so it is never taken as the player's;
        // settingsStep deals with it on its own.
        return settings && settings->bytes && !facts_.isReleasesDefault(*settings->bytes) &&
                       !releases
                   ? settings
                   : nullptr;
    }

    // The settings the player used elsewhere: beside the newest copy, else in the game folder.
    std::optional<std::pair<std::string, const SettingsFileSeen*>> playersElsewhere() const
    {
        // Only copies with a usable version compete, so the version of newest can be read without
        // a test. Among equals the first stays: of 2.0.3, 2.0.5 and 2.0.5 the second copy wins.
        // Copies that are not loaded count too, as their settings may be the ones in use before.
        const PluginSeen* newest = nullptr;
        for (const PluginSeen& copy : survey_.copies)
        {
            const auto version = versionOf(&copy);
            if (version && (newest == nullptr || *version > *versionOf(newest)))
            {
                newest = &copy;
            }
        }
        // The empty key is the game folder. Without any versioned copy, both tries look there,
        // which does no harm. The folder of the newest copy goes first, so its settings win over
        // those in the game folder.
        for (const std::string& folder :
             {newest ? settingsFolderOf(*newest) : std::string(), std::string()})
        {
            if (const SettingsFileSeen* settings = playersIn(folder))
            {
                return std::pair(folder, settings);
            }
        }
        return std::nullopt;
    }

    // The settings the plug-in will read: the player's kept where they are, or brought there
    // from beside the copy they were used with, or the release's written where there are none.
    void settingsStep()
    {
        // The cases are tried in a fixed order, and the first that fits adds the one step for the
        // settings: unreadable, the player's in place, the player's from elsewhere, defaults in
        // place, and last the release's file.
        const Place place = settingsPlaceIn(settingsKey_);
        const SettingsFileSeen* there = settingsFileIn(survey_, settingsKey_);
        // Has to be the first case: a file without bytes fits neither of the two kept cases below,
        // and a later one could plan a write over settings that merely could not be read.
        if (there && !there->bytes)
        {
            plan_.steps.push_back(
                {FileStep::Action::keep, place.path, place.shown,
                 tr(msg("install: a step told",
                        "left as it is, though the plug-in cannot read it: {why}"),
                    {{"why", settingsUnreadableText(*there)}})});
            return;
        }
        // Kept even when the check finds problems; these are told with the step, and the player's
        // file is not changed.
        if (const SettingsFileSeen* players = playersIn(settingsKey_))
        {
            plan_.settings = checked(place.shown, *players->bytes);
            plan_.steps.push_back(
                {FileStep::Action::keep, place.path, place.shown,
                 checkedStep(*plan_.settings,
                             msg("install: a step told",
                                 "kept, as it holds your settings; checked, no problems"),
                             msg("install: a step told",
                                 "kept, as it holds your settings; checked:\n{check}"))});
            return;
        }
        // Reached when the folder has no settings or only a release's, so a file of defaults there
        // gives way to the player's. The step carries the bytes from the survey: the source file
        // is not moved, and its removal or change later does not alter what is written.
        if (const auto used = playersElsewhere())
        {
            const Place from = settingsPlaceIn(used->first);
            plan_.settings = checked(place.shown, *used->second->bytes);
            plan_.steps.push_back(
                {FileStep::Action::write, place.path, place.shown,
                 checkedStep(*plan_.settings,
                             msg("install: a step told",
                                 "written with the settings you used, from {from}; checked, no "
                                 "problems"),
                             msg("install: a step told",
                                 "written with the settings you used, from {from}; "
                                 "checked:\n{check}"),
                             {{"from", from.shown}}),
                 *used->second->bytes});
            return;
        }
        // Comes after the look elsewhere, since a file of defaults here would otherwise hide
        // settings the player used beside another copy. No check is run, so plan_.settings stays
        // empty.
        if (there && there->bytes)
        {
            plan_.steps.push_back(
                {FileStep::Action::keep, place.path, place.shown,
                 tr(msg("install: a step told", "kept, as it holds the defaults ({defaults})"),
                    {{"defaults", defaultsText()}})});
            return;
        }
        // Only a folder without any settings file gets this far, so the release's never goes over
        // one that is there.
        releaseSettingsStep(place);
    }

    void releaseSettingsStep(const Place& place)
    {
        const SettingsFileBytes& settings = release_.settings;
        // The install goes on without the file: a skipped step changes nothing on disk but tells
        // the player why there are no settings and which defaults apply.
        if (!settings.bytes)
        {
            plan_.steps.push_back(
                {FileStep::Action::skip, place.path, place.shown,
                 tr(msg("install: a step told",
                        "none written, as the release's is not to be had, so the plug-in uses "
                        "its defaults ({defaults}): {why}"),
                    {{"why", settings.problem}, {"defaults", defaultsText()}})});
        }
        else if (*settings.bytes == settingsFileText(defaultSettings()))
        {
            // Byte for byte the defaults, so they are told by their meaning and not checked. A
            // single changed byte leads to the last case instead.
            plan_.steps.push_back(
                {FileStep::Action::write, place.path, place.shown,
                 tr(msg("install: a step told", "written, with the defaults ({defaults})"),
                    {{"defaults", defaultsText()}}),
                 *settings.bytes});
        }
        else
        {
            // An edited release file is treated as the player's wishes: checked like their own
            // settings, with the result kept in the plan, and written as it is even when the check
            // finds problems.
            plan_.settings = checked(place.shown, *settings.bytes);
            plan_.steps.push_back(
                {FileStep::Action::write, place.path, place.shown,
                 checkedStep(*plan_.settings,
                             msg("install: a step told",
                                 "written from the release's Quendril.ini, which was "
                                 "edited: as your settings; checked, no problems"),
                             msg("install: a step told",
                                 "written from the release's Quendril.ini, which was "
                                 "edited: as your settings; checked:\n{check}")),
                 *settings.bytes});
        }
    }

    // Every other copy would be loaded too, and each runs the draw: each is asked about, and one
    // that is newer or has settings of its own beside it is kept unless the player says.
    void otherCopySteps()
    {
        for (const PluginSeen& copy : survey_.copies)
        {
            // The target is recognised by its address, which works because target_ points into
            // this same list and the loop takes references. Copies that are not loaded are left
            // alone, as they do not act beside the new one.
            if (!copy.loaded || &copy == target_)
            {
                continue;
            }
            const FolderEntry* name = ownName(copy, facts_);
            if (name == nullptr)
            {
                // One refusal stops the whole plan, but the loop goes on, so the player hears of
                // every such copy at once.
                plan_.refusals.push_back(linkedCopyRefusal(copy, "install"));
                continue;
            }
            const std::string folder = settingsFolderOf(copy);
            // Settings in the folder that the new plug-in reads stay in use, so they do not count
            // as the copy's own. Only the player's settings in another folder speak for keeping
            // it.
            const bool ownSettings = folder != settingsKey_ && playersIn(folder) != nullptr;
            const bool newer = copy.version && copy.version->number > release_.version;
            const Fields fields = {
                {"file", name->shown},
                {"theirs", copy.version ? versionText(copy.version->number) : ""},
                {"settings", settingsPlaceIn(folder).shown},
                {"version", ours_},
                {"game", facts_.game}};
            // The default is yes only for a copy that is neither newer nor has such settings. With
            // a release 2.0.5, a plain 2.0.3 is removed by default, while a 2.1.0, or a 2.0.3 with
            // the player's settings beside it, is kept.
            PlanQuestion question{
                ownSettings
                    ? tr(msg("install: question",
                             "{file} is another copy, Quendril {theirs}, with your settings "
                             "beside it in {settings}; the loader would load it too, and one "
                             "press would then draw and holster at once. Remove it?"),
                         fields)
                    : tr(msg("install: question",
                             "{file} is another copy, Quendril {theirs}; the loader would load "
                             "it too, and one press would then draw and holster at once. Remove "
                             "it?"),
                         fields),
                !newer && !ownSettings};
            // Only the version sets this, so settings beside a copy make the default no but do not
            // stop a run with --yes here.
            if (newer)
            {
                question.ownYesOnly = withNothingChanged(
                    tr(msg("install: refusal",
                           "{file} is Quendril {theirs}, newer than this release's {version}: "
                           "with --yes, install does not remove it. Run install without --yes "
                           "to answer yourself."),
                       fields));
            }
            question.keptSays = tr(msg("install: a step told", "kept, as you answered"));
            // Under each name of its own the loader would still load it.
            for (const FolderEntry* each : loadedOwnNames(copy, survey_, facts_))
            {
                // The index is taken before the step is added and so is that step's own. With 3
                // steps so far, a copy with two names gets 3 and 4, and one no keeps both. Steps
                // may only be added at the end after this, or the indexes would point at others.
                question.steps.push_back(plan_.steps.size());
                plan_.steps.push_back({FileStep::Action::remove, each->path, each->shown,
                                       tr(msg("install: a step told", "removed, as you answered")),
                                       "", std::nullopt, facts_.identity(each->path)});
            }
            // Added after its steps are known, as the driver reads a question without steps as one
            // about the whole install.
            plan_.questions.push_back(std::move(question));
        }
    }

    const Survey& survey_;
    const FolderSnapshot& snapshot_;
    const Release& release_;
    const DiskFacts& facts_;
    const std::string ours_;
    Plan plan_;
    // The loaded copy that the release replaces, owned by the survey; null when none is loaded.
    const PluginSeen* target_ = nullptr;
    // The folder the plug-in is written to, as a key of the snapshot; empty for the game folder
    // itself.
    std::string folderKey_;
    // The folder whose Quendril.ini the new plug-in will read, which may be another than
    // folderKey_.
    std::string settingsKey_;
    // Where the plug-in is written. Its entry is null when nothing is there yet, and choosePlace
    // must have succeeded before it is read.
    Place place_;
};

} // namespace

// A planner is made for each call, so no state passes from one plan to the next.
Plan planInstall(const Survey& survey, const Release& release, const DiskFacts& facts)
{
    return InstallPlanner(survey, release, facts).plan();
}

} // namespace ini

// The doctor's judge of the settings: the Quendril.ini the plug-in reads, and those it does not.
#include <algorithm>

#include "common/printableText.h"
#include "tools/quendril-ini/doctor/judges.h"
#include "tools/quendril-ini/pathText.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace ini
{

namespace
{

// A setting is known by its position in the array, so the index goes to settingMeaning along with
// the value. The same row of meanings serves the defaults when the file is missing and the values
// read when it is fine.
std::string valuesText(const SettingValues& values)
{
    std::vector<std::string> told;
    for (std::size_t setting = 0; setting < values.size(); ++setting)
    {
        told.push_back(settingMeaning(setting, values[setting]));
    }
    return settingsInRow(told);
}

// The folder whose Quendril.ini the plug-in reads: the loaded copy's.
std::string settingsFolder(const Survey& survey)
{
    // Only the first copy is asked, so a loaded copy counts here only if it stands at the front of
    // the list. With no copy, or a first one that is not loaded, the result is the empty key,
    // which stands for the game folder.
    return !survey.copies.empty() && survey.copies.front().loaded
               ? survey.copies.front().settingsFolder
               : "";
}

// Warns once for each misnamed settings file in the folder the plug-in reads or in the game
// folder; those in other folders are passed over. realOneThere is true for anything found under
// the right name, even a folder, since judgeSettings asks only whether there is an entry.
void lookForMisnamed(Judging& judging, const std::string& folder, bool realOneThere)
{
    std::vector<std::string> folders = {folder};
    // The game folder is added only when it is not already the plug-in's own, or each misnamed
    // file there would be told twice. It comes second, so files beside the plug-in's settings are
    // told first.
    if (!folder.empty())
    {
        folders.emplace_back("");
    }
    for (const std::string& where : folders)
    {
        for (const FolderEntry* entry : judging.survey.misnamedSettings)
        {
            // Only direct children count. If the plug-in reads its settings in a subfolder, files
            // there match in the first round, files in the game folder in the second, and files
            // deeper down in neither.
            if (parentKey(entry->key) != where)
            {
                continue;
            }
            // {file} is built from the folder the plug-in reads, not from the one being searched:
            // it names the settings file in use, while {name} is the misnamed one.
            const Fields fill = {{"name", common::printable(entry->name)},
                                 {"file", judging.folderName(keyIn(folder, settingsName))}};
            const bool here = where == folder;
            std::string fix;
            if (realOneThere)
            {
                fix = tr(msg("doctor: settings-misnamed fix, beside the one the plug-in reads",
                             "If this one holds your settings, delete {file} and rename this one "
                             "to Quendril.ini."),
                         fill);
            }
            else if (here)
            {
                fix = tr(msg("doctor: settings-misnamed fix",
                             "Rename it to Quendril.ini (with File name extensions shown in "
                             "Explorer's View menu, to see the whole name)."));
            }
            else
            {
                // Reached only for a file in the game folder while the plug-in reads another
                // folder. A new name alone would not get it read, so the fix also has it moved.
                fix = judging.aboutFolder(
                    folder,
                    msg("doctor: settings-misnamed fix, in another folder than the game folder",
                        "Rename it to Quendril.ini and move it into the game folder (with File "
                        "name extensions shown in Explorer's View menu, to see the whole name)."),
                    msg("doctor: settings-misnamed fix, in another folder",
                        "Rename it to Quendril.ini and move it into {folder} (with File name "
                        "extensions shown in Explorer's View menu, to see the whole name)."),
                    fill);
            }
            judging.add(FindingId::settingsMisnamed, warning, entry->shown, 0,
                        here ? tr(msg("doctor: settings-misnamed",
                                      "named {name}, so the plug-in does not read it: it reads "
                                      "only Quendril.ini."),
                                  fill)
                             : judging.aboutFolder(
                                   folder,
                                   msg("doctor: settings-misnamed, in another folder than the "
                                       "game folder",
                                       "named {name}, so the plug-in does not read it: it reads "
                                       "only Quendril.ini in the game folder."),
                                   msg("doctor: settings-misnamed, in another folder",
                                       "named {name}, so the plug-in does not read it: it reads "
                                       "only Quendril.ini in {folder}."),
                                   fill),
                        {{"fix", fix}});
        }
    }
}

// Quendril.ini in other letters in the folder the plug-in reads: Windows and Wine read the one of
// the exact name where there is one, and a variant only in its place.
void lookForVariants(Judging& judging, const std::string& folder)
{
    // The entry in use for this folder, which may itself be a variant. The loop relies on
    // settingsFileIn giving one whenever settingsFiles holds a plain file in the folder.
    const SettingsFileSeen* read = settingsFileIn(judging.survey, folder);
    for (const SettingsFileSeen& seen : judging.survey.settingsFiles)
    {
        // What is left after this is a plain file in this very folder whose letters differ from
        // Quendril.ini. The exact name needs no warning, and a folder under a variant name holds
        // no settings.
        if (seen.exactName || parentKey(seen.file->key) != folder || !seen.file->file)
        {
            continue;
        }
        const Fields fill = {{"name", common::printable(seen.file->name)},
                             {"file", read->file->shown}};
        // Addresses are compared, so settingsFileIn must point into survey.settingsFiles and not
        // at a copy. With only quendril.ini in the folder, that entry is the one read and gets
        // this milder warning; with Quendril.ini beside it, the variant falls through to the one
        // below.
        if (&seen == read)
        {
            judging.add(FindingId::settingsMisnamed, warning, seen.file->shown, 0,
                        tr(msg("doctor: settings-misnamed, Quendril.ini in other letters",
                               "named {name}: Windows and Wine read it in place of Quendril.ini, "
                               "but a Quendril.ini put beside it would be read instead."),
                           fill),
                        {{"fix", tr(msg("doctor: settings-misnamed fix, Quendril.ini in other "
                                        "letters",
                                        "Rename it to Quendril.ini, in those letters."))}});
            continue;
        }
        judging.add(FindingId::settingsMisnamed, warning, seen.file->shown, 0,
                    tr(msg("doctor: settings-misnamed",
                           "named {name}, so the plug-in does not read it: it reads only "
                           "Quendril.ini."),
                       fill),
                    {{"fix", tr(msg("doctor: settings-misnamed fix, beside the one the plug-in "
                                    "reads",
                                    "If this one holds your settings, delete {file} and rename "
                                    "this one to Quendril.ini."),
                                fill)}});
    }
}

void lookElsewhere(Judging& judging, const std::string& folder)
{
    std::vector<std::string> folders = {""};
    // Beside every copy, loaded or not: an old copy keeps its settings beside it.
    for (const PluginSeen& copy : judging.survey.copies)
    {
        folders.emplace_back(parentKey(copy.file->key));
    }
    for (const EditionSeen& seen : judging.survey.editions)
    {
        // An edition without a loader has no list of folders to add.
        if (seen.loader)
        {
            folders.insert(folders.end(), seen.loader->reads.folders.begin(),
                           seen.loader->reads.folders.end());
        }
    }
    // std::unique drops only equal neighbours, so the sort must come first. A copy in the game
    // folder adds the empty key a second time, and without this its settings file would be told
    // twice. Sorting also puts the game folder first among these findings.
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& where : folders)
    {
        const SettingsFileSeen* other = settingsFileIn(judging.survey, where);
        if (where != folder && other != nullptr && other->file->file)
        {
            // A folder under the name is none the plug-in reads.
            const SettingsFileSeen* read = settingsFileIn(judging.survey, folder);
            // Decides both texts below. With a plain file already in the right place, the player
            // is told to replace it; otherwise moving this one there is enough.
            const bool readOneThere = read != nullptr && read->file->file;
            const std::string message =
                readOneThere
                    ? judging.aboutFolder(
                          folder,
                          msg("doctor: settings-elsewhere, one where the plug-in reads it, the "
                              "game folder",
                              "the plug-in does not read this Quendril.ini: it reads the one in "
                              "the game folder, where it is loaded from."),
                          msg("doctor: settings-elsewhere, one where the plug-in reads it",
                              "the plug-in does not read this Quendril.ini: it reads the one in "
                              "{folder}, where it is loaded from."))
                    : judging.aboutFolder(
                          folder,
                          msg("doctor: settings-elsewhere, the game folder",
                              "the plug-in does not read this Quendril.ini: it reads "
                              "Quendril.ini only in the game folder, where it is loaded from."),
                          msg("doctor: settings-elsewhere",
                              "the plug-in does not read this Quendril.ini: it reads "
                              "Quendril.ini only in {folder}, where it is loaded from."));
            const std::string fix =
                readOneThere
                    ? judging.aboutFolder(
                          folder,
                          msg("doctor: settings-elsewhere fix, one where the plug-in reads it, "
                              "the game folder",
                              "Move it into the game folder, in place of the one there, if this "
                              "one holds your settings."),
                          msg("doctor: settings-elsewhere fix, one where the plug-in reads it",
                              "Move it into {folder}, in place of the one there, if this one "
                              "holds your settings."))
                    : judging.aboutFolder(
                          folder,
                          msg("doctor: settings-elsewhere fix, the game folder",
                              "Move it into the game folder."),
                          msg("doctor: settings-elsewhere fix", "Move it into {folder}."));
            judging.add(FindingId::settingsElsewhere, warning, other->file->shown, 0, message,
                        {{"fix", fix}});
        }
    }
}

} // namespace

// Finds the folder and the entry the plug-in reads, tells of settings files it does not read, then
// judges the entry itself. That last part ends in one of four ways: missing, a folder, unreadable,
// or checked line by line.
void judgeSettings(Judging& judging)
{
    const std::string folder = settingsFolder(judging.survey);
    const SettingsFileSeen* seen = settingsFileIn(judging.survey, folder);
    const FolderEntry* file = seen ? seen->file : nullptr;
    // The findings need a file name even when there is no file, so the plain name stands in.
    const std::string shown = file ? file->shown : std::string(settingsName);
    // These three run before the early returns below. Otherwise a player whose only settings file
    // is Quendril.ini.txt would hear that the defaults apply, but not why.
    lookForMisnamed(judging, folder, file != nullptr);
    lookForVariants(judging, folder);
    lookElsewhere(judging, folder);
    if (file == nullptr)
    {
        // Only information, as the plug-in works without the file. The result handed to valuesOf
        // is built with nothing read from a file, so the values told are the defaults.
        judging.add(
            FindingId::settingsMissing, info, shown, 0,
            judging.aboutFolder(
                folder,
                msg("doctor: settings-missing in the game folder ({values}: what each setting "
                    "means)",
                    "there is no Quendril.ini in the game folder, so the defaults apply: "
                    "{values}."),
                msg("doctor: settings-missing ({values}: what each setting means)",
                    "there is no Quendril.ini in {folder}, so the defaults apply: {values}."),
                {{"values", valuesText(valuesOf({shown, std::nullopt, {}, std::nullopt}))}}));
        return;
    }
    // A folder has no content to check, so the judgement ends here.
    if (file->folder)
    {
        judging.add(FindingId::settingsWarning, warning, shown, 0, settingsUnreadableText(*seen),
                    {{"fix", judging.newSettingsFileFix(*file, false)}});
        return;
    }
    const std::optional<std::string>& bytes = seen->bytes;
    if (!bytes)
    {
        // Held open by another program, perhaps the running game: it may hold the player's
        // settings, so nothing here says to write over it.
        const bool held = file->file && !seen->tooLarge;
        // A file that is too large, or is no plain file, does not count as held: for those the fix
        // is a new settings file. Only a plain file of acceptable size gets the advice to close
        // the program that holds it.
        judging.add(FindingId::settingsWarning, warning, shown, 0,
                    common::printable(settingsUnreadableText(*seen)),
                    {{"fix", held ? tr(msg("doctor: settings-warning fix, Quendril.ini cannot be "
                                           "read",
                                           "Close the program that holds it (the game, an "
                                           "editor), then look again."))
                                  : judging.newSettingsFileFix(*file, true)}});
        return;
    }
    // Checks the bytes taken with the survey and does not read the disk again, so this verdict
    // fits the snapshot that the other findings come from.
    const CheckResult result = checkBytes(shown, *bytes);
    // The loop variable hides the severity constant of the same name, which is why the severity is
    // written out as Severity::warning here. The empty fix leaves each message of the check to
    // stand alone.
    for (const Warning& warning : result.warnings)
    {
        judging.add(FindingId::settingsWarning, Severity::warning, shown, warning.line,
                    common::printable(warning.message), {{"fix", ""}});
    }
    // Said only when the check found nothing, so settings-ok never stands beside a warning from
    // the same check.
    if (result.warnings.empty())
    {
        judging.add(FindingId::settingsOk, ok, shown, 0,
                    tr(msg("doctor: settings-ok ({values}: what each setting means)",
                           "the settings are fine: {values}."),
                       {{"values", valuesText(valuesOf(result))}}));
    }
}

} // namespace ini

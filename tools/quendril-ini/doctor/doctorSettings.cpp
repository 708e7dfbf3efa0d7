// The doctor's judge of the settings: the Quendril.ini the plug-in reads, and those it does not.
#include <algorithm>

#include "common/asciiCase.h"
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

std::string capitalised(std::string text)
{
    if (!text.empty())
    {
        text[0] = common::asciiUpper(text[0]);
    }
    return text;
}

std::string valuesText(const SettingValues& values)
{
    std::string text;
    for (std::size_t setting = 0; setting < values.size(); ++setting)
    {
        text += (setting == 0 ? "" : "; ") + settingMeaning(setting, values[setting]);
    }
    return text;
}

// The folder whose Quendril.ini the plug-in reads: the loaded copy's.
std::string settingsFolder(const Survey& survey)
{
    return !survey.copies.empty() && survey.copies.front().loaded
               ? survey.copies.front().settingsFolder
               : "";
}

void lookForMisnamed(Judging& judging, const std::string& folder, bool realOneThere)
{
    std::vector<std::string> folders = {folder};
    if (!folder.empty())
    {
        folders.emplace_back("");
    }
    for (const std::string& where : folders)
    {
        for (const FolderEntry* entry : judging.snapshot().in(where))
        {
            if (!entry->file || !isMisnamedSettingsFile(entry->name))
            {
                continue;
            }
            judging.add(
                FindingId::settingsMisnamed, warning, entry->shown, 0,
                "named " + common::printable(entry->name) +
                    ", so the plug-in does not read it: it reads only Quendril.ini" +
                    (where == folder ? "" : " in " + judging.folderName(folder)) + ".",
                {{"fix", realOneThere
                             ? "If this one holds your settings, delete " +
                                   judging.folderName(keyIn(folder, settingsName)) +
                                   " and rename this one to Quendril.ini."
                             : "Rename it to Quendril.ini" +
                                   std::string(where == folder ? ""
                                                               : " and move it into " +
                                                                     judging.folderName(folder)) +
                                   " (with File name extensions shown in "
                                   "Explorer's View menu, to see the whole name)."}});
        }
    }
}

void lookElsewhere(Judging& judging, const std::string& folder)
{
    std::vector<std::string> folders = {""};
    for (const PluginSeen& copy : judging.survey.copies)
    {
        if (copy.loaded)
        {
            folders.emplace_back(parentKey(copy.file->key));
        }
    }
    for (const EditionSeen& seen : judging.survey.editions)
    {
        if (seen.loader)
        {
            folders.insert(folders.end(), seen.loader->reads.folders.begin(),
                           seen.loader->reads.folders.end());
        }
    }
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& where : folders)
    {
        const FolderEntry* other = judging.snapshot().find(keyIn(where, settingsName));
        if (where != folder && other != nullptr && other->file)
        {
            const bool readOneThere =
                judging.snapshot().find(keyIn(folder, settingsName)) != nullptr;
            judging.add(FindingId::settingsElsewhere, warning, other->shown, 0,
                        "the plug-in does not read this Quendril.ini: it reads " +
                            std::string(readOneThere ? "the one in " : "Quendril.ini only in ") +
                            judging.folderName(folder) + ", where it is loaded from.",
                        {{"folder", judging.folderName(folder) +
                                        (readOneThere ? ", in place of the one there, "
                                                        "if this one holds your settings"
                                                      : "")}});
        }
    }
}

} // namespace

void judgeSettings(Judging& judging)
{
    const std::string folder = settingsFolder(judging.survey);
    const FolderEntry* file = judging.snapshot().find(keyIn(folder, settingsName));
    const std::string shown = file ? file->shown : std::string(settingsName);
    lookForMisnamed(judging, folder, file != nullptr);
    lookElsewhere(judging, folder);
    if (file == nullptr)
    {
        judging.add(FindingId::settingsMissing, info, shown, 0,
                    "there is no Quendril.ini in " + judging.folderName(folder) +
                        ", so the defaults apply: " +
                        valuesText(valuesOf({shown, std::nullopt, {}, std::nullopt})) + ".");
        return;
    }
    if (file->folder)
    {
        judging.add(FindingId::settingsWarning, warning, shown, 0,
                    "is a folder, not a settings file, so the defaults apply.",
                    {{"fix", "Remove or rename the folder " + shown + ", then " +
                                 judging.newSettingsFile(*file, false)}});
        return;
    }
    const std::optional<std::string> bytes =
        judging.snapshot().bytes(*file, largestSettingsFile + 1);
    if (file->file && !bytes)
    {
        // Held open by another program, perhaps the running game: it may hold the player's
        // settings, so nothing here says to write over it.
        judging.add(FindingId::settingsWarning, warning, shown, 0,
                    shown + ": cannot be read: another program may hold it open.",
                    {{"fix", "Close the program that holds it (the game, an editor), then look "
                             "again."}});
        return;
    }
    const std::optional<std::string> problem =
        !file->file
            ? std::optional(shown + ": is not a plain file, so it cannot be a settings file.")
            : tooLargeForSettings(shown, bytes->size());
    if (problem)
    {
        judging.add(FindingId::settingsWarning, warning, shown, 0, common::printable(*problem),
                    {{"fix", capitalised(judging.newSettingsFile(*file, true))}});
        return;
    }
    const CheckResult result = checkBytes(shown, *bytes);
    for (const Warning& warning : result.warnings)
    {
        judging.add(FindingId::settingsWarning, Severity::warning, shown, warning.line,
                    common::printable(warning.message), {{"fix", ""}});
    }
    if (result.warnings.empty())
    {
        judging.add(FindingId::settingsOk, ok, shown, 0,
                    "the settings are fine: " + valuesText(valuesOf(result)) + ".");
    }
}

} // namespace ini

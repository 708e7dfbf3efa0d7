// The doctor's rules for the settings: the Quendril.ini the plug-in reads, and those it does not.
#include <algorithm>

#include "common/printableText.h"
#include "tools/quendril-ini/doctor/doctorRules.h"
#include "tools/quendril-ini/pathText.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

std::string valuesText(const SettingValues& values)
{
    std::string text;
    for (std::size_t setting = 0; setting < values.size(); ++setting)
    {
        text += (setting == 0 ? "" : "; ") + settingMeaning(setting, values[setting]);
    }
    return text;
}

} // namespace

// The folder whose Quendril.ini the plug-in reads: its current folder while it loads, which
// is the game folder under the zip's loaders, and the plug-in's own under Ultimate ASI Loader.
std::string Doctor::settingsFolder() const
{
    if (!copies_.empty() && copies_.front().loader &&
        copies_.front().loader->kind == LoaderKind::ultimate)
    {
        return std::string(parentKey(copies_.front().file->key));
    }
    return "";
}

void Doctor::lookAtSettings()
{
    const std::string folder = settingsFolder();
    const FolderEntry* file = snapshot_.find(keyIn(folder, settingsName));
    const std::string shown = file ? file->shown : std::string(settingsName);
    lookForMisnamed(folder, file != nullptr);
    lookElsewhere(folder);
    if (file == nullptr)
    {
        add("settings-missing", info, shown, 0,
            "there is no Quendril.ini in " + folderName(folder) + ", so the defaults apply: " +
                valuesText(valuesOf({shown, std::nullopt, {}, std::nullopt})) + ".");
        return;
    }
    if (file->folder)
    {
        add("settings-warning", warning, shown, 0,
            "is a folder, not a settings file, so the defaults apply.",
            {{"fix", "Remove or rename the folder " + shown +
                         ", then write the file with: quendril-ini new \"" + commandPath(*file) +
                         "\""}});
        return;
    }
    const std::optional<std::string> bytes = snapshot_.bytes(*file, largestSettingsFile + 1);
    const std::optional<std::string> problem =
        !file->file
            ? std::optional(shown + ": is not a plain file, so it cannot be a settings file.")
        : !bytes ? std::optional(shown + ": cannot be read.")
                 : tooLargeForSettings(shown, bytes->size());
    if (problem)
    {
        add("settings-warning", warning, shown, 0, common::printable(*problem),
            {{"fix",
              "Write a new one with: quendril-ini new --force \"" + commandPath(*file) + "\""}});
        return;
    }
    const CheckResult result = checkBytes(shown, *bytes);
    for (const Warning& warning : result.warnings)
    {
        add("settings-warning", Severity::warning, shown, warning.line,
            common::printable(warning.message), {{"fix", ""}});
    }
    if (result.warnings.empty())
    {
        add("settings-ok", ok, shown, 0,
            "the settings are fine: " + valuesText(valuesOf(result)) + ".");
    }
}

void Doctor::lookForMisnamed(const std::string& folder, bool realOneThere)
{
    std::vector<std::string> folders = {folder};
    if (!folder.empty())
    {
        folders.emplace_back("");
    }
    for (const std::string& where : folders)
    {
        for (const FolderEntry* entry : snapshot_.in(where))
        {
            if (!entry->file || !isMisnamedSettingsFile(entry->name))
            {
                continue;
            }
            add("settings-misnamed", warning, entry->shown, 0,
                "named " + common::printable(entry->name) +
                    ", so the plug-in does not read it: it reads only Quendril.ini" +
                    (where == folder ? "" : " in " + folderName(folder)) + ".",
                {{"fix", realOneThere ? "If this one holds your settings, delete " +
                                            folderName(keyIn(folder, settingsName)) +
                                            " and rename this one to Quendril.ini."
                                      : "Rename it to Quendril.ini" +
                                            std::string(where == folder ? ""
                                                                        : " and move it into " +
                                                                              folderName(folder)) +
                                            " (with File name extensions shown in "
                                            "Explorer's View menu, to see the whole name)."}});
        }
    }
}

void Doctor::lookElsewhere(const std::string& folder)
{
    std::vector<std::string> folders = {""};
    for (const PluginCopy& copy : copies_)
    {
        folders.emplace_back(parentKey(copy.file->key));
    }
    for (const EditionFound& found : found_)
    {
        if (found.loader)
        {
            const LoaderFolders read = foldersRead(*found.loader, snapshot_);
            folders.insert(folders.end(), read.folders.begin(), read.folders.end());
        }
    }
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& where : folders)
    {
        const FolderEntry* other = snapshot_.find(keyIn(where, settingsName));
        if (where != folder && other != nullptr && other->file)
        {
            const bool readOneThere = snapshot_.find(keyIn(folder, settingsName)) != nullptr;
            add("settings-elsewhere", warning, other->shown, 0,
                "the plug-in does not read this Quendril.ini: it reads " +
                    std::string(readOneThere ? "the one in " : "Quendril.ini only in ") +
                    folderName(folder) + ", where it is loaded from.",
                {{"folder", folderName(folder) + (readOneThere ? ", in place of the one there, "
                                                                 "if this one holds your settings"
                                                               : "")}});
        }
    }
}

} // namespace ini

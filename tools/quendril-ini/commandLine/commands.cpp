/*
 * Builds an answer for a command as text, JSON and an exit status, then shows it and returns the
 * status. The run functions print nothing themselves; reportAndPause hands their answer to report,
 * which picks the stream and settles the final status, and then may hold the window open. Install
 * and uninstall put their questions while their answer is still being built, so before report
 * prints. The default and dropped commands do no work of their own: they look at the program's
 * folder or the given path and pass on to another command.
 */
#include "tools/quendril-ini/commandLine/commands.h"

#include <algorithm>
#include <iostream>

#include "common/printableText.h"
#include "tools/quendril-ini/doctor/gameSetup.h"
#include "tools/quendril-ini/gameFileNames.h"
#include "tools/quendril-ini/install/installing.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/platform/doctorOnDisk.h"
#include "tools/quendril-ini/platform/platform.h"
#include "tools/quendril-ini/platform/settingsFiles.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/lookups.h"
#include "tools/quendril-ini/settings/settingsChoice.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

// A refusal as the standard error shows it: after the program's name, with the language's colon.
std::string refusalLine(const std::string& refusal)
{
    return tr(msg("all commands: a refusal on the standard error, after the program's name",
                  "quendril-ini: {refusal}"),
              {{"refusal", refusal}});
}

Answer runCheck(const std::optional<std::string>& named)
{
    // Without a name, the file the game would find here, in whatever letter case it has.
    const std::string fileName = named.value_or(findFileName(".", "Quendril.ini"));
    const fs::path path = fs::u8path(fileName);
    const SettingsFileBytes file = readSettingsFile(path, fileName);
    // Only the name chosen here may be missing without a refusal: the answer then has no bytes to
    // check but still tells of the platform. A name the player gave goes on to the refusal below
    // when it yields no bytes.
    if (file.missing && !named)
    {
        return checkAnswer({fileName, std::nullopt, {}, readWithPlatform(path)});
    }
    if (!file.bytes)
    {
        return checkRefusal(fileName, file.problem);
    }
    CheckResult result = checkBytes(fileName, *file.bytes);
    // checkBytes gets the name and the bytes alone, so what the platform adds is read from the
    // path and has to be set before the answer is made.
    result.platform = readWithPlatform(path);
    return checkAnswer(result);
}

Answer runNew(const std::string& fileName, const std::string& mode, const std::string& key,
              const std::string& weapon, bool force)
{
    // Holds either the accepted values or the list of refusals, so nothing is written unless mode,
    // key and weapon all passed.
    const auto choice = chooseSettings(mode, key, weapon);
    if (const auto* refusals = std::get_if<std::vector<Refusal>>(&choice))
    {
        return refusal(refusalText(*refusals), {{"file", common::printable(fileName)}});
    }
    const SettingValues& values = std::get<SettingValues>(choice);
    const std::string text = settingsFileText(values);
    // A value here is the reason the file was not written; an empty optional means success. The
    // path is made from the name as given, while the shown name goes through printable.
    if (const auto why = writeSettingsFile(fs::u8path(fileName), fileName, text, force))
    {
        return refusal(*why, {{"file", common::printable(fileName)}});
    }
    Answer answer;
    answer.text = tr(msg("new: the file written", "Wrote {file}: {mode}, {key}, {weapon}"),
                     {{"file", common::printable(fileName)},
                      {"mode", settingMeaning(modeSetting, values[modeSetting])},
                      {"key", settingMeaning(keySetting, values[keySetting])},
                      {"weapon", settingMeaning(weaponSetting, values[weaponSetting])}}) +
                  "\n";
    answer.json = {{"file", common::printable(fileName)}, {"written", true}};
    // The text above gives the meaning of each value; the JSON gives the value itself under the
    // setting's own key, beside "file" and "written".
    for (std::size_t setting = 0; setting < settingCount; ++setting)
    {
        answer.json[std::string(settingInfos()[setting].key)] = values[setting];
    }
    return answer;
}

Answer runDoctor(const std::string& folder)
{
    return doctorAnswer(fs::u8path(folder), folder);
}

nlohmann::ordered_json installJson(const Install& install)
{
    // The edition pointer is followed without a test, so an install must have one. An empty
    // version becomes JSON null, not an empty string.
    return {{"folder", shownPath(install.folder)},
            {"edition", install.edition->id},
            {"version", install.version.empty() ? nlohmann::ordered_json(nullptr)
                                                : nlohmann::ordered_json(install.version)},
            {"source", sourceId(install.source)}};
}

Answer runFind()
{
    const InstallsFound found = installsHere();
    Answer answer;
    // Finding no install is status 1, not a refusal, so the lists below are still filled. Skipped
    // records do not change the status.
    answer.status = found.installs.empty() ? 1 : 0;
    answer.json["installs"] = nlohmann::ordered_json::array();
    const std::size_t count = found.installs.size();
    answer.text = installsFoundHeading(count) + "\n";
    for (const Install& install : found.installs)
    {
        answer.text += "  " + installLine(install, shownPath(install.folder)) + "\n";
        answer.json["installs"].push_back(installJson(install));
    }
    // Made as an array even when nothing was skipped, so that a script finds the key either way.
    answer.json["skipped"] = nlohmann::ordered_json::array();
    if (!found.skipped.empty())
    {
        answer.text += skippedRecordsHeading() + "\n";
    }
    for (const SkippedRecord& skipped : found.skipped)
    {
        answer.text += "  " + skipped.record + ": " + skipped.why + "\n";
        answer.json["skipped"].push_back({{"record", skipped.record}, {"why", skipped.why}});
    }
    if (!found.unseen.empty())
    {
        answer.text += found.unseen + "\n";
    }
    return answer;
}

// Players are told to double-click the tool; where that is not in a game folder, it looks at
// every install it finds.
Answer runDoctorHere()
{
    const fs::path own = programFolder();
    std::error_code error;
    const fs::path here = fs::current_path(error);
    // The program's own folder comes first, even when it was started in another game folder.
    if (isGameFolder(own))
    {
        return doctorAnswer(own, utf8Path(own));
    }
    // When the starting folder holds the game, an empty result stands in for the search. That
    // spares the search and leads to the branch below, which also serves when no install is found.
    const InstallsFound found = isGameFolder(here) ? InstallsFound() : installsHere();
    if (found.installs.empty())
    {
        return doctorAnswer(here, utf8Path(here));
    }
    Answer answer;
    answer.json["installs"] = nlohmann::ordered_json::array();
    for (const Install& install : found.installs)
    {
        const Answer report = doctorAnswer(install.folder, utf8Path(install.folder));
        // A blank line goes between two reports, but not before the first.
        answer.text +=
            (answer.text.empty() ? "" : "\n") + inRow({installIntroduction(install), report.text});
        nlohmann::ordered_json json = installJson(install);
        json["report"] = report.json;
        answer.json["installs"].push_back(std::move(json));
        // The highest status wins: reports of 0, 1 and 0 give 1.
        answer.status = std::max(answer.status, report.status);
    }
    return answer;
}

// A file of the game's setup, in any letter case: the game, the script host, a loader, a plug-in,
// and the logs of the host and of the zip's loaders.
bool isGameSetupFile(const fs::path& file)
{
    const std::string name = utf8Path(file.filename());
    std::vector<std::string_view> names = {hostName, hostLogName, loaderLogName};
    for (const Edition& edition : editions())
    {
        names.push_back(edition.executable);
    }
    const std::vector<std::string_view> loaders = allLoaderNames();
    names.insert(names.end(), loaders.begin(), loaders.end());
    // The length test keeps substr within the name and asks for something before the ending:
    // "a.asi" counts, ".asi" alone does not.
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view known) { return sameName(name, known); }) ||
           (name.size() > 4 && sameName(std::string_view(name).substr(name.size() - 4), ".asi"));
}

int report(const Answer& answer, const Output& output)
{
    const bool json = output.json;
    if (json)
    {
        // Which language its messages are in, for scripts and the page; a list (hash --list,
        // key --list) is an array, which has no place for it.
        nlohmann::ordered_json told = answer.json;
        if (told.is_object())
        {
            told["lang"] = languageInUse().code;
        }
        std::cout << told.dump(2) << "\n";
    }
    // A refusal goes to the standard error under --json too, where its JSON has already gone to
    // the standard output. Other answers print their text only without --json.
    if (answer.status == 2)
    {
        std::cerr << refusalLine(answer.text) << "\n";
    }
    else if (!json)
    {
        std::cout << answer.text;
    }
    // A full disk or a closed pipe: the answer is lost, which a script must not take for fine;
    // yet what the command did stands (install's files are written), which 2 would deny. A
    // refusal stays 2: its reason went to the standard error.
    if (!std::cout.flush())
    {
        std::cerr << refusalLine(tr(msg("all commands: refusal",
                                        "the answer could not be written to the standard output.")))
                  << "\n";
        // Reached only when the flush failed, so statuses 0 and 1 both become answerNotWritten
        // here.
        return answer.status == 2 ? 2 : answerNotWritten;
    }
    return answer.status;
}

int reportAndPause(const Answer& answer, const Output& output)
{
    // The status is settled before the wait, so nothing typed at the prompt, nor the end of the
    // input, can change it.
    const int status = report(answer, output);
    if (output.pause || consoleIsOurs())
    {
        // Under --json standard output holds the one JSON object alone.
        std::ostream& window = output.json ? std::cerr : std::cout;
        window << "\n"
               << tr(msg("all commands: before the window closes",
                         "Press Enter to close this window."))
               << std::endl;
        std::string line;
        // What is typed is dropped. At the end of the input getline returns at once, so a run
        // without input does not hang here.
        std::getline(std::cin, line);
    }
    return status;
}

} // namespace

int checkCommand(const std::optional<std::string>& file, const Output& output)
{
    return reportAndPause(runCheck(file), output);
}

int doctorCommand(const std::optional<std::string>& folder, const Output& output)
{
    return reportAndPause(folder ? runDoctor(*folder) : runDoctorHere(), output);
}

int findCommand(const Output& output)
{
    return reportAndPause(runFind(), output);
}

int installCommand(const std::optional<std::string>& folder, bool yes, const Output& output)
{
    return reportAndPause(install(folder, {yes, output.json}), output);
}

int uninstallCommand(const std::optional<std::string>& folder, bool yes, const Output& output)
{
    return reportAndPause(uninstall(folder, {yes, output.json}), output);
}

int defaultCommand(const Output& output)
{
    // The folder the program lies in decides, not the one it was started in. No folder is passed
    // on, so the command called picks it.
    return isReleaseFolder(programFolder()) ? installCommand(std::nullopt, false, output)
                                            : doctorCommand(std::nullopt, output);
}

int droppedCommand(const std::string& path, const Output& output)
{
    const fs::path dropped = pathOfUtf8(path);
    std::error_code error;
    // Folders are tested before file names, so a folder called "old.asi" is still treated as a
    // folder. An error while looking counts as no folder.
    if (fs::is_directory(dropped, error))
    {
        return isReleaseFolder(programFolder()) ? installCommand(path, false, output)
                                                : doctorCommand(path, output);
    }
    if (isGameSetupFile(dropped))
    {
        // A plug-in in scripts\ or a loader's log in a folder below: the game folder above it.
        const fs::path own = dropped.has_parent_path() ? dropped.parent_path() : fs::path(".");
        // For scripts\Quendril.asi, the parent "scripts" holds no game, so the game folder above
        // it is taken. With none above, the parent itself goes to the doctor. A bare file name has
        // no parent, and "." stands for it.
        return doctorCommand(utf8Path(isGameFolder(own) ? own : gameFolderAbove(own).value_or(own)),
                             output);
    }
    // A path that does not exist ends here too. As it is passed on as a named file, runCheck does
    // not take it for the default one.
    return checkCommand(path, output);
}

int hashCommand(const std::string& text, bool list, const Output& output)
{
    // With list set, the text is not looked at.
    return reportAndPause(list ? weaponList() : hashAnswer(text), output);
}

int keyCommand(const std::string& text, bool list, const Output& output)
{
    return reportAndPause(list ? keyList() : keyAnswer(text), output);
}

int newCommand(const std::string& file, const std::string& mode, const std::string& key,
               const std::string& weapon, bool force, const Output& output)
{
    return reportAndPause(runNew(file, mode, key, weapon, force), output);
}

int refuse(const std::string& reason, const Output& output)
{
    // Goes the same way as other answers, so a window opened for the program also stays open long
    // enough to read the reason.
    return reportAndPause(refusal(reason), output);
}

} // namespace ini

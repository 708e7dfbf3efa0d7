#include "tools/quendril-ini/commandLine/commands.h"

#include <iostream>

#include "common/printableText.h"
#include "tools/quendril-ini/commandLine/doctorOnDisk.h"
#include "tools/quendril-ini/commandLine/platform.h"
#include "tools/quendril-ini/commandLine/settingsFiles.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/lookups.h"
#include "tools/quendril-ini/settings/settingsChoice.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

Answer runCheck(const std::optional<std::string>& named)
{
    // Without a name, the file the game would find here, in whatever letter case it has.
    const std::string fileName = named.value_or(findSettingsFile("."));
    const fs::path path = fs::u8path(fileName);
    const SettingsFileBytes file = readSettingsFile(path, fileName);
    if (file.missing && !named)
    {
        return checkAnswer({fileName, std::nullopt, {}, readWithPlatform(path)});
    }
    if (!file.bytes)
    {
        return checkRefusal(fileName, file.problem);
    }
    CheckResult result = checkBytes(fileName, *file.bytes);
    result.platform = readWithPlatform(path);
    return checkAnswer(result);
}

Answer runNew(const std::string& fileName, const std::string& mode, const std::string& key,
              const std::string& weapon, bool force)
{
    const auto choice = chooseSettings(mode, key, weapon);
    if (const std::string* why = std::get_if<std::string>(&choice))
    {
        return refusal(*why, {{"file", common::printable(fileName)}});
    }
    const auto& [modeValue, keyValue, weaponValue] = std::get<SettingsChoice>(choice);
    const std::string text = settingsFileText(modeValue, keyValue, weaponValue);
    if (const auto why = writeSettingsFile(fs::u8path(fileName), fileName, text, force))
    {
        return refusal(*why, {{"file", common::printable(fileName)}});
    }
    Answer answer;
    answer.text = "Wrote " + common::printable(fileName) + ": " + modeMeaning(modeValue) + ", " +
                  keyMeaning(keyValue) + ", " + weaponMeaning(weaponValue) + "\n";
    answer.json = {{"file", common::printable(fileName)},
                   {"written", true},
                   {"Animation", modeValue},
                   {"EquipStrap", keyValue},
                   {"Strap", weaponValue}};
    return answer;
}

Answer runDoctor(const std::string& folder)
{
    return doctorAnswer(fs::u8path(folder), folder);
}

// Players are told to put the tool in the game folder and double-click it there.
Answer runDoctorHere()
{
    const fs::path own = programFolder();
    std::error_code error;
    const fs::path here = fs::current_path(error);
    return isGameFolder(own) ? doctorAnswer(own, utf8Path(own))
                             : doctorAnswer(here, utf8Path(here));
}

int report(const Answer& answer, const Output& output)
{
    const bool json = output.json;
    if (json)
    {
        std::cout << answer.json.dump(2) << "\n";
    }
    if (answer.status == 2)
    {
        std::cerr << "quendril-ini: " << answer.text << "\n";
    }
    else if (!json)
    {
        std::cout << answer.text;
    }
    return answer.status;
}

int reportAndPause(const Answer& answer, const Output& output)
{
    const int status = report(answer, output);
    if (output.pause || consoleIsOurs())
    {
        std::cout << "\nPress Enter to close this window." << std::endl;
        std::string line;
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

int hashCommand(const std::string& text, bool list, const Output& output)
{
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
    return reportAndPause(refusal(reason), output);
}

} // namespace ini

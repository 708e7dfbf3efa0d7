/*
 * Puts the plug-in and its settings file into a game folder and takes them out again. Both
 * commands settle the folder through chooseTarget, look at what is there, ask the player, and test
 * that the files are not in use before the first change. Until that change a problem ends in a
 * refusal; after it, problems are gathered into the answer with status 1, because part of the work
 * stands. Install also checks its source files against the release's checksum list before any
 * question, and ends with the doctor's report.
 */
#include "tools/quendril-ini/commandLine/installing.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <variant>

#include "common/fileBytes.h"
#include "common/printableText.h"
#include "common/sha256.h"
#include "settings/settingsFile.h"
#include "tools/quendril-ini/checksumList.h"
#include "tools/quendril-ini/commandLine/doctorOnDisk.h"
#include "tools/quendril-ini/commandLine/platform.h"
#include "tools/quendril-ini/commandLine/settingsFiles.h"
#include "tools/quendril-ini/doctor/doctor.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

constexpr std::string_view pluginFile = "Quendril.asi";
constexpr std::string_view settingsFile = "Quendril.ini";
constexpr std::string_view sumsFile = "SHA256SUMS.txt";
// Beside the file it becomes, so that putting it in place is a rename on the same drive.
constexpr std::string_view partSuffix = ".quendril-part";

std::string shown(const fs::path& path)
{
    return common::printable(utf8Path(path));
}

// Added to a finished sentence, hence the leading space. It may only follow where no file has been
// touched yet.
const std::string nothingChanged = " Nothing was changed.";

// Where questions go: where the answer does not.
std::ostream& questions(const Asking& asking)
{
    return asking.json ? std::cerr : std::cout;
}

// The player's answer to a question; none when no answer can come.
std::optional<std::string> answer(const Asking& asking, const std::string& question)
{
    std::ostream& out = questions(asking);
    out << question << " " << std::flush;
    std::string line;
    if (!std::getline(std::cin, line))
    {
        // Ends the line the question was left on, so that what is printed next starts on its own
        // line.
        out << "\n";
        return std::nullopt;
    }
    // A line with a Windows ending may leave a carriage return, which would make Enter look like
    // an answer and "y" unlike "y".
    std::erase(line, '\r');
    return line;
}

// A question the player answers with Enter for yes; none when no answer can come.
std::optional<bool> confirm(const Asking& asking, const std::string& question)
{
    // With --yes the question is not even printed.
    if (asking.yes)
    {
        return true;
    }
    std::optional<std::string> line = answer(asking, question + " [Y/n]");
    if (!line)
    {
        return std::nullopt;
    }
    std::erase(*line, ' ');
    // Spaces are gone by now, so a line of spaces counts as Enter. Anything outside this list is a
    // no, "YES" included, so a mistyped answer does not agree to a change.
    return line->empty() || *line == "y" || *line == "Y" || *line == "yes" || *line == "Yes";
}

// The message says that nothing was written, so this may only be returned before the first write
// or removal.
Answer noAnswer()
{
    return refusal("no answer came (there is no console input), so nothing was written. Run it "
                   "in a window, or add --yes to answer yes.");
}

// The install to work on: the one named, the only one found, or the one the player picks.
struct Target
{
    // The path is for working on files; the title is only for showing.
    fs::path folder;
    std::string title; // "D:\Games\Grand Theft Auto V (Legacy 1.0.3095.0)"
};

std::variant<Target, Answer> chooseTarget(const std::optional<std::string>& named,
                                          const Asking& asking, std::string_view command)
{
    // A named folder is taken without searching for installs, and has to hold the game itself.
    if (named)
    {
        const fs::path folder = pathOfUtf8(*named);
        std::error_code error;
        if (!fs::is_directory(folder, error))
        {
            return refusal(common::printable(*named) + ": no such folder.");
        }
        // Named by the player, not found by a record: only the edition and version are shown.
        const std::vector<Install> here = installsIn(folder, RecordSource::steam, diskFiles());
        if (here.empty())
        {
            return refusal(common::printable(*named) +
                           ": not a game folder: it holds neither GTA5.exe nor GTA5_Enhanced.exe.");
        }
        return Target{folder, common::printable(*named) + " (" + editionAndVersion(here[0]) + ")"};
    }
    const InstallsFound found = installsHere();
    const auto title = [](const Install& install)
    { return shown(install.folder) + " (" + editionAndVersion(install) + ")"; };
    if (found.installs.empty())
    {
        return refusal("found no install of the game here (see quendril-ini find). Name the game "
                       "folder: quendril-ini " +
                       std::string(command) + " GAMEFOLDER");
    }
    if (found.installs.size() == 1)
    {
        return Target{found.installs.front().folder, title(found.installs.front())};
    }
    // --yes agrees to questions but cannot pick among installs, so the player has to name one.
    if (asking.yes)
    {
        return refusal("found " + std::to_string(found.installs.size()) +
                       " installs of the game; with --yes, name the one: quendril-ini " +
                       std::string(command) + " GAMEFOLDER --yes");
    }
    std::ostream& out = questions(asking);
    out << "Found " << found.installs.size() << " installs of the game:\n";
    for (std::size_t i = 0; i < found.installs.size(); ++i)
    {
        out << "  " << i + 1 << ". " << title(found.installs[i]) << "\n";
    }
    // Asks again until a number fits; the end of the input is the other way out.
    for (;;)
    {
        const std::optional<std::string> line =
            answer(asking, "Which one? [1-" + std::to_string(found.installs.size()) + "]");
        if (!line)
        {
            return noAnswer();
        }
        std::size_t chosen = 0;
        const char* last = line->data() + line->size();
        const auto [end, error] = std::from_chars(line->data(), last, chosen);
        // The whole line must be a number in range. With three installs "2" is taken; "2x" stops
        // before the end, " 2" does not parse because from_chars skips no spaces, and "0" and "4"
        // are out of range. The list is shown from 1, hence chosen - 1 below.
        if (error == std::errc() && end == last && chosen >= 1 && chosen <= found.installs.size())
        {
            return Target{found.installs[chosen - 1].folder, title(found.installs[chosen - 1])};
        }
    }
}

// The name a folder gives a file, in whatever letter case it has; the name itself when it has
// none.
fs::path existingName(const fs::path& folder, std::string_view name)
{
    return folder / pathOfUtf8(findFileName(folder, name));
}

// The release's files, checked against its SHA256SUMS.txt; the refusal when one is not there or
// not what the release shipped.
std::variant<std::string, Answer> releaseFile(const fs::path& release, std::string_view name,
                                              const std::string& sums)
{
    const fs::path file = release / name;
    const auto listed = listedChecksum(sums, name);
    std::optional<std::string> bytes = common::readWholeFile(file);
    if (!bytes)
    {
        return refusal(shown(file) + " is not there or cannot be read: run install from the "
                                     "unzipped release, which holds it.");
    }
    // The sum is taken over the very bytes that are returned, so what gets written later is what
    // was checked, even if the file changes in between.
    common::Sha256 hash;
    hash.add(*bytes);
    // A file the list does not name is refused just like one whose sum differs; only the wording
    // changes.
    if (!listed || *listed != hash.hexDigest())
    {
        return refusal(shown(file) + " is not the file that " + std::string(sumsFile) +
                       (listed ? " lists: it was changed or damaged since the release was made"
                               : " does not list it") +
                       ". Unzip the release again, or download it again.");
    }
    return std::move(*bytes);
}

// Writes a file beside the one it becomes, then puts it in place: a failure leaves no half file.
std::optional<std::string> writeInPlace(const fs::path& target, const std::string& bytes)
{
    fs::path part = target;
    part += std::string(partSuffix);
    std::error_code error;
    // Clears a part file that an earlier, interrupted run may have left.
    fs::remove(part, error);
    // The failures below go through this, so the part file is removed before the reason is
    // returned.
    const auto why = [&](const std::string& reason) -> std::optional<std::string>
    {
        fs::remove(part, error);
        return shown(target) + " could not be written: " + reason + ".";
    };
    {
        // Binary mode keeps the bytes as they were checked; text mode on Windows would change the
        // line ends.
        std::ofstream out(part, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing writes out what is still buffered, so a full disk shows in the test below. The
        // file also has to be closed before it can be renamed on Windows.
        out.close();
        if (!out)
        {
            return why("the folder cannot be written to");
        }
    }
    // Here a value means failure and carries the reason. The target is not touched before this
    // step.
    if (const auto failed = replaceFile(part, target))
    {
        return why(*failed);
    }
    return std::nullopt;
}

// Why nothing is done while the game runs.
Answer heldRefusal(const fs::path& file, std::string_view command)
{
    // Says that nothing was changed, so the test for files in use has to come before the first
    // change.
    return refusal(shown(file) +
                   " is in use by another program, the game most likely: close the game, then "
                   "run " +
                   std::string(command) + " again." + nothingChanged);
}

// The default settings file that a release writes: the release's own, and the helper's.
bool isDefaultSettings(const std::string& bytes)
{
    const auto own = common::readWholeFile(programFolder() / settingsFile);
    // The comparison is byte for byte: one edited comment or changed line end makes the file the
    // player's own. When the release's file cannot be read, only the built-in text counts.
    return bytes == settingsFileText(defaultSettings()) || (own && bytes == *own);
}

// The folder's copies relative to it, for the player: "scripts\Quendril.asi".
std::string inFolder(const fs::path& folder, const fs::path& file)
{
    // Works on the paths' text without looking at the disk: D:\Games\V\scripts\Quendril.asi within
    // D:\Games\V gives scripts\Quendril.asi.
    return shown(file.lexically_relative(folder));
}

} // namespace

InstallsFound installsHere()
{
    return findInstalls(gameRecordsHere(), diskFiles());
}

bool isReleaseFolder(const fs::path& folder)
{
    std::error_code error;
    // The game folder is ruled out because the release may have been unzipped right into it. Both
    // files are there then too, but the default command should run the doctor, not install.
    return fs::is_regular_file(folder / pluginFile, error) &&
           fs::is_regular_file(folder / sumsFile, error) && !isGameFolder(folder);
}

Answer install(const std::optional<std::string>& named, const Asking& asking)
{
    const fs::path release = programFolder();
    const auto sums = common::readWholeFile(release / sumsFile);
    if (!sums)
    {
        return refusal("install copies the release's files from beside quendril-ini, but " +
                       shown(release / sumsFile) +
                       " is not there: run it from the unzipped release.");
    }
    // Both files are read and checked before the player is asked anything, and stay in memory
    // until they are written.
    auto plugin = releaseFile(release, pluginFile, *sums);
    if (Answer* refused = std::get_if<Answer>(&plugin))
    {
        return *refused;
    }
    auto settings = releaseFile(release, settingsFile, *sums);
    if (Answer* refused = std::get_if<Answer>(&settings))
    {
        return *refused;
    }
    auto chosen = chooseTarget(named, asking, "install");
    if (Answer* refused = std::get_if<Answer>(&chosen))
    {
        return *refused;
    }
    const Target& target = std::get<Target>(chosen);
    const fs::path pluginTarget = existingName(target.folder, pluginFile);
    // Taken before anything is written, so it lists the copies that were there already.
    const PluginInstalled before = pluginInstalled(diskFiles(), target.folder);
    const fs::path settingsTarget = existingName(target.folder, settingsFile);
    std::error_code error;
    // Kept from before the first write, as it decides later between keeping the player's file and
    // writing the defaults.
    const bool settingsThere = fs::exists(settingsTarget, error);

    const auto yes =
        confirm(asking, "Install Quendril " QUENDRIL_VERSION " into " + target.title + "?");
    // No answer and a no are different results: an empty optional here, false below.
    if (!yes)
    {
        return noAnswer();
    }
    if (!*yes)
    {
        return refusal("not installed, as you answered." + nothingChanged);
    }
    // Every other copy would be loaded too, and each runs the draw.
    std::vector<fs::path> removing;
    std::vector<fs::path> keeping;
    for (const fs::path& copy : before.copies)
    {
        // Compares the files themselves, not their paths, so the copy about to be replaced is
        // passed over however its path is written. On a first install there is no target, the call
        // reports an error and returns false, and the player is asked about each copy.
        if (fs::equivalent(copy, pluginTarget, error))
        {
            continue;
        }
        const auto remove = confirm(asking, inFolder(target.folder, copy) +
                                                " is another copy of Quendril, which the loader "
                                                "would load too: one press would then draw and "
                                                "holster at once. Remove it?");
        // The answers are only gathered here and nothing is removed yet, so noAnswer still tells
        // the truth.
        if (!remove)
        {
            return noAnswer();
        }
        (*remove ? removing : keeping).push_back(copy);
    }
    // Every file to be removed or replaced is tested before the first one changes, so a running
    // game cannot leave the work half done at this point.
    std::vector<fs::path> touched = removing;
    touched.push_back(pluginTarget);
    for (const fs::path& file : touched)
    {
        // On a first install the target does not exist yet, so there is nothing to test.
        if (fs::exists(file, error) && heldByAnotherProgram(file))
        {
            return heldRefusal(file, "install");
        }
    }
    // Has to be asked before the write, after which the file is there in either case.
    const bool replacing = fs::exists(pluginTarget, error);
    // This is the first change. It comes before the removals, so when it fails the old copies are
    // all still there and the refusal is true.
    if (const auto failed = writeInPlace(pluginTarget, std::get<std::string>(plugin)))
    {
        return refusal(*failed + nothingChanged);
    }

    Answer answer;
    nlohmann::ordered_json json = {{"installed", true}, {"folder", shown(target.folder)}};
    std::string text = "Installed Quendril " QUENDRIL_VERSION " into " + target.title + ":\n";
    text += "  " + inFolder(target.folder, pluginTarget) +
            (replacing ? ": written, in place of the copy that was there\n" : ": written\n");
    json["written"] = {inFolder(target.folder, pluginTarget)};
    // From here on the plug-in is in place, so a problem no longer ends the command: it is noted,
    // and the status becomes 1 at the end.
    bool troubled = false;
    if (settingsThere)
    {
        // The player's own settings stay; what the plug-in will make of them is shown.
        const auto bytes = readSettingsFile(settingsTarget, shown(settingsTarget));
        // Settings that cannot be read give a refusal here, which is shown as part of the text and
        // counts as trouble, but does not stop the install.
        const Answer check =
            bytes.bytes
                ? checkAnswer(checkBytes(inFolder(target.folder, settingsTarget), *bytes.bytes))
                : refusal(bytes.problem);
        text +=
            "  " + inFolder(target.folder, settingsTarget) + ": kept, as it holds your settings";
        text += check.status == 0 ? "; checked, no problems\n" : "; checked:\n" + check.text;
        json["kept"] = {inFolder(target.folder, settingsTarget)};
        json["settings"] = check.json;
        troubled = troubled || check.status != 0;
    }
    else if (const auto failed = writeInPlace(settingsTarget, std::get<std::string>(settings)))
    {
        text += "  " + *failed + "\n";
        json["problems"].push_back(*failed);
        troubled = true;
    }
    else
    {
        text += "  " + inFolder(target.folder, settingsTarget) + ": written, with the defaults (" +
                modeMeaning(defaultAnimationMode) + ", " + keyMeaning(defaultEquipKey) + ", " +
                weaponMeaning(defaultStrapWeapon) + ")\n";
        json["written"].push_back(inFolder(target.folder, settingsTarget));
    }
    json["removed"] = nlohmann::ordered_json::array();
    // Only the copies the player agreed to remove, and only now that the new one is written.
    for (const fs::path& copy : removing)
    {
        if (fs::remove(copy, error))
        {
            text += "  " + inFolder(target.folder, copy) + ": removed\n";
            json["removed"].push_back(inFolder(target.folder, copy));
        }
        else
        {
            const std::string failed =
                inFolder(target.folder, copy) + " could not be removed: " + error.message();
            text += "  " + failed + "\n";
            json["problems"].push_back(failed);
            troubled = true;
        }
    }
    for (const fs::path& copy : keeping)
    {
        text += "  " + inFolder(target.folder, copy) + ": kept, as you answered\n";
    }
    // Runs last, so that it reports on the folder as the install leaves it.
    const Answer doctor = doctorAnswer(target.folder, utf8Path(target.folder));
    answer.text = text + "\n" + doctor.text;
    json["doctor"] = doctor.json;
    answer.json = std::move(json);
    // The doctor's status 2 also becomes 1: files were written, and report would show a 2 as a
    // refusal.
    answer.status = troubled || doctor.status != 0 ? 1 : 0;
    return answer;
}

Answer uninstall(const std::optional<std::string>& named, const Asking& asking)
{
    auto chosen = chooseTarget(named, asking, "uninstall");
    if (Answer* refused = std::get_if<Answer>(&chosen))
    {
        return *refused;
    }
    const Target& target = std::get<Target>(chosen);
    const PluginInstalled installed = pluginInstalled(diskFiles(), target.folder);
    // All copies found go, in whatever folder they lie, not just the one install would write.
    std::vector<fs::path> removing = installed.copies;
    std::optional<fs::path> keptSettings;
    if (installed.settings)
    {
        const auto bytes = common::readWholeFile(*installed.settings);
        // Settings that cannot be read are treated as the player's own and kept, since nothing
        // shows that they are the defaults.
        if (bytes && isDefaultSettings(*bytes))
        {
            removing.push_back(*installed.settings);
        }
        else
        {
            keptSettings = installed.settings;
        }
    }
    nlohmann::ordered_json json = {{"folder", shown(target.folder)},
                                   {"removed", nlohmann::ordered_json::array()}};
    const std::string keptText =
        keptSettings ? "Kept " + shown(*keptSettings) +
                           ": it holds settings of your own. Delete it yourself if you no longer "
                           "want them.\n"
                     : "";
    if (keptSettings)
    {
        json["kept"] = {inFolder(target.folder, *keptSettings)};
    }
    // Default settings left without a plug-in are in the list too, so they can still be removed;
    // this branch needs both to be absent.
    if (removing.empty())
    {
        Answer answer;
        answer.status = 1;
        answer.text = "Quendril is not installed in " + target.title +
                      ": the loader would load no copy of it. Nothing was removed.\n" + keptText;
        answer.json = std::move(json);
        return answer;
    }
    // "Quendril.asi, scripts\Quendril 0.9.asi and Quendril.ini"
    std::string list;
    // The last name is joined with "and", the others with commas: one gives "a", two "a and b",
    // three "a, b and c".
    for (std::size_t i = 0; i < removing.size(); ++i)
    {
        list += (i == 0                     ? ""
                 : i + 1 == removing.size() ? " and "
                                            : ", ") +
                inFolder(target.folder, removing[i]);
    }
    const auto yes = confirm(asking, "Remove " + list + " from " + target.title + "?");
    if (!yes)
    {
        return noAnswer();
    }
    if (!*yes)
    {
        return refusal("not removed, as you answered." + nothingChanged);
    }
    std::error_code error;
    // A loop of its own ahead of the removals, so that a file in use is found while the folder is
    // still whole.
    for (const fs::path& file : removing)
    {
        if (heldByAnotherProgram(file))
        {
            return heldRefusal(file, "uninstall");
        }
    }
    Answer answer;
    std::string removed;
    std::string failed;
    // A file that cannot be removed does not stop the rest; it is reported and makes the status 1.
    for (const fs::path& file : removing)
    {
        if (fs::remove(file, error))
        {
            removed += (removed.empty() ? "" : ", ") + inFolder(target.folder, file);
            json["removed"].push_back(inFolder(target.folder, file));
        }
        else
        {
            failed += "Could not remove " + shown(file) + ": " + error.message() + ".\n";
            answer.status = 1;
        }
    }
    // Each part is empty when it does not apply, so the text holds just what was removed, what
    // failed and what was kept.
    answer.text = (removed.empty() ? "" : "Removed from " + target.title + ": " + removed + ".\n") +
                  failed + keptText;
    answer.json = std::move(json);
    return answer;
}

} // namespace ini

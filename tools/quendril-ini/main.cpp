// quendril-ini: finds what stands between a player and a working hotkey, checks a player's
// Quendril.ini, gives the numbers for keys and weapons, and writes a correct file.
// Exit status: 0 fine, 1 warnings or problems, 2 could not run.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "common/printableText.h"
#include "gamedata/weapons.h"
#include "settings/settingsFile.h"
#include "tools/quendril-ini/commands.h"
#include "tools/quendril-ini/platform.h"
#include "tools/quendril-ini/settingsFiles.h"
#include "tools/quendril-ini/settingsReading.h"
#include "tools/quendril-ini/settingsText.h"

namespace fs = std::filesystem;

namespace
{

constexpr std::string_view usageHint = " Run quendril-ini --help for usage.";

// Whether a word is written as a path is: a path split at its blanks leaves such a word first.
bool looksLikePath(std::string_view word)
{
    return word.find_first_of("\\/:") != std::string_view::npos;
}

// The hint for words left over after a path: they were one path with blanks.
std::string quoteHint(const std::vector<std::string>& arguments, std::string_view firstExtra)
{
    const auto extra = std::find(arguments.begin(), arguments.end(), firstExtra);
    if (extra == arguments.begin() || extra == arguments.end() || !looksLikePath(*(extra - 1)))
    {
        return "";
    }
    std::string path;
    for (auto word = extra - 1; word != arguments.end() && !word->starts_with("-"); ++word)
    {
        path += (path.empty() ? "" : " ") + *word;
    }
    return " A path with blanks goes in quotes: \"" + common::printable(path) + "\".";
}

// The argument parser's complaint in the tool's own words.
std::string parseProblem(const CLI::ParseError& error, const std::vector<std::string>& arguments)
{
    const std::string what = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error))
    {
        // The parser lists them last first.
        std::vector<std::string> extras;
        std::istringstream words(what.substr(what.find(": ") + 2));
        for (std::string word; words >> word;)
        {
            extras.insert(extras.begin(), word);
        }
        const auto option =
            std::find_if(extras.begin(), extras.end(),
                         [](const std::string& word) { return word.starts_with("-"); });
        if (option != extras.end())
        {
            return "unknown option " + common::printable(*option) + ".";
        }
        std::string list;
        for (const std::string& word : extras)
        {
            list += (list.empty() ? "" : " ") + common::printable(word);
        }
        return "more arguments than the command takes: " + list +
               ". Each takes one file or name at most." +
               (extras.empty() ? "" : quoteHint(arguments, extras.front()));
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) &&
        what.find("subcommand") != std::string::npos)
    {
        return "a command is needed: check, doctor, hash, key or new.";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
    {
        return common::printable(what.substr(0, what.find(':'))) + " needs a value.";
    }
    return common::printable(what);
}

// What a file dropped on the program asks for: the doctor on its folder for a file of the game
// setup (the game, the script host, a plug-in), the check for anything else.
bool namesGameFile(const fs::path& file)
{
    const std::string name = ini::utf8Path(file.filename());
    return ini::sameName(name, "GTA5.exe") || ini::sameName(name, "GTA5_Enhanced.exe") ||
           ini::sameName(name, "ScriptHookV.dll") ||
           (name.size() > 4 &&
            ini::sameName(std::string_view(name).substr(name.size() - 4), ".asi"));
}

// Takes a flag out of the arguments wherever it stands, before the command too; after "--" it
// is a name.
bool takeFlag(std::vector<std::string>& arguments, std::string_view flag)
{
    const auto end = std::find(arguments.begin(), arguments.end(), "--");
    const auto first = std::remove(arguments.begin(), end, flag);
    const bool found = first != end;
    arguments.erase(first, end);
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Finds why the hotkey does nothing, checks Quendril.ini, gives the numbers for "
                 "keys and weapons, and writes a correct file. Without a command it looks at the "
                 "game folder; given a folder or a file, it looks at that. --json anywhere "
                 "prints one JSON object instead; --pause waits for Enter before it ends, as it "
                 "does when double-clicked.\n"
                 "Exit status: 0 fine, 1 warnings or problems, 2 could not run.",
                 "quendril-ini"};
    app.set_version_flag("--version", "quendril-ini " QUENDRIL_VERSION);
    app.require_subcommand(1);
    // Set before the commands, which take them over: on Windows the library would otherwise take
    // a path on the current drive, /Games/GTA V, for an option; commands are taken in any case.
    app.allow_windows_style_options(false);
    app.ignore_case();

    std::optional<std::string> checkFile;
    CLI::App* check = app.add_subcommand("check", "Show what the plug-in makes of a file, and "
                                                  "warn of likely mistakes");
    check->add_option("FILE", checkFile, "the file (default: Quendril.ini here, in any case)");

    std::string hashText;
    bool listWeapons = false;
    CLI::App* hash = app.add_subcommand("hash", "The game's hash of a weapon name, or the name "
                                                "of a hash");
    hash->add_option("NAME|NUMBER", hashText,
                     "WEAPON_COMBATPISTOL, \"Combat Pistol\", 1593441988, 0x5EF9FEC4, ...");
    hash->add_flag("--list", listWeapons, "every weapon this tool knows, with its hash");

    std::string keyText;
    bool listKeys = false;
    CLI::App* key = app.add_subcommand("key", "The virtual-key code of a key, or the key of a "
                                              "code");
    key->add_option("NAME|CODE", keyText, "F5, Numpad0, XButton1, 116, 0x74, ...");
    key->add_flag("--list", listKeys, "every key name, with its code");

    std::optional<std::string> doctorFolder;
    CLI::App* doctor = app.add_subcommand("doctor", "Find what stands between you and a working "
                                                    "hotkey, from the game folder and its logs");
    doctor->add_option("GAMEFOLDER", doctorFolder, "the game folder (default: here)");

    std::string newFile = "Quendril.ini";
    // The plug-in's own defaults.
    std::string newMode = std::to_string(defaultAnimationMode);
    std::string newKey = std::to_string(defaultEquipKey);
    std::string newWeapon(*gamedata::weaponName(defaultStrapWeapon));
    bool force = false;
    CLI::App* create = app.add_subcommand("new", "Write a commented Quendril.ini that passes the "
                                                 "check");
    create->add_option("FILE", newFile, "where to write it (default: Quendril.ini here)");
    create->add_option("--mode", newMode, "1, 2 or 3 (default " + newMode + ")");
    create->add_option("--key", newKey,
                       "the hotkey, by name or code (default " + ini::keyName(defaultEquipKey) +
                           ")");
    create->add_option("--weapon", newWeapon, "by name or hash (default " + newWeapon + ")");
    create->add_flag("--force", force, "replace the file if it is there");

    std::vector<std::string> arguments = ini::utf8Arguments(argc, argv);
    arguments.erase(arguments.begin()); // the program's own name
    // Windows' own ways to ask for help.
    std::replace_if(
        arguments.begin(), std::find(arguments.begin(), arguments.end(), "--"),
        [](const std::string& word) { return word == "/?" || word == "-?"; }, "--help");
    // --pause is for a shortcut that starts the tool in a window of its own.
    const ini::Output output{takeFlag(arguments, "--json"), takeFlag(arguments, "--pause")};

    if (arguments.empty())
    {
        return ini::doctorCommand(std::nullopt, output);
    }
    const auto commands = app.get_subcommands([](CLI::App*) { return true; });
    if (!arguments.front().starts_with("-") &&
        std::none_of(commands.begin(), commands.end(),
                     [&](CLI::App* command) { return command->check_name(arguments.front()); }))
    {
        // A folder dropped on the program is a game folder to look at; a file of the game's,
        // its folder; any other file, settings.
        std::error_code error;
        const fs::path path = fs::u8path(arguments.front());
        const fs::file_status dropped = fs::status(path, error);
        if (arguments.size() == 1 && fs::is_directory(dropped))
        {
            return ini::doctorCommand(arguments.front(), output);
        }
        if (arguments.size() == 1 && fs::exists(dropped) && namesGameFile(path))
        {
            const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
            return ini::doctorCommand(ini::utf8Path(folder), output);
        }
        if (arguments.size() == 1 && fs::exists(dropped))
        {
            return ini::checkCommand(arguments.front(), output);
        }
        return ini::refuse("unknown command \"" + common::printable(arguments.front()) +
                               "\"; the commands are check, doctor, hash, key and new." +
                               (arguments.size() > 1 ? quoteHint(arguments, arguments[1]) : "") +
                               std::string(usageHint),
                           output);
    }
    try
    {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::CallForVersion& e)
    {
        return app.exit(e);
    }
    catch (const CLI::ParseError& e)
    {
        return ini::refuse(parseProblem(e, arguments) + std::string(usageHint), output);
    }

    if (check->parsed())
    {
        return ini::checkCommand(checkFile, output);
    }
    if (doctor->parsed())
    {
        return ini::doctorCommand(doctorFolder, output);
    }
    if (hash->parsed())
    {
        return ini::hashCommand(hashText, listWeapons, output);
    }
    if (key->parsed())
    {
        return ini::keyCommand(keyText, listKeys, output);
    }
    return ini::newCommand(newFile, newMode, newKey, newWeapon, force, output);
}
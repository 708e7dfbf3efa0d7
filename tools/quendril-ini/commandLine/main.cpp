// quendril-ini: installs Quendril, finds what stands between a player and a working hotkey,
// checks a player's Quendril.ini, gives the numbers for keys and weapons, and writes a correct
// file. Exit status: 0 fine, 1 warnings or problems, 2 could not run, 3 ran but its answer could
// not be written.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>

#include "common/printableText.h"
#include "gamedata/weapons.h"
#include "settings/settingsFile.h"
#include "tools/quendril-ini/commandLine/commands.h"
#include "tools/quendril-ini/commandLine/languageAtStart.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/platform/platform.h"
#include "tools/quendril-ini/platform/settingsFiles.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace fs = std::filesystem;

namespace
{

using ini::Message;
using ini::msg;
using ini::tr;

// Follows every refusal of the command line.
std::string usageHint()
{
    return " " + tr(msg("all commands: after a refusal", "Run quendril-ini --help for usage."));
}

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
    return " " + tr(msg("all commands: after a refusal", "A path with blanks goes in quotes: "
                                                         "\"{path}\"."),
                    {{"path", common::printable(path)}});
}

// The commands' names as the parser has them, but the last: "check, doctor, hash".
std::string commandNamesButLast(const CLI::App& app)
{
    const std::vector<const CLI::App*> commands =
        app.get_subcommands([](const CLI::App*) { return true; });
    std::string names;
    for (std::size_t i = 0; i + 1 < commands.size(); ++i)
    {
        names += (i == 0 ? "" : tr(msg("lookup: between names in a list", ", "))) +
                 commands[i]->get_name();
    }
    return names;
}

// What is left over after the parse, which no command takes: an unknown option, or more
// arguments than the command takes.
std::string leftOverProblem(const std::vector<std::string>& left,
                            const std::vector<std::string>& arguments)
{
    const auto option = std::find_if(left.begin(), left.end(),
                                     [](const std::string& word) { return word.starts_with("-"); });
    if (option != left.end())
    {
        return tr(msg("all commands: refusal", "unknown option {option}."),
                  {{"option", common::printable(*option)}});
    }
    std::string list;
    for (const std::string& word : left)
    {
        list += (list.empty() ? "" : " ") + common::printable(word);
    }
    return tr(msg("all commands: refusal", "more arguments than the command takes: {words}. Each "
                                           "takes one file or name at most."),
              {{"words", list}}) +
           quoteHint(arguments, left.front());
}

// The option given last without the value it takes.
std::string optionWithoutValue(const CLI::App& app, const std::vector<std::string>& arguments)
{
    for (auto word = arguments.rbegin(); word != arguments.rend(); ++word)
    {
        for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        {
            const CLI::Option* option = command->get_option_no_throw(*word);
            if (option != nullptr && option->get_expected_min() > 0)
            {
                return common::printable(*word);
            }
        }
    }
    return "";
}

std::string optionsHeading()
{
    return tr(msg("help: heading of the options", "Options"));
}

// The flag given a value, as in --list=maybe: the parser converts nothing else here.
std::string flagWithValue(const std::vector<std::string>& arguments)
{
    const auto given = std::find_if(arguments.begin(), arguments.end(),
                                    [](const std::string& word) {
                                        return word.starts_with("-") && word.find('=') != word.npos;
                                    });
    return given == arguments.end() ? "" : common::printable(given->substr(0, given->find('=')));
}

// The words of the help that the parser writes: its headings, and the kind of value an option
// takes; set before the commands, which share the formatter and take the defaults over.
void useOurHelpWords(CLI::App& app)
{
    const auto formatter = app.get_formatter();
    formatter->label("Usage", tr(msg("help: before the way to run it", "Usage")));
    formatter->label("OPTIONS", tr(msg("help: in the way to run it", "OPTIONS")));
    formatter->label("SUBCOMMAND", tr(msg("help: in the way to run it", "SUBCOMMAND")));
    formatter->label("SUBCOMMANDS", tr(msg("help: in the way to run it", "SUBCOMMANDS")));
    formatter->label("Positionals", tr(msg("help: heading of the arguments", "Positionals")));
    formatter->label("REQUIRED", tr(msg("help: after an argument that must be given", "REQUIRED")));
    app.option_defaults()->group(optionsHeading());
    app.set_help_flag("-h,--help",
                      tr(msg("help: option --help", "Print this help message and exit")));
    app.set_version_flag(
        "--version", "quendril-ini " QUENDRIL_VERSION,
        tr(msg("help: option --version", "Display program version information and exit")));
}

// The parser puts each command's --help under a heading of its own before it takes over ours.
void headOptions(CLI::App& app)
{
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    {
        command->get_help_ptr()->group(optionsHeading());
        command->group(tr(msg("help: heading of the commands", "Subcommands")));
    }
}

// The kind of value that every option and argument here takes.
std::string textKind()
{
    return tr(msg("help: the kind of value an option takes", "TEXT"));
}

// The command that the parse chose, run once it is done; none: the doctor, here.
using Command = std::function<int(const ini::Output&)>;

// Each command: its arguments and options, and a callback that chooses it.

// check and doctor: a file or folder, which has a default.
void addOnePath(CLI::App& app, Command& chosen, const std::string& name,
                const std::string& description, const std::string& argument,
                const std::string& argumentHelp,
                int (*run)(const std::optional<std::string>&, const ini::Output&))
{
    auto path = std::make_shared<std::optional<std::string>>();
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option(argument, *path, argumentHelp)->type_name(textKind());
    command->callback(
        [&chosen, path, run]
        { chosen = [path, run](const ini::Output& output) { return run(*path, output); }; });
}

// hash and key: a name or number to look up, or --list.
void addLookup(CLI::App& app, Command& chosen, const std::string& name,
               const std::string& description, const std::string& argument,
               const std::string& argumentHelp, const std::string& listHelp,
               int (*run)(const std::string&, bool, const ini::Output&))
{
    struct Values
    {
        std::string text;
        bool list = false;
    };
    auto values = std::make_shared<Values>();
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option(argument, values->text, argumentHelp)->type_name(textKind());
    command->add_flag("--list", values->list, listHelp);
    command->callback(
        [&chosen, values, run]
        {
            chosen = [values, run](const ini::Output& output)
            { return run(values->text, values->list, output); };
        });
}

// install and uninstall: a game folder, found when not given, and --yes.
void addChange(CLI::App& app, Command& chosen, const std::string& name,
               const std::string& description,
               int (*run)(const std::optional<std::string>&, bool, const ini::Output&))
{
    struct Values
    {
        std::optional<std::string> folder;
        bool yes = false;
    };
    auto values = std::make_shared<Values>();
    CLI::App* command = app.add_subcommand(name, description);
    command
        ->add_option("GAMEFOLDER", values->folder,
                     tr(msg("help: argument GAMEFOLDER of install and uninstall",
                            "the game folder (default: the install found, or the one you pick)")))
        ->type_name(textKind());
    command->add_flag("--yes", values->yes,
                      tr(msg("help: option --yes", "answer yes to every question")));
    command->callback(
        [&chosen, values, run]
        {
            chosen = [values, run](const ini::Output& output)
            { return run(values->folder, values->yes, output); };
        });
}

void addNew(CLI::App& app, Command& chosen)
{
    // The plug-in's own defaults.
    struct Values
    {
        std::string file = "Quendril.ini";
        std::string mode = std::to_string(defaultAnimationMode);
        std::string key = std::to_string(defaultEquipKey);
        std::string weapon{*gamedata::weaponName(defaultStrapWeapon)};
        bool force = false;
    };
    auto values = std::make_shared<Values>();
    CLI::App* create = app.add_subcommand(
        "new",
        tr(msg("help: command new", "Write a commented Quendril.ini that passes the check")));
    create
        ->add_option(
            "FILE", values->file,
            tr(msg("help: argument FILE of new", "where to write it (default: Quendril.ini here)")))
        ->type_name(textKind());
    create
        ->add_option(
            "--mode", values->mode,
            tr(msg("help: option --mode", "1, 2 or 3 (default {mode})"), {{"mode", values->mode}}))
        ->type_name(textKind());
    create
        ->add_option("--key", values->key,
                     tr(msg("help: option --key", "the hotkey, by name or code (default {key})"),
                        {{"key", ini::keyName(defaultEquipKey)}}))
        ->type_name(textKind());
    create
        ->add_option("--weapon", values->weapon,
                     tr(msg("help: option --weapon", "by name or hash (default {weapon})"),
                        {{"weapon", values->weapon}}))
        ->type_name(textKind());
    create->add_flag("--force", values->force,
                     tr(msg("help: option --force", "replace the file if it is there")));
    create->callback(
        [&chosen, values]
        {
            chosen = [values](const ini::Output& output)
            {
                return ini::newCommand(values->file, values->mode, values->key, values->weapon,
                                       values->force, output);
            };
        });
}

} // namespace

int main(int argc, char** argv)
{
    ini::writeConsolesInUtf16();
    std::vector<std::string> arguments = ini::utf8Arguments(argc, argv);
    arguments.erase(arguments.begin()); // the program's own name
    // Before any text is made, so that all of them, the help's too, are in that language.
    if (const std::optional<int> refused = ini::useLanguageAsked(arguments))
    {
        return *refused;
    }

    CLI::App app{
        tr(msg("help: the tool",
               "Installs Quendril, finds why the hotkey does nothing, checks Quendril.ini, gives "
               "the numbers for keys and weapons, and writes a correct file. Without a command "
               "it looks at the game folder, or at every install it finds; in the unzipped "
               "release it offers to install. Given a folder, or one dropped on it, it installs "
               "into it in the unzipped release and looks at it elsewhere; given a file, it looks "
               "at that. --json anywhere prints one JSON object instead; --pause waits for Enter "
               "before it ends, as it does when double-clicked.")) +
            "\n" +
            tr(msg("help: the tool", "Exit status: 0 fine, 1 warnings or problems, 2 could not "
                                     "run, 3 ran but its answer could not be written.")),
        "quendril-ini"};
    useOurHelpWords(app);
    app.require_subcommand(0, 1);
    // Set before the commands, which take them over: on Windows the library would otherwise take
    // a path on the current drive, /Games/GTA V, for an option; commands are taken in any case;
    // an option a command does not know goes to the root, which has --json and --pause; what
    // nobody takes is left over, for a message of our own.
    app.allow_windows_style_options(false);
    app.ignore_case();
    app.fallthrough();
    app.allow_extras();
    // Read from the words before the parse, so that a refusal of the parser's is given as asked.
    app.add_flag("--json")->description(
        tr(msg("help: option --json", "print one JSON object instead")));
    // For a shortcut that starts the tool in a window of its own.
    app.add_flag("--pause")->description(
        tr(msg("help: option --pause", "wait for Enter before ending")));
    // Taken before the parse (useLanguageAsked): here for the help alone.
    app.add_option("--lang")->description(
        ini::tr(ini::msg("help: option --lang", "CODE: speak this language ({codes}); else "
                                                "QUENDRIL_LANG, else the system's language"),
                {{"codes", ini::languageCodes()}}));
    Command chosen;
    addOnePath(app, chosen, "check",
               tr(msg("help: command check",
                      "Show what the plug-in makes of a file, and warn of likely mistakes")),
               "FILE",
               tr(msg("help: argument FILE of check",
                      "the file (default: Quendril.ini here, in any case)")),
               ini::checkCommand);
    addOnePath(app, chosen, "doctor",
               tr(msg("help: command doctor", "Find what stands between you and a working "
                                              "hotkey, from the game folder and its logs")),
               "GAMEFOLDER",
               tr(msg("help: argument GAMEFOLDER of doctor", "the game folder (default: here)")),
               ini::doctorCommand);
    app.add_subcommand("find", tr(msg("help: command find",
                                      "List the installs of the game on this computer, from the "
                                      "records of Steam, the Epic Games Store and the Rockstar "
                                      "Games Launcher")))
        ->callback([&chosen] { chosen = ini::findCommand; });
    addChange(app, chosen, "install",
              tr(msg("help: command install",
                     "Copy Quendril from this unzipped release into the game folder, keeping "
                     "your Quendril.ini, then look for what stands in the way")),
              ini::installCommand);
    addChange(app, chosen, "uninstall",
              tr(msg("help: command uninstall", "Remove Quendril from the game folder, and its "
                                                "Quendril.ini unless you changed it")),
              ini::uninstallCommand);
    addLookup(app, chosen, "hash",
              tr(msg("help: command hash", "The game's hash of a weapon name, or the name of a "
                                           "hash")),
              "NAME|NUMBER", "WEAPON_COMBATPISTOL, \"Combat Pistol\", 1593441988, 0x5EF9FEC4, ...",
              tr(msg("help: option --list of hash", "every weapon this tool knows, with its hash")),
              ini::hashCommand);
    addLookup(app, chosen, "key",
              tr(msg("help: command key", "The virtual-key code of a key, or the key of a code")),
              "NAME|CODE", "F5, Numpad0, XButton1, 116, 0x74, ...",
              tr(msg("help: option --list of key", "every key name, with its code")),
              ini::keyCommand);
    addNew(app, chosen);
    headOptions(app);

    // Windows' own ways to ask for help.
    std::replace_if(
        arguments.begin(), std::find(arguments.begin(), arguments.end(), "--"),
        [](const std::string& word) { return word == "/?" || word == "-?"; }, "--help");
    // The words apart from --json and --pause, which may stand anywhere before "--".
    std::vector<std::string> words;
    const auto separator = std::find(arguments.begin(), arguments.end(), "--");
    std::copy_if(arguments.begin(), separator, std::back_inserter(words),
                 [](const std::string& word) { return word != "--json" && word != "--pause"; });
    words.insert(words.end(), separator, arguments.end());
    const ini::Output output{std::find(arguments.begin(), separator, "--json") != separator,
                             std::find(arguments.begin(), separator, "--pause") != separator};
    const auto commands = app.get_subcommands([](CLI::App*) { return true; });
    if (!words.empty() && !words.front().starts_with("-") &&
        std::none_of(commands.begin(), commands.end(),
                     [&](CLI::App* command) { return command->check_name(words.front()); }))
    {
        const bool alone = words.size() == 1;
        std::error_code error;
        if (alone && fs::exists(fs::u8path(words.front()), error))
        {
            return ini::droppedCommand(words.front(), output);
        }
        return ini::refuse(tr(msg("all commands: refusal",
                                  "unknown command \"{command}\"; the commands are {commands} "
                                  "and {last}."),
                              {{"command", common::printable(words.front())},
                               {"commands", commandNamesButLast(app)},
                               {"last", commands.back()->get_name()}}) +
                               (alone ? "" : quoteHint(words, words[1])) + usageHint(),
                           output);
    }
    try
    {
        // The parser takes the arguments last first, as it consumes them from the back.
        app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::CallForVersion& e)
    {
        return app.exit(e);
    }
    catch (const CLI::ArgumentMismatch&)
    {
        const std::string option = optionWithoutValue(app, arguments);
        return ini::refuse((option.empty()
                                ? tr(msg("all commands: refusal", "an option needs a value."))
                                : tr(msg("all commands: refusal", "{option} needs a value."),
                                     {{"option", option}})) +
                               usageHint(),
                           output);
    }
    catch (const CLI::ConversionError&)
    {
        return ini::refuse(tr(msg("all commands: refusal", "{option} takes no value: give it "
                                                           "alone."),
                              {{"option", flagWithValue(arguments)}}) +
                               usageHint(),
                           output);
    }
    catch (const CLI::ParseError& e)
    {
        // The parser's own words, for what the options here cannot meet.
        return ini::refuse(common::printable(e.what()) + usageHint(), output);
    }
    // The parser keeps the "--" it met among what is left.
    std::vector<std::string> left = app.remaining(true);
    std::erase(left, "--");
    if (!left.empty())
    {
        return ini::refuse(leftOverProblem(left, arguments) + usageHint(), output);
    }
    return chosen ? chosen(output) : ini::defaultCommand(output);
}

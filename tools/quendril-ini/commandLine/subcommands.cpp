/*
 * Declares the subcommands to CLI11 and ties each to the function that carries it out. Parsing
 * does not run a command: the callback of the subcommand found stores a callable in the caller's
 * chosen, to be run later with the Output. The help texts are made by tr during set-up, so the
 * language has to be in use before setUpCommands is called. Commands of the same shape share a
 * helper, and those without a sibling set themselves up.
 */
#include "tools/quendril-ini/commandLine/subcommands.h"

#include <memory>
#include <optional>
#include <string>

#include "gamedata/weapons.h"
#include "settings/settingsFile.h"
#include "tools/quendril-ini/language/argumentNames.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace ini
{

namespace
{

// The kind of value that every option and argument here takes.
std::string textKind()
{
    return tr(msg("help: the kind of value an option takes", "TEXT"));
}

// The shapes that commands share: their arguments and options, and a callback that chooses
// the command.

// check and doctor: a file or folder, which has a default.
void addOnePath(CLI::App& app, Command& chosen, const std::string& name,
                const std::string& description, const std::string& argument,
                const Message& argumentName, const std::string& argumentHelp,
                int (*run)(const std::optional<std::string>&, const Output&))
{
    // CLI11 keeps a reference to the variable and fills it while parsing, after this function has
    // returned. The shared pointer, held by the callback and then by the command, keeps it alive
    // until the command has run.
    auto path = std::make_shared<std::optional<std::string>>();
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option(argument, *path, argumentHelp)
        ->option_text(tr(argumentName))
        ->type_name(textKind());
    // chosen is captured by reference, so it has to outlive the parsing; path and run are copied.
    // The path stays none when the argument is not given, which leaves the default to run.
    command->callback(
        [&chosen, path, run]
        { chosen = [path, run](const Output& output) { return run(*path, output); }; });
}

// hash and key: a name or number to look up, or --list.
void addLookup(CLI::App& app, Command& chosen, const std::string& name,
               const std::string& description, const std::string& argument,
               const Message& argumentName, const std::string& argumentHelp,
               const std::string& listHelp, int (*run)(const std::string&, bool, const Output&))
{
    struct Values
    {
        std::string text;
        bool list = false;
    };
    // Shared for the same reason as the path in addOnePath: the option and the flag both write
    // into it after the return.
    auto values = std::make_shared<Values>();
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option(argument, values->text, argumentHelp)
        ->option_text(tr(argumentName))
        ->type_name(textKind());
    command->add_flag("--list", values->list, listHelp);
    // Nothing here demands the argument or forbids it beside --list. The text is empty when not
    // given, and run gets both values to decide by.
    command->callback(
        [&chosen, values, run]
        {
            chosen = [values, run](const Output& output)
            { return run(values->text, values->list, output); };
        });
}

// install and uninstall: a game folder, found when not given, and --yes.
void addChange(CLI::App& app, Command& chosen, const std::string& name,
               const std::string& description,
               int (*run)(const std::optional<std::string>&, bool, const Output&))
{
    struct Values
    {
        std::optional<std::string> folder;
        bool yes = false;
    };
    // One object holds both values, so a single shared pointer keeps the two CLI11 targets alive.
    // The folder stays none when not given, which run can tell from a folder that was typed.
    auto values = std::make_shared<Values>();
    CLI::App* command = app.add_subcommand(name, description);
    command
        ->add_option("GAMEFOLDER", values->folder,
                     tr(msg("help: argument GAMEFOLDER of install and uninstall",
                            "the game folder (default: the install found, or the one you pick)")))
        ->option_text(tr(gameFolderArgument))
        ->type_name(textKind());
    command->add_flag("--yes", values->yes,
                      tr(msg("help: option --yes", "answer yes to every question")));
    // Fires only when this subcommand is on the command line, so the other subcommands leave
    // chosen alone.
    command->callback(
        [&chosen, values, run]
        {
            chosen = [values, run](const Output& output)
            { return run(values->folder, values->yes, output); };
        });
}

} // namespace

void setUpCheck(CLI::App& app, Command& chosen)
{
    // The function pointer passed last must have the signature that addOnePath stores; a command
    // that needs another option needs another shape.
    addOnePath(app, chosen, "check",
               tr(msg("help: command check",
                      "Show what the plug-in makes of a file, and warn of likely mistakes")),
               "FILE", fileArgument,
               tr(msg("help: argument FILE of check",
                      "the file (default: Quendril.ini here, in any case)")),
               checkCommand);
}

void setUpDoctor(CLI::App& app, Command& chosen)
{
    addOnePath(app, chosen, "doctor",
               tr(msg("help: command doctor", "Find what stands between you and a working "
                                              "hotkey, from the game folder and its logs")),
               "GAMEFOLDER", gameFolderArgument,
               tr(msg("help: argument GAMEFOLDER of doctor", "the game folder (default: here)")),
               doctorCommand);
}

void setUpFind(CLI::App& app, Command& chosen)
{
    app.add_subcommand("find", tr(msg("help: command find",
                                      "List the installs of the game on this computer, from the "
                                      "records of Steam, the Epic Games Store and the Rockstar "
                                      "Games Launcher")))
        ->callback([&chosen] { chosen = findCommand; });
}

void setUpInstall(CLI::App& app, Command& chosen)
{
    addChange(app, chosen, "install",
              tr(msg("help: command install",
                     "Copy Quendril from this unzipped release into the game folder, keeping "
                     "your Quendril.ini, then look for what stands in the way")),
              installCommand);
}

void setUpUninstall(CLI::App& app, Command& chosen)
{
    addChange(app, chosen, "uninstall",
              tr(msg("help: command uninstall", "Remove Quendril from the game folder, and its "
                                                "Quendril.ini unless you changed it")),
              uninstallCommand);
}

void setUpHash(CLI::App& app, Command& chosen)
{
    addLookup(app, chosen, "hash",
              tr(msg("help: command hash", "The game's hash of a weapon name, or the name of a "
                                           "hash")),
              "NAME|NUMBER", weaponArgument,
              "WEAPON_COMBATPISTOL, \"Combat Pistol\", 1593441988, 0x5EF9FEC4, ...",
              tr(msg("help: option --list of hash", "every weapon this tool knows, with its hash")),
              hashCommand);
}

void setUpKey(CLI::App& app, Command& chosen)
{
    addLookup(app, chosen, "key",
              tr(msg("help: command key", "The virtual-key code of a key, or the key of a code")),
              "NAME|CODE", keyArgument, "F5, Numpad0, XButton1, 116, 0x74, ...",
              tr(msg("help: option --list of key", "every key name, with its code")), keyCommand);
}

void setUpNew(CLI::App& app, Command& chosen)
{
    // The plug-in's own defaults.
    struct Values
    {
        std::string file = "Quendril.ini";
        std::string mode = std::to_string(defaultAnimationMode);
        std::string key = std::to_string(defaultEquipKey);
        // weaponName gives an optional that is dereferenced unchecked, so the default weapon must
        // be one that gamedata has a name for. A new default without a name there would break this
        // line.
        std::string weapon{*gamedata::weaponName(defaultStrapWeapon)};
        bool force = false;
    };
    // Made before the options, because the help texts below quote its mode and weapon while they
    // still hold the defaults.
    auto values = std::make_shared<Values>();
    CLI::App* create = app.add_subcommand(
        "new",
        tr(msg("help: command new", "Write a commented Quendril.ini that passes the check")));
    create
        ->add_option(
            "FILE", values->file,
            tr(msg("help: argument FILE of new", "where to write it (default: Quendril.ini here)")))
        ->option_text(tr(fileArgument))
        ->type_name(textKind());
    create
        ->add_option(
            "--mode", values->mode,
            tr(msg("help: option --mode", "1, 2 or 3 (default {mode})"), {{"mode", values->mode}}))
        ->type_name(textKind());
    // The stored default is the key's code as a number, while the help shows the same key by its
    // name.
    create
        ->add_option("--key", values->key,
                     tr(msg("help: option --key", "the hotkey, by name or code (default {key})"),
                        {{"key", keyName(defaultEquipKey)}}))
        ->type_name(textKind());
    create
        ->add_option("--weapon", values->weapon,
                     tr(msg("help: option --weapon", "by name or hash (default {weapon})"),
                        {{"weapon", values->weapon}}))
        ->type_name(textKind());
    create->add_flag("--force", values->force,
                     tr(msg("help: option --force", "replace the file if it is there")));
    // The values are read only when the stored command runs, after parsing has filled them in.
    create->callback(
        [&chosen, values]
        {
            chosen = [values](const Output& output)
            {
                return newCommand(values->file, values->mode, values->key, values->weapon,
                                  values->force, output);
            };
        });
}

void setUpCommands(CLI::App& app, Command& chosen)
{
    // CLI11 lists subcommands in the order they were added, so this order is also that of the
    // help. A new command has to be added here to be known to the parser.
    for (void (*setUp)(CLI::App&, Command&) : {setUpCheck, setUpDoctor, setUpFind, setUpInstall,
                                               setUpUninstall, setUpHash, setUpKey, setUpNew})
    {
        setUp(app, chosen);
    }
}

} // namespace ini

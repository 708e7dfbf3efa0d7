#include "tools/quendril-ini/commandLine/commandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "common/printableText.h"
#include "tools/quendril-ini/commandLine/commands.h"
#include "tools/quendril-ini/commandLine/helpFormatter.h"
#include "tools/quendril-ini/commandLine/languageAtStart.h"
#include "tools/quendril-ini/commandLine/subcommands.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/language/messages.h"

namespace fs = std::filesystem;

namespace
{

using ini::Message;
using ini::msg;
using ini::tr;

// Follows every refusal of the command line.
std::string usageHint()
{
    return tr(msg("all commands: after a refusal", "Run quendril-ini --help for usage."));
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
    return tr(msg("all commands: after a refusal", "A path with blanks goes in quotes: "
                                                   "\"{path}\"."),
              {{"path", common::printable(path)}});
}

// The commands' names as the parser has them, as a list: "check, doctor and hash".
std::string commandNames(const CLI::App& app)
{
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    {
        names.push_back(command->get_name());
    }
    return ini::joinList(names);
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
    return ini::inRow({tr(msg("all commands: refusal", "more arguments than the command takes: "
                                                       "{words}. Each takes one file or name at "
                                                       "most."),
                          {{"words", list}}),
                       quoteHint(arguments, left.front())});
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

std::string takesNoValue(const std::string& option)
{
    return ini::inRow({tr(msg("all commands: refusal", "{option} takes no value: give it alone."),
                          {{"option", option}}),
                       usageHint()});
}

// The words of the help that the parser writes: its headings, and the kind of value an option
// takes; set before the commands, which share the formatter and take the defaults over.
void useOurHelpWords(CLI::App& app)
{
    const auto formatter = std::make_shared<ini::HelpFormatter>();
    app.formatter(formatter);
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

} // namespace

int ini::runCommandLine(std::vector<std::string> arguments)
{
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
                {{"codes", ini::languageCodes(ini::ListEnd::oneOf)}}));
    ini::Command chosen;
    ini::setUpCommands(app, chosen);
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
    // Read before the parse, which would take "--json=maybe" and print text.
    const auto valued =
        std::find_if(arguments.begin(), separator,
                     [](const std::string& word)
                     { return word.starts_with("--json=") || word.starts_with("--pause="); });
    if (valued != separator)
    {
        return ini::refuse(takesNoValue(valued->substr(0, valued->find('='))), output);
    }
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
        return ini::refuse(
            ini::inRow({tr(msg("all commands: refusal",
                               "unknown command \"{command}\"; the commands are {commands}."),
                           {{"command", common::printable(words.front())},
                            {"commands", commandNames(app)}}),
                        alone ? "" : quoteHint(words, words[1]), usageHint()}),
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
        return ini::refuse(
            ini::inRow({option.empty()
                            ? tr(msg("all commands: refusal", "an option needs a value."))
                            : tr(msg("all commands: refusal", "{option} needs a value."),
                                 {{"option", option}}),
                        usageHint()}),
            output);
    }
    catch (const CLI::ConversionError&)
    {
        return ini::refuse(takesNoValue(flagWithValue(arguments)), output);
    }
    catch (const CLI::ParseError& e)
    {
        // The parser's own words, for what the options here cannot meet.
        return ini::refuse(ini::inRow({common::printable(e.what()), usageHint()}), output);
    }
    // The parser keeps the "--" it met among what is left.
    std::vector<std::string> left = app.remaining(true);
    std::erase(left, "--");
    if (!left.empty())
    {
        return ini::refuse(ini::inRow({leftOverProblem(left, arguments), usageHint()}), output);
    }
    return chosen ? chosen(output) : ini::defaultCommand(output);
}

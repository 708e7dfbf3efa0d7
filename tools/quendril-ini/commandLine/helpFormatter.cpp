/*
 * Lays out the argument parser's help with translated headings and two aligned columns. The
 * overrides are called by CLI::Formatter as it puts the help together; options and commands both
 * end in row, which alone decides where a description starts, and group names pass through
 * heading. Where the parser's own wording serves, the base class is called and its result adapted.
 */
#include "tools/quendril-ini/commandLine/helpFormatter.h"

#include <algorithm>

#include "common/textColumns.h"
#include "common/textLines.h"
#include "tools/quendril-ini/language/messages.h"

namespace ini
{

namespace
{

std::string heading(const std::string& name)
{
    return tr(msg("help: a heading, with the colon as the language writes it", "{heading}:"),
              {{"heading", name}});
}

} // namespace

// The name is indented by two. With a column width of 30, a name of 27 columns makes 29 and is
// padded by one space; one of 28 makes 30, so its description starts on the next line. The strict
// comparison thus keeps at least one space between them.
std::string HelpFormatter::row(const std::string& name, const std::string& description) const
{
    const std::string indent(get_column_width(), ' ');
    std::string text = "  " + name;
    if (!description.empty())
    {
        text = common::displayWidth(text) < get_column_width()
                   ? common::paddedToWidth(text, get_column_width())
                   : text + "\n" + indent;
        // Line breaks inside a description are followed by the indent, so its later lines stay in
        // the second column.
        for (const char c : description)
        {
            text += c;
            if (c == '\n')
            {
                text += indent;
            }
        }
    }
    return text + "\n";
}

std::string HelpFormatter::make_group(std::string group, bool is_positional,
                                      std::vector<const CLI::Option*> opts) const
{
    std::string text = "\n" + heading(group) + "\n";
    for (const CLI::Option* opt : opts)
    {
        text += make_option(opt, is_positional);
    }
    return text;
}

std::string HelpFormatter::make_subcommands(const CLI::App* app, CLI::AppFormatMode) const
{
    // The groups in the order their first command was added, each named once.
    std::vector<std::string> groups;
    // An empty filter gives every subcommand. Those without a name or without a group add no
    // heading.
    for (const CLI::App* command : app->get_subcommands({}))
    {
        if (!command->get_name().empty() && !command->get_group().empty() &&
            std::find(groups.begin(), groups.end(), command->get_group()) == groups.end())
        {
            groups.push_back(command->get_group());
        }
    }
    std::string text;
    for (const std::string& group : groups)
    {
        text += "\n" + heading(group) + "\n";
        for (const CLI::App* command :
             app->get_subcommands([&](const CLI::App* sub) { return sub->get_group() == group; }))
        {
            // A command without a name can share a group with named ones, and gets no row.
            text += command->get_name().empty() ? "" : make_subcommand(command);
        }
    }
    return text;
}

std::string HelpFormatter::make_subcommand(const CLI::App* sub) const
{
    return row(sub->get_display_name(true), sub->get_description());
}

std::string HelpFormatter::make_option(const CLI::Option* opt, bool is_positional) const
{
    // An argument's name says what it is; an option's kind of value follows it.
    return row(make_option_name(opt, is_positional) + (is_positional ? "" : make_option_opts(opt)),
               make_option_desc(opt));
}

std::string HelpFormatter::make_option_name(const CLI::Option* opt, bool is_positional) const
{
    return is_positional && !opt->get_option_text().empty()
               ? opt->get_option_text()
               : CLI::Formatter::make_option_name(opt, is_positional);
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const
{
    // The parser's line after its own "Usage:", which it writes whatever the label.
    const std::string parsers = CLI::Formatter::make_usage(app, name);
    // "Usage: quendril-ini check" is cut after the colon and trimmed to "quendril-ini check".
    // Without a colon, npos + 1 wraps to 0 and the whole text is kept.
    const std::size_t after = parsers.find(':') + 1;
    return tr(msg("help: the way to run it, after its heading", "Usage: {usage}"),
              {{"usage", std::string(common::trimmed(parsers.substr(after)))}}) +
           "\n";
}

} // namespace ini

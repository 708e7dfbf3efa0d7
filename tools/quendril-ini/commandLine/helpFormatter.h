#pragma once

#include <CLI/CLI.hpp>

namespace ini
{

// The parser's help in the player's language: each heading with the language's own colon, each
// argument by the name the messages give it (its option text), and each row padded by the
// columns its text takes on a console, not by its bytes, so that the descriptions line up in
// Cyrillic and Chinese too.
class HelpFormatter : public CLI::Formatter
{
  public:
    std::string make_group(std::string group, bool is_positional,
                           std::vector<const CLI::Option*> opts) const override;
    std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override;
    std::string make_subcommand(const CLI::App* sub) const override;
    std::string make_option(const CLI::Option* opt, bool is_positional) const override;
    std::string make_option_name(const CLI::Option* opt, bool is_positional) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;

  private:
    std::string row(const std::string& name, const std::string& description) const;
};

} // namespace ini

#pragma once

#include <CLI/CLI.hpp>

#include <functional>

#include "tools/quendril-ini/commandLine/commands.h"

// Each command of quendril-ini on the argument parser: its arguments, options and help, and a
// callback that makes it the one chosen. One setup a command, in the order the help lists them.
namespace ini
{

// The command that the parse chose, run once it is done; none: the doctor, here.
using Command = std::function<int(const Output&)>;

void setUpCheck(CLI::App& app, Command& chosen);
void setUpDoctor(CLI::App& app, Command& chosen);
void setUpFind(CLI::App& app, Command& chosen);
void setUpInstall(CLI::App& app, Command& chosen);
void setUpUninstall(CLI::App& app, Command& chosen);
void setUpHash(CLI::App& app, Command& chosen);
void setUpKey(CLI::App& app, Command& chosen);
void setUpNew(CLI::App& app, Command& chosen);

// Every command, each by its setup above.
void setUpCommands(CLI::App& app, Command& chosen);

} // namespace ini

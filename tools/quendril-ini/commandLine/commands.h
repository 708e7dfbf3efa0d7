#pragma once

#include <optional>
#include <string>

// What each command of quendril-ini does once its arguments are parsed, and how its answer is
// given: apart from the argument parser, whose header is slow to compile. Each returns the exit
// status.
namespace ini
{

// The exit status of a run that did what it was asked but whose answer could not be written to
// the standard output: apart from 0 fine, 1 warnings or problems and 2 could not run.
inline constexpr int answerNotWritten = 3;

// How the answer is given: as JSON or text, and whether the window waits for Enter after it.
struct Output
{
    bool json;
    bool pause;
};

int checkCommand(const std::optional<std::string>& file, const Output& output);
// Without a folder, on the program's own folder when that is the game folder, as when it is
// double-clicked there, or on the folder it was started in when that is one; otherwise on every
// install found, and on the folder it was started in when none is.
int doctorCommand(const std::optional<std::string>& folder, const Output& output);
int findCommand(const Output& output);
int installCommand(const std::optional<std::string>& folder, bool yes, const Output& output);
int uninstallCommand(const std::optional<std::string>& folder, bool yes, const Output& output);
// Without a command: the doctor, or in the unzipped release the install.
int defaultCommand(const Output& output);
// What is dropped on the program, or named alone on its command line: a folder is the game
// folder to install into in the unzipped release, to look at elsewhere; a file of the game's
// setup, a loader's or the host's log among them, has the doctor look at its folder; any other
// file is settings to check.
int droppedCommand(const std::string& path, const Output& output);
int hashCommand(const std::string& text, bool list, const Output& output);
int keyCommand(const std::string& text, bool list, const Output& output);
int newCommand(const std::string& file, const std::string& mode, const std::string& key,
               const std::string& weapon, bool force, const Output& output);
// A request the tool cannot take: the reason, with status 2.
int refuse(const std::string& reason, const Output& output);

} // namespace ini

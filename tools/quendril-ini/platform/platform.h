#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/quendril-ini/doctor/gameFolderFiles.h"
#include "tools/quendril-ini/find/installsFound.h"
#include "tools/quendril-ini/settings/keyboardLayout.h"
#include "tools/quendril-ini/settings/settingsReading.h"

// The few things the helper does differently on Windows.
namespace ini
{

// The command line as UTF-8, whatever the system's code page.
std::vector<std::string> utf8Arguments(int argc, char** argv);

// The languages the player's system is set to speak, most wanted first, as it spells them
// ("de-DE", "pt_BR.UTF-8"): on Windows the user's preferred UI languages, on Linux LANGUAGE (a
// list), LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string> systemLanguages();

// The player's keyboard layout, which the game's keys follow: on Windows, that of the console's
// thread; none on Linux, where no layout the game would see can be told.
std::unique_ptr<KeyboardLayout> playersKeyboardLayout();

// Makes everything written to standard output and error (answers, questions, help) show in
// any script on a console, and answers typed there come in as typed: on Windows, a console is
// written and read in UTF-16; redirected input and output, and all of it on Linux, stays UTF-8
// without a byte-order mark.
void useConsolesInUtf16();

// The three values as the platform's own GetPrivateProfileInt gives them for this file, in the
// plug-in's order; none where there is no such reader (on Linux).
std::optional<SettingValues> readWithPlatform(const std::filesystem::path& file);

// The folder that holds the running program.
std::filesystem::path programFolder();

// Whether the console was made for this process alone, as when a player double-clicks the
// program or drops something on it: the window then closes as soon as the program ends.
bool consoleIsOurs();

// The first names in a folder by key (nameKey), at most this many: what a folder of any size costs
// to hold; on Windows, by the system's own listing, which reads the long-path form too. None when
// the folder cannot be listed.
std::optional<std::vector<ListedName>>
listFolder(const std::filesystem::path& folder,
           std::size_t most = std::numeric_limits<std::size_t>::max());

// A folder's path in the form that reads it however long it is: on Windows, the long-path form
// when it is near the old limit of 260 characters.
std::filesystem::path longPathForm(const std::filesystem::path& folder);

// Whether the game would run under Wine or Proton here: on Linux always, on Windows when Wine
// stands in for it.
bool underWine();

// Where this computer keeps its records of the game: on Windows its registry and the Epic Games
// Store's manifests; on Linux, Steam's own folders.
GameRecords gameRecordsHere();

// Whether another program holds a file open so that it cannot be replaced or removed, as the
// running game holds its plug-ins; never on Linux, where an open file can be replaced.
bool heldByAnotherProgram(const std::filesystem::path& file);

// The first name from a folder down to a file (the file included, the folder not) that is a link
// or junction, so that what is written, renamed or removed there lands elsewhere; none when the
// path holds none. Names not there yet end the walk.
std::optional<std::filesystem::path> linkOnTheWay(const std::filesystem::path& folder,
                                                  const std::filesystem::path& file);

// Which file a name leads to, through any link on its way; none when it is not there or the
// system does not say.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

// Makes a file that is not there yet, whatever stands under its name (a file, a link), and writes
// the bytes through to the disk: the reason when it cannot.
std::optional<std::string> createNewFile(const std::filesystem::path& file, std::string_view bytes);

// Puts a file in the place of another, at once, whether or not that one is there, and through to
// the disk: the reason when it cannot.
std::optional<std::string> replaceFile(const std::filesystem::path& from,
                                       const std::filesystem::path& to);

// Removes a file's name (a link's own, never what it leads to): the reason when the system
// refuses; a name already gone is no failure.
std::optional<std::string> removeName(const std::filesystem::path& file);

} // namespace ini

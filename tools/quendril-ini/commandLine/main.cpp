// quendril-ini: installs Quendril, finds what stands between a player and a working hotkey,
// checks a player's Quendril.ini, gives the numbers for keys and weapons, and writes a correct
// file. Exit status: 0 fine, 1 warnings or problems, 2 could not run, 3 ran but its answer could
// not be written.
#include "tools/quendril-ini/commandLine/commandLine.h"
#include "tools/quendril-ini/platform/platform.h"

int main(int argc, char** argv)
{
    ini::useConsolesInUtf16();
    const std::unique_ptr<ini::KeyboardLayout> layout = ini::playersKeyboardLayout();
    ini::useKeyboardLayout(layout.get());
    std::vector<std::string> arguments = ini::utf8Arguments(argc, argv);
    arguments.erase(arguments.begin()); // the program's own name
    return ini::runCommandLine(std::move(arguments));
}

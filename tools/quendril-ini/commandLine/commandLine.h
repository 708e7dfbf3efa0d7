#pragma once

#include <string>
#include <vector>

namespace ini
{

// One run of quendril-ini on the words after the program's name, as UTF-8: the language chosen,
// the words parsed, the command run and its answer written; the exit status. Apart from main, so
// that a test may run many in one process, one language after another.
int runCommandLine(std::vector<std::string> arguments);

} // namespace ini

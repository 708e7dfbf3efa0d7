// Checks a page's text in the tests' pseudo-language, read from the standard input, as the native
// tests check the command line's (pseudoText.h): for the page's test in the browser. Prints what
// it finds; exit status 1 when it finds anything.
#include <iostream>
#include <iterator>
#include <string>

#include "tests/common/pseudoText.h"

int main()
{
    const std::string text(std::istreambuf_iterator<char>(std::cin), {});
    const std::string faults = pseudoFaultsShown(text, true);
    std::cout << faults;
    return faults.empty() ? 0 : 1;
}

#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// The questions install and uninstall ask before they change anything, and how an answer is read.
namespace ini
{

// How the player answers: every question with yes (--yes), or on the console. The questions go
// where the answer does not: to the standard error when the answer is JSON.
struct Asking
{
    bool yes;
    bool json;
};

std::ostream& questions(const Asking& asking);

// A yes or no, in any letter case and character width, with blanks and tabs around it: y, yes, n,
// no, or the language's own words for them; an empty line is the default. None for anything else.
std::optional<bool> yesOrNo(std::string_view line, bool byDefault);

// A number from 1 to count, with blanks and tabs around it, as an index from 0; none for
// anything else.
std::optional<std::size_t> numberFrom1(std::string_view line, std::size_t count);

// The question with the letters of the language's yes and no in brackets, the default's in upper
// case where the script has one: "Install? [Y/n]", "Installieren? [J/n]".
std::string withAnswers(const std::string& question, bool byDefault);

// Asks until the answer is yes or no, saying what is accepted; Enter gives the default. With --yes,
// yes without asking. None when no answer can come.
std::optional<bool> confirm(const Asking& asking, const std::string& question,
                            bool byDefault = true);

// Asks for one of count numbered choices until one is given, saying the range: its index from 0;
// none when no answer can come.
std::optional<std::size_t> chooseNumber(const Asking& asking, std::size_t count);

} // namespace ini

/*
 * Puts questions to the player on the console and turns the typed lines into answers. confirm and
 * chooseNumber repeat their question until yesOrNo or numberFrom1 understands the line, or until
 * the input ends, which gives none. The two parsers do no reading or writing themselves, and for
 * them none means a line not understood.
 */
#include "tools/quendril-ini/commandLine/questions.h"

#include <charconv>
#include <iostream>

#include "common/asciiCase.h"

namespace ini
{

namespace
{

std::string_view trimmed(std::string_view line)
{
    constexpr std::string_view blanks = " \t\r\n";
    line.remove_prefix(std::min(line.find_first_not_of(blanks), line.size()));
    // For a blank line find_last_not_of gives npos, and npos + 1 is 0, so the result is empty. " y
    // \r" becomes "y".
    return line.substr(0, line.find_last_not_of(blanks) + 1);
}

// The player's next line; none when no answer can come.
std::optional<std::string> answer(const Asking& asking, const std::string& question)
{
    std::ostream& out = questions(asking);
    out << question << " " << std::flush;
    std::string line;
    // A last line without a line break still counts; only an input with nothing left fails.
    if (!std::getline(std::cin, line))
    {
        out << "\n";
        return std::nullopt;
    }
    return line;
}

} // namespace

std::ostream& questions(const Asking& asking)
{
    return asking.json ? std::cerr : std::cout;
}

std::optional<bool> yesOrNo(std::string_view line, bool byDefault)
{
    const std::string word = common::asciiLowered(std::string(trimmed(line)));
    if (word.empty())
    {
        return byDefault;
    }
    if (word == "y" || word == "yes")
    {
        return true;
    }
    if (word == "n" || word == "no")
    {
        return false;
    }
    return std::nullopt;
}

std::optional<std::size_t> numberFrom1(std::string_view line, std::size_t count)
{
    const std::string_view word = trimmed(line);
    std::size_t chosen = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), chosen);
    // The whole word has to be a number, so "2x" is refused, as are an empty word and one too
    // large for the type. With a count of 3, "2" gives the index 1, while "0" and "4" give none.
    if (error != std::errc() || end != word.data() + word.size() || chosen < 1 || chosen > count)
    {
        return std::nullopt;
    }
    return chosen - 1;
}

std::optional<bool> confirm(const Asking& asking, const std::string& question, bool byDefault)
{
    if (asking.yes)
    {
        // Wins over byDefault, even where that is no.
        return true;
    }
    for (std::string ask = question + (byDefault ? " [Y/n]" : " [y/N]");;
         ask = "Answer y or n (yes or no, in any letter case):")
    {
        const std::optional<std::string> line = answer(asking, ask);
        if (!line)
        {
            return std::nullopt;
        }
        if (const auto given = yesOrNo(*line, byDefault))
        {
            return given;
        }
    }
}

// Asks even under --yes, since yes does not say which one. The count has to be at least 1: with 0
// no number is accepted, and only the end of the input leaves the loop.
std::optional<std::size_t> chooseNumber(const Asking& asking, std::size_t count)
{
    const std::string range = "1-" + std::to_string(count);
    for (std::string ask = "Which one? [" + range + "]";;
         ask = "Answer with a number from 1 to " + std::to_string(count) + ": [" + range + "]")
    {
        const std::optional<std::string> line = answer(asking, ask);
        if (!line)
        {
            return std::nullopt;
        }
        if (const auto chosen = numberFrom1(*line, count))
        {
            return chosen;
        }
    }
}

} // namespace ini

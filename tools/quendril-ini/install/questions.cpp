/*
 * Puts questions to the player and turns the typed lines into answers. confirm and chooseNumber
 * print a prompt, read a line from standard input and hand it to yesOrNo or numberFrom1; a line
 * not understood brings another prompt. An empty optional means two things: from those two
 * parsers, a line not understood; from confirm and chooseNumber, that input ended.
 */
#include "tools/quendril-ini/install/questions.h"

#include <charconv>
#include <iostream>

#include "common/foldedText.h"
#include "common/textLines.h"
#include "tools/quendril-ini/language/messages.h"

namespace ini
{

namespace
{

// The player's next line; none when no answer can come.
std::optional<std::string> answer(const Asking& asking, const std::string& question)
{
    std::ostream& out = questions(asking);
    // No line end follows the prompt, so it is flushed to be seen before the wait for input.
    out << question << " " << std::flush;
    std::string line;
    if (!std::getline(std::cin, line))
    {
        out << "\n";
        return std::nullopt;
    }
    return line;
}

// Whether word, folded, is one of the blank-separated words of the message, folded as well: the
// language's own words for yes or no, which a player may type in any letter case and width as
// well as y/yes and n/no.
bool oneOf(const std::string& word, const Message& words)
{
    const std::string all = common::foldedText(tr(words));
    for (std::size_t start = 0; start < all.size();)
    {
        // The last word has no blank after it, so find gives npos and min turns that into the
        // length. In "y yes" the words span 0 to 1 and 2 to 5; two blanks in a row give an empty
        // word, which is skipped.
        const std::size_t end = std::min(all.find(' ', start), all.size());
        if (end > start && all.compare(start, end - start, word) == 0)
        {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

std::ostream& questions(const Asking& asking)
{
    return asking.json ? std::cerr : std::cout;
}

std::optional<bool> yesOrNo(std::string_view line, bool byDefault)
{
    // Folded before trimming, so that an ideographic space around the word is a blank too.
    const std::string word(common::trimmed(common::foldedText(line)));
    if (word.empty())
    {
        return byDefault;
    }
    if (word == "y" || word == "yes" ||
        oneOf(word, msg("install: words for yes in an answer, separated by blanks", "y yes")))
    {
        return true;
    }
    if (word == "n" || word == "no" ||
        oneOf(word, msg("install: words for no in an answer, separated by blanks", "n no")))
    {
        return false;
    }
    return std::nullopt;
}

std::optional<std::size_t> numberFrom1(std::string_view line, std::size_t count)
{
    const std::string_view word = common::trimmed(line);
    std::size_t chosen = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), chosen);
    // The whole word has to be a number: 2x stops short of the end, -1 and an empty word are
    // errors, and a number too large for size_t is out of range. With a count of 3, an answer of 3
    // gives index 2, while 0 and 4 are turned down.
    if (error != std::errc() || end != word.data() + word.size() || chosen < 1 || chosen > count)
    {
        return std::nullopt;
    }
    return chosen - 1;
}

std::string withAnswers(const std::string& question, bool byDefault)
{
    const Fields fields = {{"question", question}};
    return byDefault ? tr(msg("install: a question, yes by default", "{question} [Y/n]"), fields)
                     : tr(msg("install: a question, no by default", "{question} [y/N]"), fields);
}

std::optional<bool> confirm(const Asking& asking, const std::string& question, bool byDefault)
{
    if (asking.yes)
    {
        // --yes gives true whatever byDefault says and prints nothing, so a question with
        // ownYesOnly set has to be dealt with before it comes here.
        return true;
    }
    for (std::string ask = withAnswers(question, byDefault);;
         ask = tr(msg("install: a question asked again",
                      "Answer y or n (yes or no, in any letter case):")))
    {
        const std::optional<std::string> line = answer(asking, ask);
        if (!line)
        {
            return std::nullopt;
        }
        // This tests whether the line was understood, not what it said: a no is a present false
        // and ends the loop too.
        if (const auto given = yesOrNo(*line, byDefault))
        {
            return given;
        }
    }
}

std::optional<std::size_t> chooseNumber(const Asking& asking, std::size_t count)
{
    const Fields fields = {{"count", std::to_string(count)}};
    // There is no default here, so an empty line asks again. The count has to be at least 1, or no
    // number could be accepted; chooseTarget calls this with two or more.
    for (std::string ask =
             tr(msg("install: which of the installs found", "Which one? [1-{count}]"), fields);
         ; ask = tr(msg("install: which of the installs found, asked again",
                        "Answer with a number from 1 to {count}: [1-{count}]"),
                    fields))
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

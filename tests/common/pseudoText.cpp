#include "tests/common/pseudoText.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace
{

constexpr std::string_view opening = "⟦";
constexpr std::string_view closing = "⟧";

// What the code gives as it is, outside any message: punctuation and numbers (counts, codes,
// versions, sizes, times), paths and the names of files and folders, the words a player types or
// reads in a file as they are (setting lines such as Strap=1, settings' keys, options, commands,
// finding ids, weapon and key codes, language codes, the lines of the logs), and the proper
// names no catalog translates (the game's editions, the other programs).
const std::regex
    given("^("                             // punctuation alone
          R"(|[0-9][0-9A-Fa-fxXob.,:%-]*)" // numbers, versions, hex, dates
          R"(|.*[/\\].*)"                  // paths
          R"(|.*\.(exe|dll|asi|ini|log|txt|json|html|zip|part|bin|EXE|DLL|ASI|INI))"
          R"((:[0-9]+)?)"                                        // file names, with a line
          R"(|.*\.quendril-part)"                                // what an install cut short left
          R"(|scripts|mods|plugins|update|asi)"                  // the folders the loaders read
          R"(|[A-Z][A-Z0-9_]*)"                                  // codes: WEAPON_PISTOL, F5
          R"(|[A-Za-z][A-Za-z0-9.]*(-[A-Za-z0-9.]+)+)"           // ids: loader-found
          R"(|--?[a-z][a-z-]*(,--?[a-z][a-z-]*)*(=.*)?)"         // options: -h,--help
          R"(|[A-Za-z][A-Za-z0-9_]*=.*)"                         // setting lines
          R"(|%command%)"                                        // Steam's launch options
          R"(|\[[A-Za-z ]+\])"                                   // a [section] as written
          R"(|Animation|Strap|EquipStrap|Settings|Keys)"         // setting keys, sections
          R"(|check|doctor|find|install|uninstall|hash|key|new)" // commands
          R"(|[A-Z][A-Za-z]*[0-9]+)"                             // key codes: Numpad0
          R"(|en|zh_Hans|ru|es|pt_BR|de|fr|pl|zh_Hant|ko|it|ja|es_419)" // language codes
          R"(|INIT|Started)"                             // a log's line: INIT: Started
          R"(|\S*@@\S*)"                                 // a native's symbol
          R"(|Legacy|Enhanced|Quendril|Ultimate|Loader)" // proper names
          ")$");

// The tests' own names and inputs, each given whole as a placeholder's value.
const std::regex
    testInputs(R"(^(a folder|game|nowhere|chek|pistl|--weapon garbage!!|Bad Key|Animatoin)$)");

// What stands outside the messages by design, each with why. Each is matched against a word, or
// against a message's end and what follows it.
const std::vector<std::pair<std::regex, std::string_view>> knownExceptions = {
    {std::regex(R"(⟧\]|^\] \[)"),
     "the usage line's syntax, by design: the parser's brackets around each part, [OPTIONS] "
     "[GAME FOLDER], each part a message"},
    {std::regex(R"(^"?Combat$|^Pistol(\\?"?,)?$|^Stun$|^Gun$|^Mk$)"),
     "weapons named by the game's names, by design: the game's own words, as it shows them (a "
     "weapon whose name others share, hash's help), like file names"},
};

// The word without the punctuation around it.
std::string trimmed(const std::string& word)
{
    static const std::regex around(R"(^[[:punct:]“”«»„‘’…–—]+|[[:punct:]“”«»„‘’…–—]+$)");
    return std::regex_replace(word, around, "");
}

bool excepted(const std::string& text)
{
    return std::any_of(knownExceptions.begin(), knownExceptions.end(),
                       [&](const auto& exception)
                       { return std::regex_search(text, exception.first); });
}

bool allowed(const std::string& word)
{
    return std::regex_match(word, given) || std::regex_match(trimmed(word), given) ||
           excepted(word);
}

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A message's own words end with a colon: a label, beside which its value stands as a column.
bool endsAsLabel(std::string own)
{
    while (!own.empty() && (own.back() == '~' || blank(own.back())))
    {
        own.pop_back();
    }
    return own.ends_with(":") || own.ends_with("：");
}

// Where the scan stands: in a message, whose own words are translated, or in what the code gave
// (the text outside every message, a placeholder's value), with its words so far and what stands
// there since the message before it on the same line.
struct Level
{
    bool message = false;
    std::string own;
    bool messageBefore = false;
    bool labelBefore = false;
    std::string since;
};

} // namespace

// What the code gives holds only the words that `given` takes. Two messages side by side on a
// line in what it gives are columns: two blanks or more between them, or the first a label. One
// blank alone, or punctuation alone, between them is a join made in the code, as is punctuation
// right after a message.
PseudoFaults pseudoFaults(std::string_view text, bool laidOut)
{
    constexpr std::string_view valueOpening = "⁅";
    constexpr std::string_view valueClosing = "⁆";
    PseudoFaults faults;
    std::vector<Level> levels(1);
    const auto wordsGiven = [&](const std::string& given, bool placeholdersValue)
    {
        // A path may hold blanks and any letters: where it is a placeholder's whole value, it
        // stands whole.
        static const std::regex wholePath(R"(^\s*(/|[A-Za-z]:\\|\\\\)\S.*$)");
        if (std::regex_match(given, testInputs) || std::regex_match(trimmed(given), testInputs) ||
            (placeholdersValue && std::regex_match(given, wholePath)))
        {
            return;
        }
        std::size_t start = 0;
        while (start < given.size())
        {
            std::size_t end = start;
            while (end < given.size() && !blank(given[end]))
            {
                ++end;
            }
            const std::string word = given.substr(start, end - start);
            if (!word.empty() && !allowed(word))
            {
                faults.outside.push_back(word + "  in  …" + given + "…");
            }
            start = end + 1;
        }
    };
    // A message begins in what the code gave: what stood before it there is judged.
    const auto messageBegins = [&](std::size_t at)
    {
        Level& level = levels.back();
        const std::string& since = level.since;
        const bool onlyBlanks = std::all_of(since.begin(), since.end(), blank);
        const bool hasWord =
            std::any_of(since.begin(), since.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
        if (level.messageBefore && !excepted(since + std::string(text.substr(at, 24))))
        {
            if (onlyBlanks && since.size() < 2 && !level.labelBefore && !laidOut)
            {
                faults.outside.push_back("two messages glued with a blank");
            }
            else if (!onlyBlanks && !hasWord)
            {
                faults.outside.push_back("two messages joined by \"" + since + "\"");
            }
        }
        wordsGiven(level.own, false);
        level.own.clear();
    };
    for (std::size_t at = 0; at < text.size();)
    {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(opening) || rest.starts_with(valueOpening))
        {
            const bool message = rest.starts_with(opening);
            if (message && levels.back().message)
            {
                faults.outside.push_back("a message within a message's own words");
            }
            if (message)
            {
                messageBegins(at);
            }
            levels.push_back({message});
            at += message ? opening.size() : valueOpening.size();
            continue;
        }
        if (rest.starts_with(closing) || rest.starts_with(valueClosing))
        {
            const bool message = rest.starts_with(closing);
            at += message ? closing.size() : valueClosing.size();
            if (levels.size() == 1 || levels.back().message != message)
            {
                faults.unbalanced = true;
                continue;
            }
            if (!message)
            {
                wordsGiven(levels.back().own, true);
            }
            const bool label = endsAsLabel(levels.back().own);
            const std::string& own = levels.back().own;
            const std::string ownEnd =
                own.substr(own.size() - std::min<std::size_t>(own.size(), 40));
            levels.pop_back();
            if (message)
            {
                levels.back().messageBefore = true;
                levels.back().labelBefore = label;
                levels.back().since.clear();
                // Punctuation before another message on the line is told as their join.
                const std::string_view after = text.substr(at, 1);
                const std::string_view line = text.substr(at, text.find('\n', at) - at);
                const bool joinsAnother = line.find(opening) != std::string_view::npos;
                if (!after.empty() && std::ispunct(static_cast<unsigned char>(after.front())) &&
                    !joinsAnother &&
                    !excepted(ownEnd + std::string(closing) + std::string(text.substr(at, 8))))
                {
                    faults.outside.push_back("a message ended by \"" + std::string(after) +
                                             "\" in the code");
                }
            }
            continue;
        }
        Level& level = levels.back();
        level.own += text[at];
        level.since += text[at];
        if (text[at] == '\n')
        {
            level.messageBefore = false;
        }
        ++at;
    }
    wordsGiven(levels.front().own, false);
    faults.unbalanced = faults.unbalanced || levels.size() != 1;
    return faults;
}

std::string pseudoFaultsShown(std::string_view text, bool laidOut)
{
    const PseudoFaults faults = pseudoFaults(text, laidOut);
    std::string shown;
    for (const std::string& word : faults.outside)
    {
        shown += "outside the messages: " + word + "\n";
    }
    if (faults.unbalanced)
    {
        shown += "a message cut short (its brackets do not close)\n";
    }
    return shown;
}

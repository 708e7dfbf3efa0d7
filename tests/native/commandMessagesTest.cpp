// The commands speak each language whole: every placeholder of every message they print is
// filled, whatever the language, and the answers to a question are read in each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "common/foldedText.h"
#include "common/textColumns.h"
#include "tests/common/commandRun.h"
#include "tests/common/pseudoText.h"
#include "tools/quendril-ini/commandLine/commandLine.h"
#include "tools/quendril-ini/commandLine/commands.h"
#include "tools/quendril-ini/install/questions.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/language/messages.h"

namespace fs = std::filesystem;

namespace
{

// Settings files that between them draw every warning and every kind of value that check tells.
const std::vector<std::pair<std::string, std::string>> settingsFiles = {
    {"clean.ini",
     "; ok\r\n[Settings]\r\nAnimation=2\r\nStrap=453432689\r\n[Keys]\r\nEquipStrap=116\r\n"},
    {"values.ini", "[Settings]\r\nAnimation=0o2\r\nStrap=0x1B06D571\r\nAnimatoin=1\r\n"
                   "Animation=3\r\n[Keys]\r\nEquipStrap=F5\r\n[Keys]\r\nEquipStrap=1\r\n"},
    {"numbers.ini", "[Settings]\r\nAnimation=\"2\"\r\nStrap=-1\r\n[Keys]\r\n"
                    "EquipStrap=116 ; F5\r\n"},
    {"meanings.ini", "[Settings]\r\nAnimation=9\r\nStrap=12345\r\n[Keys]\r\nEquipStrap=255\r\n"},
    {"limits.ini", "[Settings]\r\nAnimation=+2\r\nStrap=99999999999\r\n[Keys]\r\nEquipStrap=\r\n"
                   "Bad Key=1\r\n"},
    {"long.ini", "[Keys]\r\nEquipStrap=" + std::string(60, '0') + "116\r\n"},
    {"placed.ini", "Animation=2\r\n[Other]\r\nStrap=1\r\n"},
    {"marked.ini", "\xEF\xBB\xBF[Settings]\r\nAnimation=2\r\n"},
    {"binary.ini", std::string("[Settings]\r\nAnimation=2\r\n\0\1\r\n", 29)},
    {"utf16.ini", std::string("[\0S\0", 4)},
};

// What a player may ask of the commands that answer without a game: every command's help, check
// of each file, new with its refusals, hash, key, and install and uninstall refused.
std::vector<std::vector<std::string>> requests()
{
    // File names here are relative to the work folder of the test below, which holds the settings
    // files and "a folder". Nothing creates "nowhere", so the requests naming it meet a path that
    // is not there.
    std::vector<std::vector<std::string>> all = {
        {"--help"},
        {"check", "missing.ini"},
        {"check", "a folder"},
        {"check"},
        {"new", "written.ini"},
        {"new", "clean.ini"},
        {"new", "nowhere/Quendril.ini"},
        {"new", "nul.ini"},
        {"new", "x.ini", "--mode", "4", "--key", "F55", "--weapon", "WEAPON_PISTLO"},
        {"new", "x.ini", "--mode", "2abc", "--key", "4294967369", "--weapon", "12345"},
        {"new", "x.ini", "--key", "255", "--weapon", "garbage!!"},
        {"hash", "WEAPON_COMBATPISTOL"},
        {"hash", "Stun Gun"},
        {"hash", "0X1B06D571"},
        {"hash", "12345"},
        {"hash", "WEAPON_MYADDON"},
        {"hash", "4294967296"},
        {"hash", "weapon-pistol"},
        {"hash", ""},
        {"key", "F5"},
        {"key", "5"},
        {"key", "+116"},
        {"key", "F55"},
        {"key", "255"},
        {"key", ""},
        {"install"},
        {"uninstall", "nowhere"},
        {"uninstall", "a folder"},
        {"chek"},
        {"check", "a.ini", "b.ini"},
        {"check", "--jsn"},
        {"new", "--mode"},
        {"hash", "--list=maybe"},
    };
    // doctor and find are asked for their help alone, since the requests above leave them out. A
    // new command has to be added here by hand to have its help tested.
    for (const char* command :
         {"check", "doctor", "find", "install", "uninstall", "hash", "key", "new"})
    {
        all.push_back({command, "--help"});
    }
    // A file added to settingsFiles is checked without a change here. With the ten files there
    // now, the list comes to 33 + 8 + 10 = 51 requests.
    for (const auto& [name, bytes] : settingsFiles)
    {
        all.push_back({"check", name});
    }
    return all;
}

// The command line run in this process, as from a shell in folder with these variables set and
// nothing on its standard input: what it printed, and its status. Every language and request in
// one process, where a sanitized process each cost more than the runs; the folder, the variables
// and the language as they were after.
CommandResult runHere(const std::vector<std::string>& arguments, const fs::path& folder,
                      const std::vector<std::pair<std::string, std::string>>& environment)
{
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (const auto& [name, value] : environment)
    {
        const char* was = std::getenv(name.c_str());
        before.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    const fs::path workedIn = fs::current_path();
    const ini::Language& spoken = ini::languageInUse();
    fs::current_path(folder);
    if (std::freopen("/dev/null", "r", stdin) == nullptr)
    {
        ADD_FAILURE() << "no /dev/null to read";
    }
    std::cin.clear();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CommandResult result;
    result.status = ini::runCommandLine(arguments);
    std::cout.flush();
    std::cerr.flush();
    result.out = testing::internal::GetCapturedStdout();
    result.err = testing::internal::GetCapturedStderr();
    fs::current_path(workedIn);
    for (const auto& [name, was] : before)
    {
        if (was)
        {
            setenv(name.c_str(), was->c_str(), 1);
        }
        else
        {
            unsetenv(name.c_str());
        }
    }
    ini::useLanguage(spoken);
    return result;
}

// The placeholders left as they were, such as {folder}, in what a run printed.
std::vector<std::string> unfilled(const std::string& text)
{
    // Only letters may stand between the braces, so the braces of --json output, as in {"id": 1},
    // are not taken for a placeholder, while {folder} is. Static, so that the pattern is built
    // once for the many runs.
    static const std::regex placeholder(R"(\{[A-Za-z]+\})");
    std::vector<std::string> found;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), placeholder);
         at != std::sregex_iterator(); ++at)
    {
        // str() copies the match, so the result does not depend on the text after the call.
        found.push_back(at->str());
    }
    return found;
}

TEST(CommandMessages, EveryPlaceholderIsFilledInEveryLanguage)
{
    const fs::path folder = fs::path(QUENDRIL_TEST_CASES) / "CommandMessages";
    fs::remove_all(folder);
    fs::create_directories(folder / "work" / "a folder");
    for (const auto& [name, bytes] : settingsFiles)
    {
        writeFile(folder / "work" / name, bytes);
    }
    for (const ini::Language& language : ini::languages())
    {
        const std::string code(language.code);
        for (std::vector<std::string> request : requests())
        {
            for (const bool json : {false, true})
            {
                std::vector<std::string> arguments = request;
                if (json)
                {
                    arguments.push_back("--json");
                }
                fs::remove(folder / "work" / "written.ini");
                // A home of its own, so that no game installed on this machine is found.
                const CommandResult result = runHere(
                    arguments, folder / "work",
                    {{"HOME", folder.string()}, {"XDG_DATA_HOME", ""}, {"QUENDRIL_LANG", code}});
                std::string asked;
                for (const std::string& word : request)
                {
                    asked += " " + word;
                }
                EXPECT_TRUE(result.status >= 0 && result.status <= ini::answerNotWritten)
                    << code << asked << ": exit status " << result.status;
                EXPECT_EQ(unfilled(result.out + result.err), std::vector<std::string>())
                    << code << asked << (json ? " --json" : "") << "\n"
                    << result.out << result.err;
            }
        }
    }
}

// The pseudo-language's check on small texts: what the code joined is found, columns and names
// are not.
TEST(CommandMessages, ThePseudoLanguageShowsWhatTheCodeJoined)
{
    struct Case
    {
        std::string_view text;
        std::size_t faults;
        bool unbalanced;
    };
    const Case cases[] = {
        {"⟦ok:⟧ ⟦⁅GTA5.exe⁆: ⁅C:/game⁆⟧ [game-found]", 0, false},
        {"⟦a⟧  ⟦b⟧\n⟦c⟧ ⟦d⟧", 1, false}, // columns, then two sentences glued with a blank
        {"⟦a⟧, ⟦b⟧", 1, false},
        {"⟦x ⁅⟦a⟧; ⟦b⟧⁆ y⟧", 1, false}, // joined in a placeholder's value
        {"⟦x ⁅and more⁆ y⟧", 2, false},
        {"quendril-ini: ⟦a⟧.", 1, false},
        {"⟦a ⁅b⟧", 0, true},
        {"⟦a⟧⟧", 0, true},
    };
    for (const Case& c : cases)
    {
        const PseudoFaults faults = pseudoFaults(c.text);
        EXPECT_EQ(faults.outside.size(), c.faults) << c.text << "\n" << pseudoFaultsShown(c.text);
        EXPECT_EQ(faults.unbalanced, c.unbalanced) << c.text;
    }
}

// Every request and refusal in the tests' pseudo-language: nothing said outside its messages,
// and none cut short.
TEST(CommandMessages, SayNothingOutsideTheirMessagesInThePseudoLanguage)
{
    if (ini::languageOfCode("qps") == nullptr)
    {
        GTEST_SKIP() << "a build without the pseudo-language";
    }
    const fs::path folder = fs::path(QUENDRIL_TEST_CASES) / "PseudoMessages";
    fs::remove_all(folder);
    fs::create_directories(folder / "work" / "a folder");
    for (const auto& [name, bytes] : settingsFiles)
    {
        writeFile(folder / "work" / name, bytes);
    }
    for (const std::vector<std::string>& request : requests())
    {
        fs::remove(folder / "work" / "written.ini");
        const CommandResult result =
            runHere(request, folder / "work",
                    {{"HOME", folder.string()}, {"XDG_DATA_HOME", ""}, {"QUENDRIL_LANG", "qps"}});
        std::string asked;
        for (const std::string& word : request)
        {
            asked += " " + word;
        }
        EXPECT_EQ(pseudoFaultsShown(result.out + result.err), "") << asked << "\n"
                                                                  << result.out << result.err;
    }
}

// check's table of values, a setting, its meaning and where it comes from on each line: the
// third column starts at the same place on the screen on every line, in every language (Cyrillic
// takes two bytes a letter, Chinese two columns), however long the language's meanings are.
TEST(CommandMessages, CheckLinesUpItsColumnsInEveryLanguage)
{
    const fs::path folder = fs::path(QUENDRIL_TEST_CASES) / "CheckColumns";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : settingsFiles)
    {
        writeFile(folder / name, bytes);
    }
    for (const ini::Language& language : ini::languages())
    {
        ini::useLanguage(language);
        const std::string byDefault =
            ini::tr(ini::msg("check: where a value comes from", "default"));
        const std::regex row("  (Animation|EquipStrap|Strap) .*");
        const std::regex fromLine(
            ini::tr(ini::msg("check: where a value comes from", "line {line}"),
                    {{"line", "[0-9]+"}}) +
            "$");
        for (const char* file : {"clean.ini", "placed.ini", "meanings.ini"})
        {
            const CommandResult result =
                runHere({"check", file}, folder, {{"QUENDRIL_LANG", std::string(language.code)}});
            std::istringstream lines(result.out);
            std::set<std::size_t> whereColumns;
            int rows = 0;
            for (std::string line; std::getline(lines, line);)
            {
                if (!std::regex_match(line, row))
                {
                    continue;
                }
                ++rows;
                std::smatch where;
                const bool fromFile = std::regex_search(line, where, fromLine);
                ASSERT_TRUE(fromFile || line.ends_with(byDefault)) << language.code << ": " << line;
                const std::string before =
                    line.substr(0, line.size() - (fromFile ? where.length() : byDefault.size()));
                EXPECT_TRUE(before.ends_with("  ")) << language.code << ": " << line;
                whereColumns.insert(common::displayWidth(before));
            }
            EXPECT_EQ(rows, 3) << language.code << " " << file << "\n" << result.out;
            EXPECT_EQ(whereColumns.size(), 1u) << language.code << " " << file << "\n"
                                               << result.out;
        }
    }
    ini::useLanguage(ini::languages().front());
}

// The help of the tool and of each command: in every language each row's description starts at
// the same column of the console (a name, with its kind of value, too wide for that column has
// its description below, there), and the parser's own words are said in the language.
TEST(CommandMessages, HelpLinesUpItsDescriptionsInEveryLanguage)
{
    const fs::path folder = fs::path(QUENDRIL_TEST_CASES) / "HelpColumns";
    fs::create_directories(folder);
    const std::vector<std::vector<std::string>> helps = {
        {"--help"},         {"check", "--help"},   {"doctor", "--help"},
        {"find", "--help"}, {"install", "--help"}, {"uninstall", "--help"},
        {"hash", "--help"}, {"key", "--help"},     {"new", "--help"}};
    for (const ini::Language& language : ini::languages())
    {
        for (const std::vector<std::string>& help : helps)
        {
            const CommandResult result =
                runHere(help, folder, {{"QUENDRIL_LANG", std::string(language.code)}});
            const std::string shown =
                std::string(language.code) + " " + help.front() + "\n" + result.out;
            EXPECT_EQ(result.status, 0) << shown;
            std::set<std::size_t> columns;
            std::istringstream lines(result.out);
            for (std::string line; std::getline(lines, line);)
            {
                if (!line.starts_with("  "))
                {
                    continue;
                }
                // The description starts after the first two blanks that follow the name.
                const std::size_t name = line.find_first_not_of(' ');
                const std::size_t gap = line.find("  ", name);
                const std::size_t start =
                    name > 2
                        ? name
                        : line.find_first_not_of(' ', gap == std::string::npos ? line.size() : gap);
                ASSERT_NE(start, std::string::npos) << shown << "\n" << line;
                columns.insert(common::displayWidth(line.substr(0, start)));
            }
            EXPECT_EQ(columns.size(), 1u) << shown;
            if (language.code != "en")
            {
                // (TEXT and NAME are German words too, FILE an Italian one.)
                for (const char* english :
                     {"Usage:", "Options:", "Positionals:", "Subcommands:", "GAMEFOLDER"})
                {
                    EXPECT_EQ(result.out.find(english), std::string::npos)
                        << english << " in " << shown;
                }
            }
        }
    }
}

// Each language's own words for yes and no as a player may type them: in any letter case, in
// full width as a Chinese input method gives them, with an ideographic space around; and Latin
// y/yes and n/no in every language.
TEST(CommandMessages, YesAndNoAreReadInEveryLanguageAsInEnglish)
{
    struct Words
    {
        std::vector<std::string> yes, no;
    };
    const std::map<std::string_view, Words> own = {
        {"en", {{"Y", "yEs", "ｙ", "ＹＥＳ"}, {"N", "nO", "ｎ", "Ｎｏ"}}},
        {"ru", {{"д", "Д", "да", "ДА", "дА", "Да"}, {"н", "Н", "нет", "НЕТ", "нЕт", "неТ"}}},
        {"pl", {{"t", "T", "tak", "TAK", "tAk", "ＴＡＫ"}, {"nie", "NIE", "nIe", "ｎｉｅ"}}},
        {"de", {{"j", "J", "ja", "JA", "jA", "ＪＡ"}, {"nein", "NEIN", "nEiN", "Ｎｅｉｎ"}}},
        {"es", {{"s", "S", "sí", "SÍ", "Sí", "si", "SI", "ＳＩ"}, {"No", "ＮＯ"}}},
        {"pt_BR", {{"s", "S", "sim", "SIM", "sIm", "ＳＩＭ"}, {"não", "NÃO", "nAo", "NAO"}}},
        {"fr", {{"o", "O", "oui", "OUI", "oUi", "ＯＵＩ"}, {"non", "NON", "nOn", "ＮＯＮ"}}},
        {"zh_Hans",
         {{"是", "是的", "好", "好的", "要", "对", "\u3000是\u3000"},
          {"否", "不", "不要", "不是", "\u3000否"}}},
        {"zh_Hant",
         {{"是", "是的", "好", "對", "確定", "ＯＫ"}, {"否", "不", "不要", "不用", "取消"}}},
        {"ja", {{"はい", "うん", "\u3000はい"}, {"いいえ", "いや"}}},
        {"ko", {{"예", "네", "응", "ㅛ"}, {"아니요", "아니오", "아니", "ㅜ"}}},
        {"it", {{"s", "S", "sì", "SÌ", "si", "SI", "ＳＩ"}, {"No", "ＮＯ"}}},
        {"es_419", {{"s", "S", "sí", "SÍ", "Sí", "si", "ＳＩ"}, {"No", "ＮＯ"}}},
    };
    for (const ini::Language& language : ini::languages())
    {
        ini::useLanguage(language);
        const auto found = own.find(language.code);
        ASSERT_NE(found, own.end()) << language.code << ": no words for yes and no to try";
        std::vector<std::pair<std::string, bool>> lines = {
            {"y", true},  {" YES\t", true}, {"Yes", true},   {"ｙ", true},
            {"n", false}, {"NO", false},    {"nO\r", false}, {"ｎｏ", false}};
        for (const std::string& word : found->second.yes)
        {
            lines.emplace_back(" " + word + "\r", true);
        }
        for (const std::string& word : found->second.no)
        {
            lines.emplace_back(word, false);
        }
        for (const auto& [line, meant] : lines)
        {
            EXPECT_EQ(ini::yesOrNo(line, !meant), meant) << language.code << " " << line;
        }
        EXPECT_EQ(ini::yesOrNo("", true), true) << language.code;
        EXPECT_EQ(ini::yesOrNo("\u3000", false), false) << language.code;
        for (const char* other : {"maybe", "yn", "ja nein", "д н", "是否"})
        {
            EXPECT_EQ(ini::yesOrNo(other, true), std::nullopt) << language.code << " " << other;
        }
    }
    ini::useLanguage(ini::languages().front());
}

// The letters a question shows in brackets are answers it takes, yes first and no second, and
// where the script has letter case the default's is the upper-case one: "[Д/н]", "[t/N]".
TEST(CommandMessages, AQuestionShowsTheLettersOfItsLanguage)
{
    for (const ini::Language& language : ini::languages())
    {
        ini::useLanguage(language);
        for (const bool byDefault : {true, false})
        {
            const std::string asked = ini::withAnswers("Q?", byDefault);
            const std::size_t open = asked.find('[');
            const std::size_t slash = asked.find('/', open);
            const std::size_t close = asked.find(']', slash);
            ASSERT_TRUE(asked.starts_with("Q?") && close != std::string::npos)
                << language.code << ": " << asked;
            const std::string yes = asked.substr(open + 1, slash - open - 1);
            const std::string no = asked.substr(slash + 1, close - slash - 1);
            EXPECT_EQ(ini::yesOrNo(yes, !byDefault), true) << language.code << ": " << asked;
            EXPECT_EQ(ini::yesOrNo(no, byDefault), false) << language.code << ": " << asked;
            const std::string& shownAsDefault = byDefault ? yes : no;
            const std::string& other = byDefault ? no : yes;
            if (common::foldedText(shownAsDefault) != shownAsDefault ||
                common::foldedText(other) != other)
            {
                EXPECT_NE(common::foldedText(shownAsDefault), shownAsDefault)
                    << language.code << ": " << asked;
                EXPECT_EQ(common::foldedText(other), other) << language.code << ": " << asked;
            }
        }
    }
    ini::useLanguage(ini::languages().front());
}

} // namespace

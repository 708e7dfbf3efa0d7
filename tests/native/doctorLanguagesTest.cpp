// The doctor's folders in every language the helper speaks: the findings of each case, with
// their severities and fixes, then the same in every language, each told in it, with every
// placeholder filled.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "common/textColumns.h"
#include "tests/common/doctorFolders.h"
#include "tests/common/pseudoText.h"
#include "tools/quendril-ini/doctor/doctor.h"
#include "tools/quendril-ini/doctor/findings.h"
#include "tools/quendril-ini/doctor/judges.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/platform/doctorOnDisk.h"

namespace fs = std::filesystem;

namespace
{

class DoctorLanguages : public testing::TestWithParam<DoctorCase>
{
};

// The texts of a report a player reads: the heading, each finding's message and fix, the
// summary, named as a failure names them.
std::vector<std::pair<std::string, std::string>> textsOf(const ini::Answer& report)
{
    std::vector<std::pair<std::string, std::string>> texts = {
        {"heading", report.json.at("heading").get<std::string>()}};
    for (const auto& finding : report.json.at("findings"))
    {
        const std::string id = finding.at("id").get<std::string>();
        texts.emplace_back(id + " message", finding.at("message").get<std::string>());
        if (!finding.at("fix").is_null())
        {
            texts.emplace_back(id + " fix", finding.at("fix").get<std::string>());
        }
    }
    texts.emplace_back("summary", report.json.at("summary").get<std::string>());
    return texts;
}

// A text made of names alone, the same in every language: a loader known by its name and
// version, with no edition in the folder to say whether it loads it.
bool onlyNames(const std::string& english)
{
    return std::regex_match(english, std::regex("Ultimate ASI Loader[0-9. ]*\\."));
}

// "the game folder" pasted into a sentence about a folder breaks the grammar of a language that
// inflects it ("в папка игры"), or doubles the word for a folder where the sentence names one
// ("в папке папка игры"): the words of those faults, which no text may hold.
const std::map<std::string, std::vector<std::string>, std::less<>> pastedGameFolder = {
    {"ru", {"в папка игры", "папке папка игры", "папку папка игры"}},
    {"pl", {"w folder gry", "folderze folder gry", "folderu folder gry"}},
    {"pt_BR", {"em a pasta do jogo", "pasta a pasta do jogo"}},
    {"es", {"carpeta la carpeta del juego"}},
    {"fr", {"dossier le dossier du jeu"}},
    {"de", {"Ordner der Spielordner", "Ordner den Spielordner"}},
};

ini::Answer reportIn(const ini::Language& language, const ini::FolderSnapshot& folder,
                     ini::Audience audience)
{
    ini::useLanguage(language);
    // Under Wine, so that the findings of the loaders' overrides are told too.
    ini::Answer report = ini::doctorReport(folder, folder.root().string(), true, audience);
    ini::useLanguage(ini::languages().front());
    return report;
}

// The report as the command line prints it and as the page shows each finding.
std::string reportShown(const ini::Answer& report)
{
    std::string shown = report.text;
    for (const auto& finding : report.json.at("findings"))
    {
        shown += finding.at("told").get<std::string>() + "\n";
    }
    return shown;
}

TEST_P(DoctorLanguages, TellEveryFindingInTheLanguage)
{
    const DoctorCase& c = GetParam();
    GameFolder game = emptyGameFolder(fs::path(QUENDRIL_TEST_CASES) / "doctorLanguages" / c.name);
    c.make(game);
    // Listed once: a language or an audience changes the words of a report, never the listing.
    const ini::FolderSnapshot folder(ini::diskFiles(), game.path, ini::snapshotDepth,
                                     ini::snapshotLimit);
    const std::regex unfilled("\\{[A-Za-z]+\\}");
    for (const ini::Audience audience : {ini::Audience::commandLine, ini::Audience::page})
    {
        const ini::Answer report = reportIn(ini::languages().front(), folder, audience);
        EXPECT_EQ(findingsOf(report.json), c.findings);
        EXPECT_EQ(report.status, c.status);
        const auto english = textsOf(report);
        for (const auto& [where, text] : english)
        {
            EXPECT_FALSE(std::regex_search(text, unfilled)) << "en " << where << ": " << text;
        }
        for (const ini::Language& language : ini::languages().subspan(1))
        {
            const std::string code(language.code);
            const auto told = textsOf(reportIn(language, folder, audience));
            if (told.size() != english.size())
            {
                ADD_FAILURE() << code << ": other findings than in English";
                continue;
            }
            for (std::size_t i = 0; i < told.size(); ++i)
            {
                const auto& [where, text] = told[i];
                EXPECT_EQ(where, english[i].first) << code;
                EXPECT_FALSE(std::regex_search(text, unfilled))
                    << code << " " << where << ": " << text;
                EXPECT_TRUE(text != english[i].second || onlyNames(text))
                    << code << " " << where << " is English: " << text;
                if (const auto pasted = pastedGameFolder.find(code);
                    pasted != pastedGameFolder.end())
                {
                    for (const std::string& fault : pasted->second)
                    {
                        EXPECT_EQ(text.find(fault), std::string::npos)
                            << code << " " << where << ": " << text;
                    }
                }
            }
        }
        // In the pseudo-language, nothing said outside its messages and none cut short.
        if (const ini::Language* pseudo = ini::languageOfCode("qps"))
        {
            const std::string shown = reportShown(reportIn(*pseudo, folder, audience));
            EXPECT_EQ(pseudoFaultsShown(shown), "") << shown;
        }
    }
}

// The summary's counts in the languages with three forms: 1, 21 (but not 11) the first; 2-4, 22-24
// the second; 0, 5-20, 25 the rest (in Polish 21 too).
TEST(DoctorLanguages, TheSummaryCountsInEachFormOfRussianAndPolish)
{
    struct Count
    {
        int n;
        const char* problems;
        const char* warnings;
    };
    const std::pair<std::string, std::vector<Count>> languages[] = {
        {"ru",
         {{0, "0 проблем", "0 предупреждений"},
          {1, "1 проблема", "1 предупреждение"},
          {2, "2 проблемы", "2 предупреждения"},
          {5, "5 проблем", "5 предупреждений"},
          {11, "11 проблем", "11 предупреждений"},
          {21, "21 проблема", "21 предупреждение"},
          {22, "22 проблемы", "22 предупреждения"}}},
        {"pl",
         {{0, "0 problemów", "0 ostrzeżeń"},
          {1, "1 problem", "1 ostrzeżenie"},
          {2, "2 problemy", "2 ostrzeżenia"},
          {5, "5 problemów", "5 ostrzeżeń"},
          {11, "11 problemów", "11 ostrzeżeń"},
          {21, "21 problemów", "21 ostrzeżeń"},
          {22, "22 problemy", "22 ostrzeżenia"}}},
    };
    // The summary of n problems and one warning, or of one problem and n warnings.
    const auto summary = [](int problems, int warnings)
    {
        std::vector<ini::Finding> findings;
        for (int i = 0; i < problems; ++i)
        {
            findings.push_back(ini::makeFinding(ini::FindingId::hostMissing, ini::problem,
                                                "ScriptHookV.dll", 0, "-"));
        }
        for (int i = 0; i < warnings; ++i)
        {
            findings.push_back(ini::makeFinding(ini::FindingId::loaderConflict, ini::warning,
                                                "dsound.dll", 0, "-"));
        }
        return ini::findingsReport("game", findings).json.at("summary").get<std::string>();
    };
    // The count stands whole, not as the start of another word.
    const auto says = [](const std::string& text, const std::string& count)
    {
        const std::size_t at = text.find(count);
        return at != std::string::npos &&
               (at + count.size() == text.size() ||
                std::string(" :,.").find(text[at + count.size()]) != std::string::npos);
    };
    for (const auto& [code, counts] : languages)
    {
        const ini::Language* language = ini::chooseLanguage(std::vector{code}).language;
        ASSERT_NE(language, nullptr) << code;
        ini::useLanguage(*language);
        for (const Count& count : counts)
        {
            const std::string problems = summary(count.n, 1);
            const std::string warnings = summary(1, count.n);
            EXPECT_TRUE(says(problems, count.problems)) << code << ": " << problems;
            EXPECT_TRUE(says(warnings, count.warnings)) << code << ": " << warnings;
        }
        ini::useLanguage(ini::languages().front());
    }
}

// A finding alone is spoken of as one: "fix it", not "fix them from the top" (a plural
// message's first form serves 21 as well as 1 in Russian, so it cannot say "it"). Every finding
// starts at the same column, the severities' being as wide as the language's widest
// ("предупреждение:", "avertissement :").
TEST(DoctorLanguages, OneFindingAloneAndTheSeveritiesColumn)
{
    const ini::Finding problem =
        ini::makeFinding(ini::FindingId::hostMissing, ini::problem, "ScriptHookV.dll", 0, "-");
    const ini::Finding warning =
        ini::makeFinding(ini::FindingId::loaderConflict, ini::warning, "dsound.dll", 0, "-");
    const ini::Finding info =
        ini::makeFinding(ini::FindingId::wineOverride, ini::info, "dsound.dll", 0, "-");
    for (const ini::Language& language : ini::languages())
    {
        ini::useLanguage(language);
        const std::string code(language.code);
        for (const ini::Finding& alone : {problem, warning})
        {
            const std::string said = ini::findingsReport("game", {alone}).json.at("summary");
            EXPECT_NE(said.find(alone.file), std::string::npos) << code << ": " << said;
            EXPECT_EQ(said.find("them"), std::string::npos) << code << ": " << said;
        }
        const std::string text = ini::findingsReport("game", {problem, warning, info}).text;
        std::set<std::size_t> columns;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
        {
            if (line.starts_with("  "))
            {
                const std::size_t file = line.find("dsound.dll") != std::string::npos
                                             ? line.find("dsound.dll")
                                             : line.find("ScriptHookV.dll");
                ASSERT_NE(file, std::string::npos) << code << ": " << line;
                EXPECT_EQ(line[file - 1], ' ') << code << ": " << line;
                columns.insert(common::displayWidth(line.substr(0, file)));
            }
        }
        EXPECT_EQ(columns.size(), 1u) << code << "\n" << text;
    }
    ini::useLanguage(ini::languages().front());
}

INSTANTIATE_TEST_SUITE_P(Folders, DoctorLanguages, testing::ValuesIn(doctorCases()),
                         [](const testing::TestParamInfo<DoctorCase>& param)
                         { return param.param.name; });

} // namespace

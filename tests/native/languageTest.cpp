// The languages: which one a system's or browser's codes choose, the catalogs' plural rules, and
// a compiled catalog (the Polish fixture, tests/native/catalogs/pl.po) read and spoken by tr().
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tools/quendril-ini/language/catalog.h"
#include "tools/quendril-ini/language/inflated.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/language/pluralRule.h"

namespace ini
{
// The fixture's catalogs, compiled by the build as the program's own are.
std::span<const Language> fixtureLanguages();
} // namespace ini

namespace
{

// The plural rule in a committed catalog's Plural-Forms header.
std::string pluralRuleOfCatalog(const std::string& code)
{
    // A catalog that can't be opened reads as empty text. The search then fails and the rule comes
    // back empty, which pluralForm() refuses, so each number of that language fails as well.
    std::ifstream file(QUENDRIL_SOURCE_DIR "/tools/quendril-ini/language/catalogs/" + code + ".po");
    std::stringstream text;
    text << file.rdbuf();
    std::smatch found;
    // A long header line goes on in the catalog's next line.
    const std::string all = std::regex_replace(text.str(), std::regex("\"\n\""), "");
    // Takes everything from "plural=" to the next semicolon. The "nplurals=" before it doesn't
    // match, as an s stands before its equals sign. The match points into `all`, which must
    // therefore outlive it.
    EXPECT_TRUE(std::regex_search(all, found, std::regex("plural=([^;]*);"))) << code;
    return found[1];
}

TEST(Language, ChoosesTheCatalogOfTheFirstCodeThatHasOne)
{
    const ini::Language offered[] = {{"en"}, {"zh_Hans"}, {"ru"},    {"es"}, {"pt_BR"},
                                     {"de"}, {"fr"},      {"pl"},    {"it"}, {"ja"},
                                     {"ko"}, {"zh_Hant"}, {"es_419"}};
    struct Case
    {
        std::vector<std::string> wanted;
        std::string_view chosen; // empty: none
        bool approximate = false;
    };
    const Case cases[] = {
        {{"de"}, "de"},
        {{"de-AT"}, "de"},
        {{"de_DE.UTF-8"}, "de"},
        {{"DE-de"}, "de"},
        {{"fr_FR@euro"}, "fr"},
        {{"es-MX"}, "es_419"},
        {{"es_AR.UTF-8"}, "es_419"},
        {{"es-419"}, "es_419"},
        {{"es-US"}, "es_419"},
        {{"es-ES"}, "es"},
        {{"es"}, "es"},
        {{"es-GQ"}, "es"},
        {{"es_ES.ISO-8859-15@euro"}, "es"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt_br.utf8"}, "pt_BR"},
        {{"pt-PT"}, "pt_BR", true},
        {{"pt"}, "pt_BR", true},
        {{"zh-CN"}, "zh_Hans"},
        {{"zh_SG.UTF-8"}, "zh_Hans"},
        {{"zh-Hans"}, "zh_Hans"},
        {{"zh-Hans-HK"}, "zh_Hans"},
        {{"zh"}, "zh_Hans"},
        {{"zh-TW"}, "zh_Hant"},
        {{"zh_HK.UTF-8"}, "zh_Hant"},
        {{"zh-MO"}, "zh_Hant"},
        {{"zh-Hant"}, "zh_Hant"},
        {{"zh-Hant-CN"}, "zh_Hant"},
        {{"it-CH"}, "it"},
        {{"ja_JP.UTF-8"}, "ja"},
        {{"en_US.UTF-8"}, "en"},
        {{"en-GB"}, "en"},
        {{"C"}, ""},
        {{"POSIX"}, ""},
        {{"C.UTF-8"}, ""},
        {{""}, ""},
        {{"ko-KR"}, "ko"},
        {{"nl-NL", "sv", "ru-UA", "de"}, "ru"},
        {{"C", "pl_PL"}, "pl"},
        {{"pt-PT", "es"}, "pt_BR", true},
        {{}, ""},
    };
    for (const Case& c : cases)
    {
        const ini::LanguageChoice choice = ini::chooseLanguage(c.wanted, offered);
        const std::string_view chosen = choice.language ? choice.language->code : "";
        EXPECT_EQ(chosen, c.chosen) << testing::PrintToString(c.wanted);
        EXPECT_EQ(choice.approximate, c.approximate) << testing::PrintToString(c.wanted);
    }
}

TEST(Language, TheCatalogsPluralRulesPickEachNumbersForm)
{
    struct Case
    {
        std::string code;
        std::vector<unsigned long> forms; // for 0, 1, 2, 5, 11, 21, 22
    };
    const Case cases[] = {
        {"ru", {2, 0, 1, 2, 2, 0, 1}}, // 0 проблем, 1 проблема, 2 проблемы, 5, 11 проблем, 21
                                       // проблема
        {"pl", {2, 0, 1, 2, 2, 2, 1}}, // 0 problemów, 1 problem, 2 problemy, 21 problemów, 22
                                       // problemy
        {"fr", {0, 0, 1, 1, 1, 1, 1}},
        {"pt_BR", {0, 0, 1, 1, 1, 1, 1}},
        {"de", {1, 0, 1, 1, 1, 1, 1}},
        {"es", {1, 0, 1, 1, 1, 1, 1}},
        {"zh_Hans", {0, 0, 0, 0, 0, 0, 0}},
        {"zh_Hant", {0, 0, 0, 0, 0, 0, 0}},
        {"ko", {0, 0, 0, 0, 0, 0, 0}},
        {"it", {1, 0, 1, 1, 1, 1, 1}},
        {"ja", {0, 0, 0, 0, 0, 0, 0}},
        {"es_419", {1, 0, 1, 1, 1, 1, 1}},
    };
    const unsigned long numbers[] = {0, 1, 2, 5, 11, 21, 22};
    for (const Case& c : cases)
    {
        const std::string rule = pluralRuleOfCatalog(c.code);
        for (std::size_t i = 0; i < std::size(numbers); ++i)
        {
            EXPECT_EQ(ini::pluralForm(rule, numbers[i]), c.forms[i])
                << c.code << " " << numbers[i] << ": " << rule;
        }
    }
}

TEST(Language, APluralRuleIsACExpressionOfNOrRefused)
{
    struct Case
    {
        std::string rule;
        std::optional<unsigned long> form; // for n = 7
    };
    // Operators bind as in C: for n = 7, "n / 2 + n % 4 * 2 - 1" is 3 + 3 * 2 - 1 = 8. Comparisons
    // and logic give 0 or 1, and dividing by zero gives 0. Ten thousand nested brackets are
    // refused, but a run of ! is not: an odd number of them turns 7 into 0.
    const Case cases[] = {
        {"0", 0},
        {"n", 7},
        {"(n != 1)", 1},
        {"n>1", 1},
        {"n >= 7 && !(n < 7)", 1},
        {"!!n", 1},
        {"n / 2 + n % 4 * 2 - 1", 8},
        {"n % 0", 0}, // no fault, whatever a catalog says
        {"n / (n - 7)", 0},
        {"n == 7 ? n <= 6 ? 1 : 2 : 3", 2},
        {"n || 0", 1},
        {"", std::nullopt},
        {"n +", std::nullopt},
        {"(n", std::nullopt},
        {"n)", std::nullopt},
        {"n ? 1", std::nullopt},
        {"m", std::nullopt},
        {"n = 1", std::nullopt},
        {"n; abort()", std::nullopt},
        {std::string(10000, '(') + "n" + std::string(10000, ')'), std::nullopt},
        {std::string(10001, '!') + "n", 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ini::pluralForm(c.rule, 7), c.form) << c.rule.substr(0, 40);
    }
}

TEST(Language, PlaceholdersAreFilledInOnePassOverTheTemplate)
{
    struct Case
    {
        std::string_view text;
        ini::Fields fill;
        std::string filled;
    };
    const Case cases[] = {
        // A value that holds a placeholder's mark is shown as it is, before or after that field.
        {"{path}: {fix}",
         {{"path", "C:\\{fix}\\Quendril.asi"}, {"fix", "Reinstall."}},
         "C:\\{fix}\\Quendril.asi: Reinstall."},
        {"{fix} {path}", {{"path", "{fix}"}, {"fix", "{path}"}}, "{path} {fix}"},
        {"{folder} and {folder}", {{"folder", "{folder}"}}, "{folder} and {folder}"},
        {"{list} and {last}", {{"list", "A, {last}"}, {"last", "B"}}, "A, {last} and B"},
        // Unknown names, braces without a name and an unclosed brace stay as written.
        {"{other} {} {a{folder}} {folder", {{"folder", "D"}}, "{other} {} {aD} {folder"},
        {"no placeholder", {{"folder", "D"}}, "no placeholder"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ini::filled(c.text, c.fill), c.filled) << c.text;
    }
}

// Lists and sentences in a row, in the words of each language: Chinese has its own separators
// and no blank after 。; an item is shown as it is, even one that holds a placeholder's name.
TEST(Language, ListsAndSentencesInARowAreJoinedInTheLanguagesOwnWords)
{
    struct Case
    {
        std::string_view language;
        std::vector<std::string> items;
        ini::ListEnd end;
        std::string list;
    };
    const Case lists[] = {
        {"en", {}, ini::ListEnd::all, ""},
        {"en", {"scripts"}, ini::ListEnd::all, "scripts"},
        {"en", {"scripts", "mods"}, ini::ListEnd::all, "scripts and mods"},
        {"en", {"scripts", "{next}", "{list}"}, ini::ListEnd::all, "scripts, {next} and {list}"},
        {"en", {"F5", "F6", "F7"}, ini::ListEnd::oneOf, "F5, F6 or F7"},
        {"zh_Hans", {"scripts", "mods", "update"}, ini::ListEnd::all, "scripts、mods 和 update"},
        {"zh_Hans",
         {"Legacy 会加载它", "Enhanced 永远不会加载它"},
         ini::ListEnd::clauses,
         "Legacy 会加载它，Enhanced 永远不会加载它"},
        {"ru", {"F5", "F6", "F7"}, ini::ListEnd::oneOf, "F5, F6 или F7"},
    };
    for (const Case& c : lists)
    {
        ini::useLanguage(*ini::languageOfCode(c.language));
        EXPECT_EQ(ini::joinList(c.items, c.end), c.list) << c.language << ": " << c.list;
    }
    ini::useLanguage(*ini::languageOfCode("zh_Hans"));
    EXPECT_EQ(ini::inRow({"没有改动。", "", "请重新运行。"}), "没有改动。请重新运行。");
    ini::useLanguage(ini::languages().front());
    EXPECT_EQ(ini::inRow({"", "Nothing was changed.", "Run it {next}."}),
              "Nothing was changed. Run it {next}.");
    EXPECT_EQ(ini::inRow({}), "");
}

class CompiledCatalog : public testing::Test
{
  protected:
    // The language in use is shared by the whole process, so English, the first in the list, is
    // put back for the tests that follow, even after a failure.
    void TearDown() override { ini::useLanguage(ini::languages().front()); }

    // Relies on Polish being the last of the fixture's two languages.
    static const ini::Language& polish()
    {
        const std::span<const ini::Language> fixture = ini::fixtureLanguages();
        EXPECT_EQ(fixture.size(), 2U);
        return fixture.back();
    }
};

TEST_F(CompiledCatalog, TrSpeaksTheLanguageInUseWithItsPlaceholdersAndPluralForms)
{
    // This message and the next share a context and differ only in their English text, so a lookup
    // by context alone would give `unknown` the wrong translation.
    constexpr ini::Message question = ini::msg("install: question", "Install into {folder}?");
    constexpr ini::Message unknown = ini::msg("install: question", "Install now?");
    constexpr ini::PluralMessage problems = ini::msgPlural(
        "doctor: summary", "one problem in {folder}", "{count} problems in {folder}");
    const ini::Fields folder = {{"folder", "C:\\GTA V"}};

    // Checked before useLanguage() is called, while English is still in use: the texts come from
    // the messages themselves.
    EXPECT_EQ(ini::tr(question, folder), "Install into C:\\GTA V?");
    EXPECT_EQ(ini::tr(problems, 1, folder), "one problem in C:\\GTA V");
    EXPECT_EQ(ini::tr(problems, 21, folder), "21 problems in C:\\GTA V");

    ini::useLanguage(polish());
    EXPECT_EQ(ini::languageInUse().code, "pl");
    EXPECT_EQ(ini::tr(question, folder), "Zainstalować w C:\\GTA V?");
    EXPECT_EQ(ini::tr(unknown), "Install now?"); // only obsolete in the catalog: the English
    // The Polish form for 1 spells the number as a word, so a form may leave out {count}. 21 takes
    // the form of 5, and 22 that of 2.
    const std::pair<unsigned long, std::string> counted[] = {
        {0, "0 problemów w C:\\GTA V"},   {1, "jeden problem w C:\\GTA V"},
        {2, "2 problemy w C:\\GTA V"},    {5, "5 problemów w C:\\GTA V"},
        {11, "11 problemów w C:\\GTA V"}, {21, "21 problemów w C:\\GTA V"},
        {22, "22 problemy w C:\\GTA V"}};
    for (const auto& [count, text] : counted)
    {
        EXPECT_EQ(ini::tr(problems, count, folder), text) << count;
    }
    EXPECT_EQ(ini::languageName(polish()), "Polski");
    EXPECT_EQ(ini::languageName(ini::languages().front()), "English");
}

TEST_F(CompiledCatalog, BytesThatAreNoWholeCatalogAreRefused)
{
    const std::optional<std::vector<unsigned char>> inflated =
        ini::inflated(polish().catalog, polish().inflatedSize);
    ASSERT_TRUE(inflated);
    const std::span<const unsigned char> whole = *inflated;
    const std::span<const unsigned char> index = polish().index;
    ASSERT_TRUE(ini::Catalog::read(index, whole));
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, whole.size() / 2, whole.size() - 1})
    {
        EXPECT_FALSE(ini::Catalog::read(index, whole.first(size))) << size;
    }
    // An index of other messages: a key cut short, one too few (a translation left over), one
    // too many (no translation for it).
    EXPECT_FALSE(ini::Catalog::read(index.first(index.size() - 1), whole));
    EXPECT_FALSE(ini::Catalog::read(index.first(index.size() - 8), whole));
    std::vector<unsigned char> longer(index.begin(), index.end());
    longer.insert(longer.end(), index.begin(), index.begin() + 8);
    EXPECT_FALSE(ini::Catalog::read(longer, whole));
    std::vector<unsigned char> corrupt(whole.begin(), whole.end());
    corrupt[0] = 0xff; // the plural rule's size, beyond the end
    EXPECT_FALSE(ini::Catalog::read(index, corrupt));
    // Polish writes its accented letters one byte each: a character that is no UTF-8, and a byte
    // beyond those the list has.
    const std::size_t characters = std::size_t{1} + whole[0] + 1; // after the rule and the size
    ASSERT_GT(whole[characters - 1], 0U);
    corrupt.assign(whole.begin(), whole.end());
    corrupt[characters] = 0x80;
    EXPECT_FALSE(ini::Catalog::read(index, corrupt));
    // The list without its last letter (two bytes of UTF-8), which the translations still use.
    corrupt.assign(whole.begin(), whole.end());
    const auto last =
        corrupt.begin() + static_cast<std::ptrdiff_t>(characters + whole[characters - 1]);
    corrupt.erase(last - 2, last);
    corrupt[characters - 1] = static_cast<unsigned char>(whole[characters - 1] - 2);
    ASSERT_EQ(corrupt[characters - 1] % 2, 0);
    EXPECT_FALSE(ini::Catalog::read(index, corrupt));

    // Compressed bytes that do not inflate to the catalog's size are no catalog, and the
    // language speaks English.
    EXPECT_FALSE(ini::inflated(polish().catalog, polish().inflatedSize - 1));
    EXPECT_FALSE(ini::inflated(polish().catalog, polish().inflatedSize + 1));
    EXPECT_FALSE(
        ini::inflated(polish().catalog.first(polish().catalog.size() - 1), polish().inflatedSize));
    static const std::vector<unsigned char> spoiled = []
    {
        std::vector<unsigned char> bytes(polish().catalog.begin(), polish().catalog.end());
        bytes[bytes.size() / 2] ^= 0xff;
        return bytes;
    }();
    EXPECT_FALSE(ini::inflated(spoiled, polish().inflatedSize));
    const ini::Language broken = {"pl", spoiled, polish().index, polish().inflatedSize};
    ini::useLanguage(broken);
    EXPECT_EQ(ini::catalogInUse(), nullptr);
    EXPECT_EQ(ini::tr(ini::msg("install: question", "Install into {folder}?")),
              "Install into {folder}?");
}

TEST(Language, CodesAreTakenInAnyCaseWithEitherSeparator)
{
    // Compares addresses: the result points into the list that languages() gives, not to a copy.
    EXPECT_EQ(ini::languageOfCode("EN"), &ini::languages().front());
    EXPECT_EQ(ini::languageOfCode("xx"), nullptr);
    EXPECT_EQ(ini::languageOfCode(""), nullptr);
    EXPECT_TRUE(ini::languageCodes().starts_with("en"));
}

} // namespace

// The doctor's table of findings against the README's list of them, and the names of settings
// files the plug-in never reads.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tools/quendril-ini/findings.h"
#include "tools/quendril-ini/settingsReading.h"

namespace
{

std::string severitiesText(unsigned severities)
{
    std::string text;
    for (ini::Severity severity : {ini::problem, ini::warning, ini::info, ini::ok})
    {
        if ((severities & severity) != 0)
        {
            text += (text.empty() ? "" : ", ") + std::string(ini::severityName(severity));
        }
    }
    return text;
}

// Scripts rely on the ids, so the README lists every one, in the table's order, with its
// severities and what it means, as the code has them.
TEST(DoctorFindings, TheReadmeListsTheTablesFindings)
{
    std::ifstream in(std::string(QUENDRIL_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const std::regex row("\\n\\| `([a-z-]+)` \\| ([a-z, ]+) \\| ([^|\\n]+) \\|");
    std::string listed;
    for (std::sregex_iterator at(text.begin(), text.end(), row), end; at != end; ++at)
    {
        listed +=
            "| `" + (*at)[1].str() + "` | " + (*at)[2].str() + " | " + (*at)[3].str() + " |\n";
    }
    std::string table;
    for (const ini::FindingKind& kind : ini::findingKinds())
    {
        table += "| `" + std::string(kind.id) + "` | " + severitiesText(kind.severities) + " | " +
                 std::string(kind.about) + " |\n";
    }
    EXPECT_EQ(listed, table) << "README.md's table of doctor findings should read:\n" << table;
}

TEST(DoctorFindings, SettingsFilesThePluginDoesNotRead)
{
    for (const char* name : {"Quendril.ini.txt", "Quendril (1).ini", "quendril (12).INI",
                             "Quendril - Copy.ini", "Quendril - Copy (2).ini", "Quendril.ini.ini",
                             "QUENDRIL.TXT.INI", "Quendril .ini", "Quendril copy.ini"})
    {
        EXPECT_TRUE(ini::isMisnamedSettingsFile(name)) << name;
    }
    for (const char* name : {"Quendril.ini", "QUENDRIL.INI", "Quendril.asi", "Quendril.txt",
                             "QuendrilOld.ini", "NativeTrainer.ini", "Quendril (1).asi", ""})
    {
        EXPECT_FALSE(ini::isMisnamedSettingsFile(name)) << name;
    }
}

} // namespace

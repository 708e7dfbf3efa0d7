// The survey of a game folder: folders of stand-ins to the facts it finds, with no findings.
#include <gtest/gtest.h>

#include "tests/common/doctorFolders.h"
#include "tools/quendril-ini/platform/doctorOnDisk.h"
#include "tools/quendril-ini/doctor/survey.h"

namespace fs = std::filesystem;

namespace
{

std::string folderName(const std::string& key)
{
    return key.empty() ? "." : key;
}

std::string buildsText(const std::vector<ini::GameBuild>& builds)
{
    std::string text;
    for (const ini::GameBuild& build : builds)
    {
        text += (text.empty() ? "" : ", ") + std::string(build.edition->name) + " " +
                std::to_string(build.number[0]) + "." + std::to_string(build.number[1]) + "." +
                std::to_string(build.number[2]) + "." + std::to_string(build.number[3]);
    }
    return text;
}

// The survey as lines of text, one a fact, in a form the table below can spell out.
std::string factsOf(const ini::Survey& survey)
{
    std::string text;
    for (const ini::EditionSeen& edition : survey.editions)
    {
        text += "edition " + std::string(edition.edition->name) + " " +
                (edition.version ? edition.version->fileVersion : "?") + " loaded by " +
                (edition.loader ? edition.loader->file->key : "none") + "\n";
    }
    for (const ini::LoaderSeen& loader : survey.loaders)
    {
        text += "loader " + loader.file->key + ": ";
        if (!loader.cannotLoad.empty())
        {
            text += "cannot load: " + loader.cannotLoad + "\n";
            continue;
        }
        text += std::to_string(int(loader.kind)) + " for";
        for (const ini::Edition* edition : loader.loadedBy)
        {
            text += " " + std::string(edition->name);
        }
        text += ", reads";
        for (const std::string& folder : loader.reads.folders)
        {
            text += " " + folderName(folder);
        }
        text += loader.reads.settingsNote.empty() ? "\n" : " (" + loader.reads.settingsNote + ")\n";
    }
    const ini::HostSeen& host = survey.host;
    text += host.file ? "host " + (host.version ? host.version->fileVersion : "?") +
                            (host.cannotWork.empty() ? ": " + buildsText(host.supports)
                                                     : " cannot work: " + host.cannotWork) +
                            "\n"
            : host.inSubfolder ? "host only in " + host.inSubfolder->key + "\n"
                               : "no host\n";
    for (const ini::PluginSeen& copy : survey.copies)
    {
        text += "copy " + copy.file->key;
        for (const ini::FolderEntry* other : copy.otherNames)
        {
            text += " = " + other->key;
        }
        text += !copy.cannotLoad.empty() ? " cannot load: " + copy.cannotLoad
                : copy.loaded ? " loaded by " + (copy.loader ? copy.loader->file->key : "zip's") +
                                    ", reads " + folderName(copy.settingsFolder) +
                                    (copy.settings ? "/quendril.ini" : "")
                              : " not loaded";
        text += copy.sums ? ", sums\n" : "\n";
    }
    text += survey.pluginHome ? "home " + folderName(*survey.pluginHome) + "\n"
                              : "no home: " + survey.pluginHomeNote + "\n";
    for (const ini::FolderEntry* leftover : survey.leftovers)
    {
        text += "leftover " + leftover->key + "\n";
    }
    for (const ini::LogSeen* log : {&survey.loaderLog, &survey.hostLog})
    {
        if (log->file)
        {
            text += "log " + log->file->key +
                    (log->olderThan ? " of an earlier start, before " + log->olderThan->key
                                    : " current") +
                    "\n";
        }
    }
    return text;
}

struct SurveyCase
{
    std::string name;
    std::function<void(GameFolder&)> make;
    std::string facts;
};

void PrintTo(const SurveyCase& c, std::ostream* out)
{
    *out << c.name;
}

class Survey : public testing::TestWithParam<SurveyCase>
{
};

// LoaderKind as the facts number it: 0 the zip's for Legacy, 1 for Enhanced, 2 Ultimate ASI
// Loader, 3 unknown.
const std::vector<SurveyCase>& surveyCases()
{
    static const std::vector<SurveyCase> cases = {
        {"LegacyWithTheZipsLoader", [](GameFolder& g) { g.working().file("SHA256SUMS.txt", "x"); },
         "edition Legacy 1.0.3095.0 loaded by dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi loaded by dinput8.dll, reads ., sums\n"
         "home .\n"},
        // A folder may hold both editions; Ultimate ASI Loader as winmm.dll loads plug-ins into
        // either, and the host of 2025 on names both builds.
        {"BothEditionsUnderUltimateLoaderAsWinmm",
         [](GameFolder& g)
         {
             g.standIn("legacy").standIn("enhanced").standIn("both-editions-host");
             g.standIn("enhanced-ultimate-loader").plugin("scripts/Quendril.asi");
             g.file("scripts/Quendril.ini", "[Settings]\r\nAnimation=2\r\n");
         },
         "edition Legacy 1.0.3095.0 loaded by winmm.dll\n"
         "edition Enhanced 1.0.889.22 loaded by winmm.dll\n"
         "loader winmm.dll: 2 for Legacy Enhanced, reads . scripts plugins update\n"
         "host 3889.0.1158.13: Legacy 1.0.3889.0, Enhanced 1.0.1158.13\n"
         "copy scripts/quendril.asi loaded by winmm.dll, reads scripts/quendril.ini\n"
         "home .\n"},
        // The player's working setup: only scripts\ is read, and a copy in the game folder is not.
        {"UltimateLoaderReadingScriptsOnly",
         [](GameFolder& g)
         {
             g.standIn("legacy").standIn("host").standIn("ultimate-loader", "dinput8.dll");
             g.plugin("Quendril.asi").plugin("scripts/Quendril.asi");
             g.file("scripts/global.ini", "[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n");
         },
         "edition Legacy 1.0.3095.0 loaded by dinput8.dll\n"
         "loader dinput8.dll: 2 for Legacy, reads scripts plugins update (LoadFromScriptsOnly=1 "
         "in scripts/global.ini:2)\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy scripts/quendril.asi loaded by dinput8.dll, reads scripts\n"
         "copy quendril.asi not loaded\n"
         "home scripts\n"},
        // Its own winmm.ini comes before any global.ini.
        {"UltimateLoaderToldByItsOwnIniToLoadNothing",
         [](GameFolder& g)
         {
             g.standIn("legacy").standIn("host").standIn("ultimate-loader").plugin("Quendril.asi");
             g.file("winmm.ini", "[GlobalSets]\r\nLoadPlugins=0\r\n");
             g.file("global.ini", "[GlobalSets]\r\nLoadPlugins=1\r\n");
         },
         "edition Legacy 1.0.3095.0 loaded by winmm.dll\n"
         "loader winmm.dll: 2 for Legacy, reads (LoadPlugins=0 in winmm.ini:2)\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi not loaded\n"
         "no home: LoadPlugins=0 in winmm.ini:2\n"},
        // plugins\ is a link to scripts\: one file under two names, and one copy.
        {"PluginsLinkedToScripts",
         [](GameFolder& g)
         {
             g.standIn("legacy").standIn("host").standIn("ultimate-loader");
             g.plugin("scripts/Quendril.asi");
             fs::create_directory_symlink("scripts", g.path / "plugins");
         },
         "edition Legacy 1.0.3095.0 loaded by winmm.dll\n"
         "loader winmm.dll: 2 for Legacy, reads . scripts plugins update\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy scripts/quendril.asi = plugins/quendril.asi loaded by winmm.dll, reads scripts\n"
         "home .\n"},
        // Names in any letter case, and a renamed copy known by its version resource; the
        // leftover of an install cut short.
        {"CopiesInAnyCaseAndALeftover",
         [](GameFolder& g)
         {
             g.working().plugin("asi/Quendril.ASI").plugin("Old.asi").plugin("mods/Quendril.asi");
             g.file("Quendril.asi.quendril-part", "MZ");
         },
         "edition Legacy 1.0.3095.0 loaded by dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy old.asi loaded by dinput8.dll, reads .\n"
         "copy quendril.asi loaded by dinput8.dll, reads .\n"
         "copy asi/quendril.asi loaded by dinput8.dll, reads .\n"
         "copy mods/quendril.asi not loaded\n"
         "home .\n"
         "leftover quendril.asi.quendril-part\n"},
        // Files under the loaders' and the host's names that cannot load anything.
        {"NothingHereCanLoad",
         [](GameFolder& g)
         {
             g.standIn("enhanced").standIn("legacy").standIn("other-dll");
             g.file("xinput1_4.dll", "")
                 .file("winmm.dll", as32Bits(standInBytes("ultimate-loader")));
             g.file("ScriptHookV.dll", "").file("Quendril.asi", as32Bits(standInBytes("host")));
         },
         "edition Legacy 1.0.3095.0 loaded by none\n"
         "edition Enhanced 1.0.889.22 loaded by none\n"
         "loader dinput8.dll: cannot load: Windows' DirectInput, not an ASI loader\n"
         "loader winmm.dll: cannot load: a 32-bit DLL, which the 64-bit game cannot load\n"
         "loader xinput1_4.dll: cannot load: an empty file\n"
         "host ? cannot work: an empty file\n"
         "copy quendril.asi cannot load: a 32-bit DLL, which the 64-bit game cannot load\n"
         "home .\n"},
        // The host is known to be another DLL by what Quendril.asi imports from it.
        {"AHostThatExportsNothing",
         [](GameFolder& g)
         {
             g.working();
             fs::remove(g.path / "ScriptHookV.dll");
             g.standIn("bare-dll", "ScriptHookV.dll");
         },
         "edition Legacy 1.0.3095.0 loaded by dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.0.0 cannot work: does not export the script host's functions (not "
         "?nativeCall@@YAPEA_KXZ): another DLL under its name\n"
         "copy quendril.asi loaded by dinput8.dll, reads .\n"
         "home .\n"},
        // Copied by hand, the plug-in keeps the zip's time; it came after the logs all the same.
        {"AHandCopiedPluginAfterTheLogs",
         [](GameFolder& g)
         {
             g.working().workingLogs().age("Quendril.asi", 72);
             g.age("asiloader.log", 48).age("ScriptHookV.log", 48);
         },
         "edition Legacy 1.0.3095.0 loaded by dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi loaded by dinput8.dll, reads .\n"
         "home .\n"
         "log asiloader.log of an earlier start, before quendril.asi\n"
         "log scripthookv.log of an earlier start, before quendril.asi\n"},
        {"NoGameAndTheHostInTheZipsFolder",
         [](GameFolder& g) { g.standIn("host", "bin/ScriptHookV.dll").plugin("Quendril.asi"); },
         "host only in bin/scripthookv.dll\n"
         "copy quendril.asi loaded by zip's, reads .\n"
         "home .\n"},
    };
    return cases;
}

TEST_P(Survey, SeesWhatTheFolderHolds)
{
    const SurveyCase& c = GetParam();
    GameFolder game = emptyGameFolder(fs::path(QUENDRIL_TEST_CASES) / "survey" / c.name);
    c.make(game);
    const ini::FolderSnapshot snapshot(ini::diskFiles(), game.path, 3, 50000);
    EXPECT_EQ(factsOf(ini::surveyFolder(snapshot)), c.facts);
}

INSTANTIATE_TEST_SUITE_P(Folders, Survey, testing::ValuesIn(surveyCases()),
                         [](const testing::TestParamInfo<SurveyCase>& param)
                         { return param.param.name; });

} // namespace

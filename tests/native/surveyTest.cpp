// The survey of a game folder: folders of stand-ins to the facts it finds, with no findings.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "common/sha256.h"
#include "tests/common/commandRun.h"
#include "tests/common/doctorFolders.h"
#include "tools/quendril-ini/doctor/survey.h"
#include "tools/quendril-ini/platform/doctorOnDisk.h"

namespace fs = std::filesystem;

namespace
{

// The game folder's own key is empty, which would vanish in a line of facts, so it is written as a
// dot.
std::string folderName(const std::string& key)
{
    return key.empty() ? "." : key;
}

// Gives text such as "Legacy 1.0.3889.0, Enhanced 1.0.1158.13", or nothing for an empty list.
std::string buildsText(const std::vector<ini::GameBuild>& builds)
{
    std::string text;
    for (const ini::GameBuild& build : builds)
    {
        // The comma goes before every build but the first, told by the text still being empty.
        text += (text.empty() ? "" : ", ") + std::string(build.edition->name) + " " +
                std::to_string(build.number[0]) + "." + std::to_string(build.number[1]) + "." +
                std::to_string(build.number[2]) + "." + std::to_string(build.number[3]);
    }
    return text;
}

// The reason in one word, followed by the name it concerns if there is one, as in "missing-export
// ?nativeCall@@YAPEA_KXZ".
std::string whyText(const ini::CannotLoad& why)
{
    using Why = ini::CannotLoad::Why;
    static const std::map<Why, std::string> names = {
        {Why::empty, "empty"},          {Why::notPeFile, "not-pe"},
        {Why::program, "program"},      {Why::bits32, "32-bit"},
        {Why::cutShort, "cut-short"},   {Why::windowsOwn, "windows-own"},
        {Why::notQuendril, "not-ours"}, {Why::missingExport, "missing-export"}};
    // at throws for a reason not in the map, so a new enumerator needs a word here before any case
    // can show it.
    return names.at(why.why) + (why.name.empty() ? "" : " " + why.name);
}

std::string settingsText(const std::vector<ini::LoaderSettingSeen>& settings)
{
    std::string text;
    for (const ini::LoaderSettingSeen& setting : settings)
    {
        text += " " + std::string(setting.name) + "=" + std::to_string(setting.value) + "@" +
                setting.file->key + ":" + std::to_string(setting.line);
    }
    return text;
}

// Writes each event as line:word, with =name only where the event has a name:
// "5:tried=NativeTrainer.asi", but "7:unknown-game". Like whyText, it throws for a kind missing
// from the map.
std::string eventsText(const std::vector<ini::LogEvent>& events)
{
    using Kind = ini::LogEvent::Kind;
    static const std::map<Kind, std::string> names = {
        {Kind::tried, "tried"},          {Kind::loaded, "loaded"},
        {Kind::failed, "failed"},        {Kind::registered, "registered"},
        {Kind::launched, "launched"},    {Kind::crashed, "crashed"},
        {Kind::nativeMissing, "native"}, {Kind::unknownGame, "unknown-game"},
        {Kind::gameVersion, "game"}};
    std::string text;
    for (const ini::LogEvent& event : events)
    {
        text += " " + std::to_string(event.line) + ":" + names.at(event.kind) +
                (event.name.empty() ? "" : "=" + event.name);
    }
    return text;
}

// The survey as lines of facts, in a form the table below can spell out.
std::string factsOf(const ini::Survey& survey)
{
    // The order of the blocks below is the order of lines in every expected text, so moving one
    // means rewriting the table. Most facts write no line when absent; the host and the home
    // always write one, so that their absence shows too.
    std::string text;
    for (const ini::EditionSeen& edition : survey.editions)
    {
        // A question mark stands for a version that could not be told, and "none" for an edition
        // that no loader here serves.
        text += "edition " + std::string(edition.edition->name) + " " +
                (edition.version ? edition.version->fileVersion : "?") + " loader " +
                (edition.loader ? edition.loader->file->key : "none") + "\n";
    }
    for (const ini::LoaderSeen& loader : survey.loaders)
    {
        text += "loader " + loader.file->key + ": ";
        // A loader that cannot load ends its line here, since the editions and folders it would
        // serve have no meaning for it.
        if (loader.cannotLoad)
        {
            text += "cannot " + whyText(*loader.cannotLoad) + "\n";
            continue;
        }
        // Written as the enumerator's number, so reordering LoaderKind changes the expected texts.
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
        text += (loader.reads.settings.empty() ? "" : " by" + settingsText(loader.reads.settings)) +
                "\n";
    }
    const ini::HostSeen& host = survey.host;
    // One of three lines: the host in the game folder, a host found only in a subfolder, or none.
    // For a host that cannot work, the reason takes the place of the builds it supports, as in
    // "host ? cannot empty".
    text += host.file ? "host " + (host.version ? host.version->fileVersion : "?") +
                            (host.cannotWork ? " cannot " + whyText(*host.cannotWork)
                                             : ": " + buildsText(host.supports)) +
                            "\n"
            : host.inSubfolder ? "host only in " + host.inSubfolder->key + "\n"
                               : "no host\n";
    // The launch argument and the installed launcher are separate facts, and a folder may give
    // both lines.
    if (survey.battlEye.offIn)
    {
        text += "battleye off " + survey.battlEye.offIn->key + ":" +
                std::to_string(survey.battlEye.offLine) + "\n";
    }
    if (survey.battlEye.installed)
    {
        text += "battleye " + survey.battlEye.installed->key + "\n";
    }
    for (const ini::SettingsFileSeen& settings : survey.settingsFiles)
    {
        // Uses the name as shown, not the key: keys are in lower case, and letter case is the very
        // thing that tells these files apart. A file neither too large nor read, such as a folder
        // of that name, is "unread".
        text += "settings " + settings.file->shown + (settings.exactName ? "" : " variant") +
                (settings.tooLarge ? " too-large"
                 : settings.bytes  ? " " + std::to_string(settings.bytes->size()) + " bytes"
                                   : " unread") +
                "\n";
    }
    for (const ini::FolderEntry* misnamed : survey.misnamedSettings)
    {
        text += "misnamed " + misnamed->shown + "\n";
    }
    // Builds one line per file, not per name: other names of the same file follow the first after
    // an equals sign.
    for (const ini::PluginSeen& copy : survey.copies)
    {
        text += "copy " + copy.file->key;
        for (const ini::FolderEntry* other : copy.otherNames)
        {
            text += " = " + other->key;
        }
        // The reasons are tried in order: cannot load, then loaded, then not loaded. A copy may
        // count as loaded with no loader present; it is then credited to the zip's, as in
        // NoGameAndTheHostInTheZipsFolder.
        text += copy.cannotLoad ? " cannot " + whyText(*copy.cannotLoad)
                : copy.loaded   ? " by " + (copy.loader ? copy.loader->file->key : "zip's") +
                                    ", settings " + folderName(copy.settingsFolder) +
                                    (copy.settings ? "/" + copy.settings->name : "")
                              : " not loaded";
        // "perhaps" marks a likeness in the listing only; names known to be one file were joined
        // above.
        text += copy.perhapsSameAs ? ", perhaps " + copy.perhapsSameAs->key : "";
        // matchesSums has three states: no value gives "?", when the list beside the copy gives no
        // sum for it, and otherwise "match" or "differ". Without a list nothing is written.
        text += copy.sums ? ", sums " + std::string(!copy.matchesSums   ? "?"
                                                    : *copy.matchesSums ? "match"
                                                                        : "differ")
                          : "";
        text += "\n";
    }
    // With no home the setting that turned plug-ins off is dereferenced, so a survey has to hold
    // one or the other.
    text += survey.pluginHome ? "home " + folderName(*survey.pluginHome) + "\n"
                              : "no home by" + settingsText({*survey.pluginsOff}) + "\n";
    for (const ini::FolderEntry* leftover : survey.leftovers)
    {
        text += "leftover " + leftover->key + "\n";
    }
    // Pointers, so that both logs pass through one loop without being copied; the loader's log
    // always comes first.
    for (const ini::LogSeen* log : {&survey.loaderLog, &survey.hostLog})
    {
        if (log->file)
        {
            // A certain "before" wins over "perhaps before". Then come the line at which the last
            // start begins and the events found.
            text += "log " + log->file->key +
                    (log->olderThan          ? " before " + log->olderThan->key
                     : log->perhapsOlderThan ? " perhaps before " + log->perhapsOlderThan->key
                                             : "") +
                    (log->start ? " from " + std::to_string(*log->start) : " no start") +
                    eventsText(log->events) + "\n";
        }
    }
    if (survey.cutIn)
    {
        // Names the folder being listed when the limit of names was reached.
        text += "cut in " + folderName(*survey.cutIn) + "\n";
    }
    return text;
}

// The files as the browser hands them to the page: no creation times, and times to the
// millisecond.
class BrowsersFiles : public ini::GameFolderFiles
{
  public:
    // Lists from the disk and then takes away what a browser would not tell, so the survey has to
    // manage on less.
    std::optional<std::vector<ini::ListedName>> list(const fs::path& folder) const override
    {
        std::optional<std::vector<ini::ListedName>> names = ini::diskFiles().list(folder);
        // The test of names in the condition lets a folder that could not be listed pass through
        // as an empty optional.
        for (std::size_t i = 0; names && i < names->size(); ++i)
        {
            ini::ListedName& name = (*names)[i];
            name.created.reset();
            // Without an identity two names of one file cannot be joined, which is why
            // CopiesAlikeInTheBrowser expects "perhaps".
            name.identity.reset();
            if (name.written)
            {
                // Cuts off everything finer than a millisecond; the result goes back into the
                // finer type.
                name.written =
                    std::chrono::time_point_cast<std::chrono::milliseconds>(*name.written);
            }
        }
        return names;
    }
    // Contents are the same in the browser as on disk, so reading is passed on unchanged.
    std::optional<std::string> read(const fs::path& file, std::uint64_t offset, std::size_t size,
                                    bool sequential) const override
    {
        return ini::diskFiles().read(file, offset, size, sequential);
    }
};

// One folder and the facts expected of it. The trailing fields have defaults, so most cases give
// only the first three.
struct SurveyCase
{
    // Serves as the name of the folder the case is built in and as the end of the test's name, so
    // it must be unique and without blanks or punctuation.
    std::string name;
    std::function<void(GameFolder&)> make;
    // Compared with the whole text, so a fact too many fails just as one too few does.
    std::string facts;
    // Large enough that only AListingCutShort, which sets 8, comes to a cut.
    std::size_t limit = 50000; // of the snapshot's names
    bool asTheBrowserHandsThem = false;
    // What changes in the folder after it was listed, before it is read.
    std::function<void(GameFolder&)> afterListing = [](GameFolder&) {};
};

// Prints the name alone, so a failure does not dump the whole case.
void PrintTo(const SurveyCase& c, std::ostream* out)
{
    *out << c.name;
}

// Carries the parameter type for TEST_P. It shares its name with ini::Survey, so the result type
// needs its namespace written out.
class Survey : public testing::TestWithParam<SurveyCase>
{
};

// LoaderKind as the facts number it: 0 the zip's for Legacy, 1 for Enhanced, 2 Ultimate ASI
// Loader, 3 unknown.
const std::vector<SurveyCase>& surveyCases()
{
    // Built on the first call and shared from then on. Within the facts, copies that load come
    // before those that do not wherever a folder setting tells them apart, and paths are keys in
    // lower case.
    static const std::vector<SurveyCase> cases = {
        {"LegacyWithTheZipsLoader", [](GameFolder& g) { g.working().file("SHA256SUMS.txt", "x"); },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi by dinput8.dll, settings ., sums ?\n"
         "home .\n"},
        // A folder may hold both editions; Ultimate ASI Loader as winmm.dll loads plug-ins into
        // either, and the host of 2025 on names both builds.
        {"BothEditionsUnderUltimateLoaderAsWinmm",
         [](GameFolder& g)
         {
             g.standIn("legacy").standIn("enhanced").standIn("both-editions-host");
             // The copy lies in scripts, yet the expected home is the game folder: home is the
             // first folder the loader reads, not the place where a copy was found.
             g.standIn("enhanced-ultimate-loader").plugin("scripts/Quendril.asi");
             // 12 bytes of header and 13 of setting, each with its CR LF, make the 25 in the
             // facts.
             g.file("scripts/Quendril.ini", "[Settings]\r\nAnimation=2\r\n");
         },
         "edition Legacy 1.0.3095.0 loader winmm.dll\n"
         "edition Enhanced 1.0.889.22 loader winmm.dll\n"
         "loader winmm.dll: 2 for Legacy Enhanced, reads . scripts plugins update\n"
         "host 3889.0.1158.13: Legacy 1.0.3889.0, Enhanced 1.0.1158.13\n"
         "settings scripts/Quendril.ini 25 bytes\n"
         "copy scripts/quendril.asi by winmm.dll, settings scripts/Quendril.ini\n"
         "home .\n"},
        // The player's working setup: only scripts\ is read, and a copy in the game folder is not.
        {"UltimateLoaderReadingScriptsOnly",
         [](GameFolder& g)
         {
             // The second argument puts the file under another name; without it this loader comes
             // as winmm.dll, as in the next case.
             g.standIn("legacy").standIn("host").standIn("ultimate-loader", "dinput8.dll");
             // Two copies, so the facts must show which one the setting leaves out.
             g.plugin("Quendril.asi").plugin("scripts/Quendril.asi");
             g.file("scripts/global.ini", "[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n");
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 2 for Legacy, reads scripts plugins update by "
         "LoadFromScriptsOnly=1@scripts/global.ini:2\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy scripts/quendril.asi by dinput8.dll, settings scripts\n"
         "copy quendril.asi not loaded\n"
         "home scripts\n"},
        // Its own winmm.ini comes before any global.ini.
        {"UltimateLoaderToldByItsOwnIniToLoadNothing",
         [](GameFolder& g)
         {
             g.standIn("legacy").standIn("host").standIn("ultimate-loader").plugin("Quendril.asi");
             g.file("winmm.ini", "[GlobalSets]\r\nLoadPlugins=0\r\n");
             // Says the opposite of winmm.ini. If the order of the two files were turned round,
             // folders would appear after "reads" and the copy would load.
             g.file("global.ini", "[GlobalSets]\r\nLoadPlugins=1\r\n");
         },
         "edition Legacy 1.0.3095.0 loader winmm.dll\n"
         "loader winmm.dll: 2 for Legacy, reads by LoadPlugins=0@winmm.ini:2\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi not loaded\n"
         "no home by LoadPlugins=0@winmm.ini:2\n"},
        // plugins\ is a link to scripts\: one file under two names, and one copy.
        {"PluginsLinkedToScripts",
         [](GameFolder& g)
         {
             g.standIn("legacy").standIn("host").standIn("ultimate-loader");
             g.plugin("scripts/Quendril.asi");
             // The target is relative and is resolved from the folder that holds the link, so it
             // leads to scripts beside it.
             fs::create_directory_symlink("scripts", g.path / "plugins");
         },
         "edition Legacy 1.0.3095.0 loader winmm.dll\n"
         "loader winmm.dll: 2 for Legacy, reads . scripts plugins update\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy scripts/quendril.asi = plugins/quendril.asi by winmm.dll, settings scripts\n"
         "home .\n"},
        // Names in any letter case, and a renamed copy known by its version resource; the
        // leftover of an install cut short.
        {"CopiesInAnyCaseAndALeftover",
         [](GameFolder& g)
         {
             // Old.asi is found although its file name says nothing of the plug-in. The copy in
             // mods is found too, but this loader reads only the game folder and asi, so it is not
             // loaded.
             g.working().plugin("asi/Quendril.ASI").plugin("Old.asi").plugin("mods/Quendril.asi");
             g.file("Quendril.asi.quendril-part", "MZ");
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy old.asi by dinput8.dll, settings .\n"
         "copy quendril.asi by dinput8.dll, settings .\n"
         "copy asi/quendril.asi by dinput8.dll, settings .\n"
         "copy mods/quendril.asi not loaded\n"
         "home .\n"
         "leftover quendril.asi.quendril-part\n"},
        // Files under the loaders' and the host's names that cannot load anything.
        {"NothingHereCanLoad",
         [](GameFolder& g)
         {
             // The last one takes the loader's place as dinput8.dll and is recognised by its
             // product name, which the facts repeat.
             g.standIn("enhanced").standIn("legacy").standIn("other-dll");
             // An empty file and one for the wrong processor: each gets its own reason, and
             // neither counts as a loader for an edition.
             g.file("xinput1_4.dll", "")
                 .file("winmm.dll", as32Bits(standInBytes("ultimate-loader")));
             // An empty host has no version to show, hence the "?". The copy is made from the
             // host's bytes in 32-bit form, and of the reasons that could be given the 32-bit one
             // is expected.
             g.file("ScriptHookV.dll", "").file("Quendril.asi", as32Bits(standInBytes("host")));
         },
         "edition Legacy 1.0.3095.0 loader none\n"
         "edition Enhanced 1.0.889.22 loader none\n"
         "loader dinput8.dll: cannot windows-own Microsoft DirectInput\n"
         "loader winmm.dll: cannot 32-bit\n"
         "loader xinput1_4.dll: cannot empty\n"
         "host ? cannot empty\n"
         "copy quendril.asi cannot 32-bit\n"
         "home .\n"},
        // The host is known to be another DLL by what Quendril.asi imports from it.
        {"AHostThatExportsNothing",
         [](GameFolder& g)
         {
             // The plug-in has to be there, since its imports supply the export that is found
             // missing.
             g.working();
             fs::remove(g.path / "ScriptHookV.dll");
             g.standIn("bare-dll", "ScriptHookV.dll");
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.0.0 cannot missing-export ?nativeCall@@YAPEA_KXZ\n"
         "copy quendril.asi by dinput8.dll, settings .\n"
         "home .\n"},
        // Copied by hand, the plug-in keeps the zip's time; it came after the logs all the same.
        {"AHandCopiedPluginAfterTheLogs",
         [](GameFolder& g)
         {
             // By the time last written the plug-in, at 72, is older than the logs, at 48. Only
             // its creation time, which age leaves recent, shows that it arrived after them.
             g.working().workingLogs().age("Quendril.asi", 72);
             g.age("asiloader.log", 48).age("ScriptHookV.log", 48);
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi by dinput8.dll, settings .\n"
         "home .\n"
         "log asiloader.log before quendril.asi from 4 5:tried=NativeTrainer.asi "
         "6:loaded=NativeTrainer.asi 7:tried=Quendril.asi 8:loaded=Quendril.asi\n"
         "log scripthookv.log before quendril.asi from 3 4:game=1_0_2699_16 "
         "5:registered=Quendril.asi 7:launched=Quendril.asi\n"},
        // -nobattleye on the second line of commandline.txt; BattlEye's launcher beside the game.
        {"BattlEyeAndTheLaunchArguments",
         [](GameFolder& g)
         {
             // The name alone is enough for the fact; the contents are just two bytes.
             g.working().file("GTA5_BE.exe", "MZ");
             // The argument stands on the second line to show that the line is counted, not
             // assumed.
             g.file("commandline.txt", "-windowed\r\n-nobattleye\r\n");
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "battleye off commandline.txt:2\n"
         "battleye gta5_be.exe\n"
         "copy quendril.asi by dinput8.dll, settings .\n"
         "home .\n"},
        // Each copy against the SHA256SUMS.txt beside it: the right sum, another one, and a list
        // that names no Quendril.asi.
        {"CopiesAgainstTheirChecksums",
         [](GameFolder& g)
         {
             g.working().plugin("asi/Quendril.asi").plugin("mods/Quendril.asi");
             // The sum is worked out from the file itself, so the case holds even if the plug-in's
             // bytes change. Two blanks part sum and name, as the sha256sum tool writes them.
             g.file("SHA256SUMS.txt",
                    common::sha256Hex(readFile(g.path / "Quendril.asi")) + "  Quendril.asi\n");
             // 64 digits are the right length for a SHA-256 sum, so the line is read as one and
             // found to differ, not passed over.
             g.file("asi/SHA256SUMS.txt", std::string(64, '0') + "  Quendril.asi\n");
             // This list is well formed but names another file, so the copy gets "?" and not
             // "differ".
             g.file("mods/SHA256SUMS.txt", std::string(64, '0') + "  Other.asi\n");
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi by dinput8.dll, settings ., sums match\n"
         "copy asi/quendril.asi by dinput8.dll, settings ., sums differ\n"
         "copy mods/quendril.asi not loaded, sums ?\n"
         "home .\n"},
        // Every Quendril.ini in any letter case: case twins (on Linux), the exact name read though
        // another sorts before it, one alone in another case,
        // one too large to read, a folder, and a file named almost so.
        {"SettingsFilesInAnyLetterCase",
         [](GameFolder& g)
         {
             // Needs a disk that tells letter case apart; elsewhere this and the next two writes
             // would go to one file, and two of the expected lines would be missing.
             g.working().file("quendril.ini", "[Settings]\r\nAnimation=2\r\n");
             g.file("Quendril.ini", "[Settings]\r\nAnimation=3\r\n");
             g.file("QUENDRIL.INI", "[Settings]\r\nAnimation=1\r\n");
             // Alone in its folder, yet still marked as a variant: the mark depends on the name
             // itself, not on a twin beside it. Its one line is 12 bytes.
             g.file("scripts/QUENDRIL.INI", "[Settings]\r\n");
             // 1048577 bytes, one more than may be read. SettingsAtTheLimitAndGrownPastIt has the
             // other side of this limit.
             g.file("asi/Quendril.ini", std::string((1 << 20) + 1, ';'));
             // A folder under the settings file's name is listed but has no bytes to read, so it
             // shows as "unread".
             fs::create_directories(g.path / "mods" / "Quendril.ini");
             // Ends in .txt, so it is reported as misnamed and not among the settings files.
             g.file("Quendril.ini.txt", "");
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "settings QUENDRIL.INI variant 25 bytes\n"
         "settings Quendril.ini 25 bytes\n"
         "settings quendril.ini variant 25 bytes\n"
         "settings asi/Quendril.ini too-large\n"
         "settings scripts/QUENDRIL.INI variant 12 bytes\n"
         "settings mods/Quendril.ini unread\n"
         "misnamed Quendril.ini.txt\n"
         "copy quendril.asi by dinput8.dll, settings ./Quendril.ini\n"
         "home .\n"},
        // What the logs' last starts did, line by line.
        {"LogsAsEvents",
         [](GameFolder& g)
         {
             g.working().workingLogs();
             g.file("ScriptHookV.log",
                    "// GTA V SCRIPT HOOK (build Oct 27 2022, v1.0.2699.16)\r\n"
                    "[03:59:33] INIT: Started\r\n"
                    "[03:59:33] INIT: Success, game version is VER_EN_1_0_811_8\r\n"
                    "[03:59:34] INIT: Registering script 'Quendril.asi' (0x00007FF98F0DA3C0)\r\n"
                    "[03:59:35] An exception occurred in 'Other.asi'\r\n"
                    "[03:59:36] FATAL: Can't find native 0x1234567890ABCDEF\r\n"
                    "[03:59:37] FATAL: Unknown game version\r\n");
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi by dinput8.dll, settings .\n"
         "home .\n"
         "log asiloader.log from 4 5:tried=NativeTrainer.asi 6:loaded=NativeTrainer.asi "
         "7:tried=Quendril.asi 8:loaded=Quendril.asi\n"
         "log scripthookv.log from 2 3:game=EN_1_0_811_8 4:registered=Quendril.asi "
         "5:crashed=Other.asi 6:native=0x1234567890ABCDEF 7:unknown-game\n"},
        // A listing cut at its limit of names, in the folder it was listing.
        {"AListingCutShort",
         [](GameFolder& g)
         {
             g.working();
             for (int i = 0; i < 5; ++i)
             {
                 // With the limit at 8 these names do not all fit. The game folder's own files
                 // were listed before the cut, so their facts are complete.
                 g.file("scripts/" + std::to_string(i) + ".txt", "");
             }
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi by dinput8.dll, settings .\n"
         "home .\n"
         "cut in scripts\n",
         8},
        // The same, with the browser's files: no creation time tells when the plug-in came, and
        // its own time is well before the logs'.
        {"AHandCopiedPluginAfterTheLogsInTheBrowser",
         [](GameFolder& g)
         {
             // The same ages as in AHandCopiedPluginAfterTheLogs, with the loader and host made
             // old as well, so that none of the three was written after the logs. Without creation
             // times the facts can only say "perhaps before".
             g.working().workingLogs().age("Quendril.asi", 72).age("dinput8.dll", 72);
             g.age("ScriptHookV.dll", 72);
             g.age("asiloader.log", 48).age("ScriptHookV.log", 48);
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi by dinput8.dll, settings .\n"
         "home .\n"
         "log asiloader.log perhaps before quendril.asi from 4 5:tried=NativeTrainer.asi "
         "6:loaded=NativeTrainer.asi 7:tried=Quendril.asi 8:loaded=Quendril.asi\n"
         "log scripthookv.log perhaps before quendril.asi from 3 4:game=1_0_2699_16 "
         "5:registered=Quendril.asi 7:launched=Quendril.asi\n",
         50000, true},
        // Put there in the same minute as the logs: of their start.
        {"APluginWithItsLogsInTheBrowser", [](GameFolder& g) { g.working().workingLogs(); },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy quendril.asi by dinput8.dll, settings .\n"
         "home .\n"
         "log asiloader.log from 4 5:tried=NativeTrainer.asi 6:loaded=NativeTrainer.asi "
         "7:tried=Quendril.asi 8:loaded=Quendril.asi\n"
         "log scripthookv.log from 3 4:game=1_0_2699_16 5:registered=Quendril.asi "
         "7:launched=Quendril.asi\n",
         50000, true},
        {"NoGameAndTheHostInTheZipsFolder",
         [](GameFolder& g) { g.standIn("host", "bin/ScriptHookV.dll").plugin("Quendril.asi"); },
         "host only in bin/scripthookv.dll\n"
         "copy quendril.asi by zip's, settings .\n"
         "home .\n"},
        // One file under four names (hard links): one copy, under the name the loader reads
        // first, with the others, read or not, before it in the listing or after, as its other
        // names.
        {"OneFileUnderFourNames",
         [](GameFolder& g)
         {
             // The loader is told to read scripts first and not the game folder, so the name that
             // comes first in the facts is not the one nearest the top.
             g.standIn("legacy").standIn("host").standIn("ultimate-loader", "dinput8.dll");
             g.file("scripts/global.ini", "[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n");
             g.plugin("scripts/Quendril.asi");
             for (const char* name : {"Quendril.asi", "asi/Quendril.asi", "update/Quendril.asi"})
             {
                 // Making a hard link does not make its folder. For the name in the game folder
                 // itself the parent exists already, and this call does nothing.
                 fs::create_directories((g.path / name).parent_path());
                 // The existing file comes first and the new name second. All four names then lead
                 // to one file on disk, not to copies of it.
                 fs::create_hard_link(g.path / "scripts" / "Quendril.asi", g.path / name);
             }
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 2 for Legacy, reads scripts plugins update by "
         "LoadFromScriptsOnly=1@scripts/global.ini:2\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy scripts/quendril.asi = asi/quendril.asi = quendril.asi = update/quendril.asi by "
         "dinput8.dll, settings scripts\n"
         "home scripts\n"},
        // A copy both editions' loaders read is the first edition's loader's.
        {"ACopyBothEditionsLoadersRead",
         [](GameFolder& g)
         {
             g.standIn("legacy").standIn("enhanced").standIn("both-editions-host");
             // Each edition has a loader of its own here, and both read the game folder, so either
             // could claim the one copy.
             g.standIn("ultimate-loader", "dinput8.dll").standIn("enhanced-loader");
             g.plugin("Quendril.asi");
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "edition Enhanced 1.0.889.22 loader xinput1_4.dll\n"
         "loader dinput8.dll: 2 for Legacy, reads . scripts plugins update\n"
         "loader xinput1_4.dll: 1 for Enhanced, reads .\n"
         "host 3889.0.1158.13: Legacy 1.0.3889.0, Enhanced 1.0.1158.13\n"
         "copy quendril.asi by dinput8.dll, settings .\n"
         "home .\n"},
        // The browser gives no identity: only a copy of the same size and time may be another's
        // name.
        {"CopiesAlikeInTheBrowser",
         [](GameFolder& g)
         {
             g.working().plugin("asi/Quendril.asi").plugin("mods/Quendril.asi");
             // One byte longer than the plug-in. With the same time set below, size is all that
             // keeps it from being taken for another name of it.
             g.file("OldQuendril.asi", readFile(g.path / "Quendril.asi") + '\0');
             const auto time = fs::last_write_time(g.path / "Quendril.asi");
             // Same size and same time, so this is the one copy expected to be "perhaps" another.
             fs::last_write_time(g.path / "asi/Quendril.asi", time);
             fs::last_write_time(g.path / "OldQuendril.asi", time);
             // The time is moved away, so this copy is not taken for another name of the first.
             g.age("mods/Quendril.asi", 2);
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "copy oldquendril.asi by dinput8.dll, settings .\n"
         "copy quendril.asi by dinput8.dll, settings .\n"
         "copy asi/quendril.asi by dinput8.dll, settings ., perhaps quendril.asi\n"
         "copy mods/quendril.asi not loaded\n"
         "home .\n",
         50000, true},
        // A settings file as long as one may be, and one grown past that since it was listed.
        {"SettingsAtTheLimitAndGrownPastIt",
         [](GameFolder& g)
         {
             // 1 << 20 is 1048576 bytes, the largest size still read, as the facts show.
             g.working().file("Quendril.ini", std::string(1 << 20, ';'));
             // Also at the limit when listed; afterListing then adds one byte. Expecting
             // "too-large" means the size has to be judged again at reading, not taken from the
             // listing.
             g.file("asi/Quendril.ini", std::string(1 << 20, ';'));
         },
         "edition Legacy 1.0.3095.0 loader dinput8.dll\n"
         "loader dinput8.dll: 0 for Legacy, reads . asi\n"
         "host 1.0.3095.0: Legacy 1.0.3095.0\n"
         "settings Quendril.ini 1048576 bytes\n"
         "settings asi/Quendril.ini too-large\n"
         "copy quendril.asi by dinput8.dll, settings ./Quendril.ini\n"
         "home .\n",
         50000, false,
         [](GameFolder& g) { std::ofstream(g.path / "asi/Quendril.ini", std::ios::app) << ';'; }},
    };
    return cases;
}

TEST_P(Survey, SeesWhatTheFolderHolds)
{
    const SurveyCase& c = GetParam();
    // Each case has a folder named after itself, so cases do not see one another's files.
    GameFolder game = emptyGameFolder(fs::path(QUENDRIL_TEST_CASES) / "survey" / c.name);
    c.make(game);
    // Declared before the snapshot and so destroyed after it, which keeps it there for as long as
    // files are read through it.
    const BrowsersFiles browsers;
    // The cast gives both branches of the conditional one type, a reference to the base, so
    // neither object is copied. The listing is taken here, which is why make has to run first.
    const ini::FolderSnapshot snapshot(c.asTheBrowserHandsThem
                                           ? static_cast<const ini::GameFolderFiles&>(browsers)
                                           : ini::diskFiles(),
                                       game.path, 3, c.limit);
    // Has to stand between the listing above and the survey below: earlier the listing would
    // already show the change, later the reading would miss it.
    c.afterListing(game);
    EXPECT_EQ(factsOf(ini::surveyFolder(snapshot)), c.facts);
}

// A failing case shows as Folders/Survey.SeesWhatTheFolderHolds/LogsAsEvents, and that name can be
// given to the test filter to run it alone.
INSTANTIATE_TEST_SUITE_P(Folders, Survey, testing::ValuesIn(surveyCases()),
                         [](const testing::TestParamInfo<SurveyCase>& param)
                         { return param.param.name; });

} // namespace

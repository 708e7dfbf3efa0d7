/*
 * Builds game folders on disk and pairs each with the findings a diagnosis of it should give. A
 * case's setup function chains GameFolder calls that copy built binaries from windowsBuild and
 * write logs and settings, and its findings are usually a working install's list edited by
 * allWellBut. Setup runs later than the building of the table, so listing the cases touches no
 * disk. Steps in a setup depend on order: a file must be in place before its checksum is taken or
 * its time is changed. The log texts are composed so that their line numbers are known, since many
 * expected messages quote them.
 */
#include "tests/common/doctorFolders.h"

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <tuple>

#include "common/asciiCase.h"
#include "common/sha256.h"
#include "tests/common/commandRun.h"

namespace fs = std::filesystem;

const fs::path windowsBuild = QUENDRIL_WINDOWS_BUILD;

// The signature GoogleTest looks for when it prints a value, so a failing case is shown by its
// name and not as the raw bytes of the struct.
void PrintTo(const DoctorCase& c, std::ostream* out)
{
    *out << c.name;
}

// The findings of a working install from the game folder to the settings, with others put in
// place of some (the one of id "settings-ok" by "settings-missing: info", say) and others added
// after one.
std::vector<std::string> allWellBut(std::vector<std::pair<std::string, std::string>> changes)
{
    // The order is part of the expectation: replacements keep their place in it and additions go
    // right after the finding they name. The id is the part before the colon, followed by the
    // severity and, where a remedy is offered, the word fix.
    std::vector<std::string> findings = {
        "game-found: ok",   "loader-found: ok",      "wine-override: info, fix", "host-found: ok",
        "plugin-found: ok", "loader-log-loaded: ok", "host-log-launched: ok",    "settings-ok: ok"};
    // Changes apply one after another to the list as it stands by then, so a later change can name
    // a finding that an earlier one put in. Replacing loader-log-loaded by "loader-log-stale:
    // warning, fix" and then giving {"loader-log-stale", "+loader-log-loaded: info"} leaves the
    // stale finding followed by the loaded one. In the opposite order the second pair would find
    // no loader-log-stale and throw.
    for (const auto& [from, to] : changes)
    {
        // The colon makes the id match whole: "host-log" would match nothing, though several
        // findings begin with it. Where an id occurs twice, the first one is changed. The search
        // is made anew for each change because an insert or an erase invalidates iterators into
        // the vector.
        const auto at = std::find_if(findings.begin(), findings.end(),
                                     [&](const std::string& finding)
                                     { return finding.starts_with(from + ":"); });
        if (at == findings.end())
        {
            // A case that names a finding it has not got: its table is wrong, not the doctor.
            throw std::logic_error("allWellBut: no finding " + from + " to change");
        }
        // The form of the new text picks the edit: a leading plus adds after the finding, an empty
        // text drops it, and other text takes its place.
        if (to.starts_with("+"))
        {
            // The plus is cut off, so "+host-outdated: problem, fix" for host-found is stored as
            // "host-outdated: problem, fix" directly behind host-found. Two additions after the
            // same finding would come out in reverse; a second one names the first instead, as
            // plugin-duplicate and plugin-not-read do below.
            findings.insert(at + 1, to.substr(1));
        }
        else if (to.empty())
        {
            // Later findings move up by one place, and the id can no longer be named by a change
            // further on.
            findings.erase(at);
        }
        else
        {
            *at = to;
        }
    }
    // The edited list is the exact sequence expected, without gaps for dropped findings.
    return findings;
}

namespace
{

// Four lines, the fourth being the one that marks the start of loading. Expected messages count
// from here, such as asiloader.log:8 and asiloader.log:13, so a line added or removed moves those
// numbers.
const std::string loaderLogHead =
    "// GTA V ASI LOADER (build May  2 2015)\r\n//     (c)\r\n"
    "LIB: \"C:\\WINDOWS\\system32\\dinput8.dll\" => 00007FF91E1B0000\r\n"
    "LOADER: Loading *.asi plugins\r\n";

std::string loaderLog(const std::string& results)
{
    return loaderLogHead +
           "ASI: Loading \"D:\\Games\\Grand Theft Auto V\\NativeTrainer.asi\"\r\n"
           "     \"NativeTrainer.asi\" => 00007FFABFC60000\r\n" +
           results + "LOADER: Finished loading *.asi plugins\r\n";
}

// Two lines, the attempt and its outcome with the load address. The failing cases keep the first
// line's form and put "failed to load" in the second.
const std::string loadedQuendril =
    "ASI: Loading \"D:\\Games\\Grand Theft Auto V\\Quendril.asi\"\r\n"
    "     \"Quendril.asi\" => 00007FFABFC70000\r\n";

// The host's log: the header of its writer (before 2025, or since, naming both editions' builds),
// its start, the game it recognised, then lines.
const std::string oldHostHeader = "// GTA V SCRIPT HOOK (build Oct 27 2022, v1.0.2699.16)\r\n";
const std::string newHostHeader = "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)\r\n";

std::string hostLog(const std::string& lines, const std::string& header = oldHostHeader,
                    const std::string& game = "VER_1_0_2699_16")
{
    return header +
           "//     (c)\r\n[03:59:33] INIT: Started\r\n"
           "[03:59:33] INIT: Success, game version is " +
           game + "\r\n" + lines;
}

const std::string registeredAndLaunched =
    "[03:59:33] INIT: Registering script 'Quendril.asi' (0x00007FF98F0DA3C0)\r\n"
    "[16:37:38] CORE: Started thread 'Quendril.asi' (0x00007FF9BC6C1380), id 32 active 1\r\n"
    "[16:37:38] CORE: Launching main() for 'Quendril.asi' (0x00007FF9BC6C1380), id 32\r\n";

// A text as Notepad saves it as "Unicode": UTF-16 with its byte-order mark.
std::string utf16(const std::string& text)
{
    // The bytes FF FE at the start mark little-endian UTF-16, so the low byte of each unit comes
    // first below.
    std::string wide = "\xFF\xFE";
    // Each byte becomes one unit with a zero high byte, which is right for ASCII text such as the
    // logs built here: A, 0x41, becomes 41 00. A UTF-8 character of several bytes would come out
    // as several wrong units.
    for (char c : text)
    {
        wide += c;
        wide += '\0';
    }
    // Twice the input's length plus two bytes, and line ends are kept, so line numbers in the
    // converted log equal those of the plain text.
    return wide;
}

} // namespace

// The bytes of the one file kept in the folder of that kind. The first directory entry is taken,
// and the order of entries is unspecified, so such a folder must hold a single file. Returning
// bytes lets a case alter them or write them under another name.
std::string standInBytes(const std::string& kind)
{
    return readFile(*fs::directory_iterator(windowsBuild / "stand-ins" / kind));
}

// Turns a 64-bit DLL's bytes into ones that claim a 32-bit machine, by changing its header alone.
// The argument is taken by value, so the caller's bytes stay as they were.
std::string as32Bits(std::string dll)
{
    // Offset 0x3C of an executable holds the little-endian position of its PE header. Its two low
    // bytes are read, which is enough while that position is below 64 KiB. The casts keep a byte
    // of 0x80 or more from being sign-extended and filling the upper bits.
    const std::size_t pe =
        static_cast<unsigned char>(dll[0x3C]) | static_cast<unsigned char>(dll[0x3D]) << 8;
    // The machine field follows the four-byte PE signature. Written low byte first, 4C 01 is
    // 0x014C, the value for 32-bit x86. The code after the header is left alone, so this suits a
    // reader that judges by the header.
    dll[pe + 4] = '\x4C';
    dll[pe + 5] = '\x01';
    return dll;
}

// Copies the one file of a kind into the game folder, under its own name unless another is given.
// The other name may have folders in it, such as ScriptHookV_1.0.3095.0/bin/ScriptHookV.dll, and
// these are made first. Returning the same folder by reference is what lets setups chain their
// calls.
GameFolder& GameFolder::standIn(const std::string& kind, const std::string& as)
{
    const fs::path from = *fs::directory_iterator(windowsBuild / "stand-ins" / kind);
    const fs::path to = path / (as.empty() ? from.filename() : fs::path(as));
    fs::create_directories(to.parent_path());
    // Without an overwrite option copy_file throws when the target exists, so two kinds that share
    // a file name cannot silently replace one another in a setup.
    fs::copy_file(from, to);
    return *this;
}

// Starts from nothing: whatever an earlier run left at this path is deleted, since leftover files
// would change the findings and make the copies fail on existing targets. The path must therefore
// be one that may be wiped.
GameFolder emptyGameFolder(const std::filesystem::path& path)
{
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return GameFolder{path};
}

// A complete Legacy install: game, script host, the zip's loader and the plug-in, but no logs and
// no settings file. On its own it matches allWellBut(noLogs); workingLogs and a Quendril.ini bring
// it to the plain allWellBut().
GameFolder& GameFolder::working()
{
    standIn("legacy").standIn("host").standIn("legacy-loader");
    return plugin("Quendril.asi");
}

// The same for Enhanced, with a host that knows both editions and the loader that this edition
// loads. Like working, it leaves logs and settings to the case.
GameFolder& GameFolder::enhanced()
{
    standIn("enhanced").standIn("both-editions-host").standIn("enhanced-loader");
    return plugin("Quendril.asi");
}

// The argument is the whole target path within the game folder, file name included, so
// "asi/Quendril.asi" and "OldQuendril.asi" are both ways to place a further copy.
GameFolder& GameFolder::plugin(const std::string& where)
{
    return copy(windowsBuild / "Quendril.asi", where);
}

// Like standIn it throws if the target is already there, so a setup that wants other bytes under a
// name writes them with file instead of copying first.
GameFolder& GameFolder::copy(const fs::path& from, const std::string& where)
{
    fs::create_directories((path / where).parent_path());
    fs::copy_file(from, path / where);
    return *this;
}

// Writes the bytes as given, with no translation of line ends: the CR LF in the settings and logs,
// NUL bytes and UTF-16 reach the disk unchanged only if the string already holds them.
GameFolder& GameFolder::file(const std::string& name, const std::string& bytes)
{
    fs::create_directories((path / name).parent_path());
    writeFile(path / name, bytes);
    return *this;
}

// Called after the binaries are in place, it gives logs written later than the copies. Cases about
// stale logs move the times with age afterwards.
GameFolder& GameFolder::logs(const std::string& loader, const std::string& host)
{
    return file("asiloader.log", loader).file("ScriptHookV.log", host);
}

GameFolder& GameFolder::workingLogs()
{
    return logs(loaderLog(loadedQuendril), hostLog(registeredAndLaunched));
}

// Sets the last write time to that many hours ago, so a larger number is older; a negative one
// puts it in the future, as age(name, -1) does with an hour from now. The file or folder must
// exist, and writing it again later would undo the change. The creation time, where the file
// system keeps one, is not set.
GameFolder& GameFolder::age(const std::string& name, int hours)
{
    fs::last_write_time(path / name, fs::file_time_type::clock::now() - std::chrono::hours(hours));
    return *this;
}

namespace
{

std::string sumOf(const fs::path& file)
{
    return common::sha256Hex(readFile(file));
}

// What changes in the list when neither log nor a settings file exists. All three become info, so
// a folder that lacks nothing else still counts as well.
const std::vector<std::pair<std::string, std::string>> noLogs = {
    {"loader-log-loaded", "loader-log-missing: info"},
    {"host-log-launched", "host-log-missing: info"},
    {"settings-ok", "settings-missing: info"}};

// Puts the three replacements before the caller's changes. A change passed here can thus name
// host-log-missing, but one that names host-log-launched or settings-ok would throw, for those are
// already gone. Cases that keep a settings file therefore spell out the log changes themselves.
std::vector<std::pair<std::string, std::string>>
noLogsAnd(std::vector<std::pair<std::string, std::string>> changes)
{
    changes.insert(changes.begin(), noLogs.begin(), noLogs.end());
    return changes;
}

// A copy of the built Quendril.asi with its bytes changed.
std::string pluginBytes(const std::function<void(std::string&)>& change)
{
    std::string bytes = readFile(windowsBuild / "Quendril.asi");
    change(bytes);
    return bytes;
}

// A program with its resources moved past 16 MiB into the file, as in the game's own
// executables, which are far larger than the stand-ins: the section table says where they are.
std::string resourcesFarIn(std::string bytes)
{
    // Reads a little-endian number of the given size, from its last byte down. The bytes 10 01 at
    // an offset give 0x01, then 0x01 << 8 | 0x10 = 0x0110.
    const auto word = [&](std::size_t at, int size)
    {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
        {
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    // The section table follows the PE signature (4 bytes), the file header (20) and the optional
    // header, whose size is the 16-bit field at pe + 20. With a size of 240 the table starts at pe
    // + 264.
    const std::size_t pe = word(0x3C, 4);
    const std::size_t table = pe + 24 + word(pe + 20, 2);
    // The number of sections is the 16-bit field at pe + 6, and a section header is 40 bytes long.
    for (std::size_t i = 0; i < word(pe + 6, 2); ++i)
    {
        const std::size_t header = table + 40 * i;
        if (bytes.compare(header, 5, ".rsrc") == 0)
        {
            // 17 MiB is 17825792 bytes or 0x01100000, a full MiB past the 16 MiB mark, so that no
            // part of the resources lies before it.
            constexpr std::uint32_t farIn = 17 << 20;
            // Copied out before the resize, from the file offset at header + 20 and for the raw
            // size at header + 16. Growing the string fills the gap with zeros; the program must
            // be smaller than 17 MiB, or the resize would cut it instead.
            const std::string data = bytes.substr(word(header + 20, 4), word(header + 16, 4));
            bytes.resize(farIn);
            bytes += data;
            for (int b = 0; b < 4; ++b)
            {
                // The new file offset is stored low byte first: 00 00 10 01. The section's memory
                // address and size stay as they were, so the addresses inside the resources still
                // hold and only their place in the file has moved.
                bytes[header + 20 + b] = static_cast<char>(farIn >> (8 * b));
            }
        }
    }
    return bytes;
}

} // namespace

// The list is built on the first call and shared from then on. Building it reads noLogs, so that
// call must come after this file's constants are initialised, as any call made from main on does.
const std::vector<DoctorCase>& doctorCases()
{
    static const std::vector<DoctorCase> cases = []
    {
        // An entry gives a name, the setup, a number, the expected findings and up to two texts.
        // The number is 1 where a finding is a warning or a problem and 0 where they are ok or
        // info, even if an info offers a fix. A change of severity in a case's findings may
        // therefore call for a change of this number.
        std::vector<DoctorCase> all = {
            {"Working",
             [](GameFolder& g)
             {
                 // The checksum is taken from the copy in the folder, so working has to have run
                 // by then. Since C++17 the object of a member call is evaluated before the call's
                 // arguments, which makes this chain do so.
                 g.working()
                     .workingLogs()
                     .file("Quendril.ini", "[Settings]\r\nAnimation=2\r\n")
                     .file("SHA256SUMS.txt", sumOf(g.path / "Quendril.asi") + " *Quendril.asi\n");
             },
             0, allWellBut(), "GTA5.exe: the game, Legacy edition, version 1.0.3095.0.",
             "If no plug-in loads: In the game's launch options (on Steam: Properties, Launch "
             "Options) put: WINEDLLOVERRIDES=\"dinput8=n,b\" %command%"},
            {"AGameWhoseVersionLiesPast16MiB",
             [](GameFolder& g)
             {
                 // GTA5.exe is written by the next statement rather than copied by standIn, so
                 // that its resources can be moved first. The expected version is the same
                 // 1.0.3095.0 as in the plain case; a reader that looked at the first 16 MiB alone
                 // would miss it.
                 g.standIn("host").standIn("legacy-loader").plugin("Quendril.asi").workingLogs();
                 g.file("GTA5.exe", resourcesFarIn(readFile(*fs::directory_iterator(
                                        windowsBuild / "stand-ins/legacy"))));
             },
             0, allWellBut({{"settings-ok", "settings-missing: info"}}),
             "GTA5.exe: the game, Legacy edition, version 1.0.3095.0."},
            {"EmptyFolder",
             [](GameFolder&) {},
             1,
             {"game-missing: problem, fix", "loader-missing: problem, fix",
              "wine-override: info, fix", "host-missing: problem, fix",
              "plugin-missing: problem, fix", "loader-log-missing: info", "host-log-missing: info",
              "settings-missing: info"},
             "dinput8.dll: no ASI loader is in the game folder, so no .asi plug-in is loaded. Copy "
             "dinput8.dll (for Legacy) or xinput1_4.dll (for Enhanced) from"},
            {"HostOlderThanTheGame",
             [](GameFolder& g)
             {
                 g.standIn("legacy")
                     .standIn("old-host")
                     .standIn("legacy-loader")
                     .plugin("Quendril.asi");
                 g.logs(
                     loaderLog(loadedQuendril),
                     hostLog(registeredAndLaunched) +
                         "[11:47:20] INIT: Started\r\n[11:47:26] FATAL: Unknown game version\r\n");
             },
             1,
             allWellBut({{"host-found", "+host-outdated: problem, fix"},
                         {"host-log-launched", "host-log-not-registered: problem, fix"},
                         {"settings-ok", "settings-missing: info"}}),
             "ScriptHookV.log:9: at its last start the script host did not know the game's "
             "version: "
             "it was made for Legacy 1.0.2699.16, and GTA5.exe is 1.0.3095.0."},
            {"HostOutdatedSince2025Header",
             [](GameFolder& g)
             {
                 g.working().logs(loaderLog(loadedQuendril),
                                  hostLog(registeredAndLaunched) + newHostHeader +
                                      "[11:47:20] INIT: Started\r\n"
                                      "[11:47:26] FATAL: Unknown game version\r\n");
             },
             1,
             allWellBut({{"host-found", "+host-outdated: problem, fix"},
                         {"host-log-launched", "host-log-not-registered: problem, fix"},
                         {"settings-ok", "settings-missing: info"}}),
             "made for Legacy 1.0.3586.0 and Enhanced 1.0.889.22"},
            {"HostOlderThanTheGameBeforeAnyLog",
             [](GameFolder& g) {
                 // The same files as two cases above but no logs. The version numbers alone make
                 // it a warning; with a log that records the failure it is a problem.
                 g.standIn("legacy")
                     .standIn("old-host")
                     .standIn("legacy-loader")
                     .plugin("Quendril.asi");
             },
             1, allWellBut(noLogsAnd({{"host-found", "+host-outdated: warning, fix"}})),
             "ScriptHookV.dll: the script host's version, 1.0.2699.16, is older than GTA5.exe's, "
             "1.0.3095.0"},
            {"HostLeftInTheZipsBinFolder",
             [](GameFolder& g)
             {
                 g.standIn("legacy").standIn("legacy-loader").plugin("Quendril.asi");
                 // The file keeps the host's right name in a folder where the game does not look,
                 // so the expected finding replaces host-found instead of following it.
                 g.standIn("host", "ScriptHookV_1.0.3095.0/bin/ScriptHookV.dll");
             },
             1, allWellBut(noLogsAnd({{"host-found", "host-in-subfolder: problem, fix"}})),
             "Copy ScriptHookV.dll from ScriptHookV_1.0.3095.0"},
            {"PluginInTheZipsFolder",
             [](GameFolder& g)
             {
                 g.standIn("legacy").standIn("host").standIn("legacy-loader");
                 g.plugin("Quendril-1.0.0-win64/Quendril.asi");
             },
             1, allWellBut(noLogsAnd({{"plugin-found", "plugin-in-subfolder: problem, fix"}})),
             "Quendril.asi is in Quendril-1.0.0-win64, a folder the ASI loader does not read"},
            {"AStrayCopyBesideAHugeModsFolder",
             [](GameFolder& g)
             {
                 // More names than the doctor lists, in the folder it lists last.
                 g.standIn("legacy").standIn("host").standIn("legacy-loader");
                 fs::create_directories(g.path / "mods");
                 // Makes empty files, since the names alone count. Each temporary stream is closed
                 // at the end of its statement, so the loop does not pile up open files.
                 for (int i = 0; i < 60000; ++i)
                 {
                     std::ofstream(g.path / "mods" / ("part" + std::to_string(i) + ".rpf"));
                 }
                 // The stray copy must still be found although the listing is cut: both findings
                 // are expected, plugin-in-subfolder first and listing-cut after it.
                 g.plugin("Quendril-1.0.0-win64/Quendril.asi");
             },
             1,
             allWellBut(noLogsAnd({{"plugin-found", "plugin-in-subfolder: problem, fix"},
                                   {"plugin-in-subfolder", "+listing-cut: warning, fix"}})),
             "Quendril.asi is in Quendril-1.0.0-win64"},
            {"ThreeCopiesTheZipsLoaderWouldLoad",
             [](GameFolder& g)
             {
                 // It reads asi\ too, but not scripts\.
                 g.working()
                     .plugin("asi/Quendril.asi")
                     .plugin("OldQuendril.asi")
                     .plugin("scripts/Quendril.asi");
             },
             1,
             allWellBut(noLogsAnd({{"plugin-found", "+plugin-duplicate: problem, fix"},
                                   {"plugin-duplicate", "+plugin-not-read: info, fix"}})),
             "3 copies of Quendril would be loaded"},
            {"TheZipsLoaderDoesNotReadScripts",
             [](GameFolder& g)
             {
                 // With the zip's loader a copy under scripts is one that is not loaded. The cases
                 // with the other loader below put the plug-in in the same place and expect it to
                 // be found.
                 g.standIn("legacy").standIn("host").standIn("legacy-loader");
                 g.plugin("scripts/Quendril.asi");
             },
             1, allWellBut(noLogsAnd({{"plugin-found", "plugin-in-subfolder: problem, fix"}})),
             "a folder the ASI loader does not read"},
            {"UltimateLoaderReadsBelowScriptsAndItsFolderIsTheSettingsFolder",
             [](GameFolder& g)
             {
                 g.standIn("legacy").standIn("host").standIn("ultimate-loader", "dinput8.dll");
                 // Two settings files with different keys, 75 beside the plug-in and 76 in the
                 // game folder. The one beside the plug-in is the one read, so settings-ok stays
                 // and the other is reported as settings-elsewhere.
                 g.plugin("scripts/mods/Quendril.asi")
                     .file("scripts/mods/Quendril.ini", "[Keys]\r\nEquipStrap=75\r\n")
                     .file("Quendril.ini", "[Keys]\r\nEquipStrap=76\r\n");
             },
             1,
             allWellBut({{"loader-log-loaded", "loader-log-missing: info"},
                         {"host-log-launched", "host-log-missing: info"},
                         {"host-log-missing", "+settings-elsewhere: warning, fix"}}),
             "Quendril.ini: the plug-in does not read this Quendril.ini: it reads the one in "
             "scripts"},
            {"UltimateLoaderToldNotToRecurse",
             [](GameFolder& g)
             {
                 // The same place for the plug-in as in the case before, but LoadRecursively=0
                 // stops the loader at scripts itself. A copy in scripts/mods then counts as one
                 // in a folder that is not read.
                 g.standIn("legacy").standIn("host").standIn("bare-ultimate-loader");
                 g.plugin("scripts/mods/Quendril.asi")
                     .file("scripts/global.ini", "[GlobalSets]\r\nLoadRecursively=0\r\n");
             },
             1, allWellBut(noLogsAnd({{"plugin-found", "plugin-in-subfolder: problem, fix"}})),
             "a folder the ASI loader does not read"},
            {"UltimateLoaderLoadsBothCopies",
             [](GameFolder& g)
             {
                 // This loader reads the game folder and scripts alike, so the copies add up to
                 // two, where the zip's loader would load one.
                 g.standIn("legacy").standIn("host").standIn("ultimate-loader");
                 g.plugin("Quendril.asi").plugin("scripts/Quendril.asi");
             },
             1, allWellBut(noLogsAnd({{"plugin-found", "+plugin-duplicate: problem, fix"}})),
             "2 copies of Quendril would be loaded"},
            {"AnUnknownLoaderMayNotReadScripts",
             [](GameFolder& g)
             {
                 // The DLL has a loader's file name but is not recognised, so it cannot be said
                 // for certain that scripts is skipped. The finding is a warning here and a
                 // problem where the loader is known.
                 g.standIn("legacy").standIn("host").standIn("bare-dll", "dinput8.dll");
                 g.plugin("scripts/Quendril.asi");
             },
             1,
             allWellBut(noLogsAnd({{"loader-found", "loader-found: info"},
                                   {"plugin-found", "plugin-in-subfolder: warning, fix"}})),
             "dinput8.dll: a DLL not known as an ASI loader"},
            {"EnhancedWorks",
             [](GameFolder& g)
             {
                 g.enhanced().logs(
                     loaderLog(loadedQuendril),
                     hostLog(registeredAndLaunched, newHostHeader, "VER_EN_1_0_889_22"));
             },
             0, allWellBut({{"settings-ok", "settings-missing: info"}}),
             "it recognised the game as Enhanced 1.0.889.22",
             "xinput1_4.dll: under Wine or Proton the game uses Wine's own xinput1_4.dll unless "
             "told otherwise, and then no plug-in loads into Enhanced. In the game's launch "
             "options (on Steam: Properties, Launch Options) put: "
             "WINEDLLOVERRIDES=\"xinput1_4=n,b\" %command%"},
            {"EnhancedNeverLoadsDinput8",
             [](GameFolder& g) {
                 g.standIn("enhanced")
                     .standIn("host")
                     .standIn("legacy-loader")
                     .plugin("Quendril.asi");
             },
             1,
             {"game-found: ok", "loader-found: info", "loader-wrong-edition: problem, fix",
              "wine-override: info, fix", "host-found: ok", "host-outdated: warning, fix",
              "plugin-found: ok", "loader-log-missing: info", "host-log-missing: info",
              "settings-missing: info"},
             "Copy xinput1_4.dll from the ScriptHookV zip's bin folder"},
            {"BothEditionsWithOneLoader",
             [](GameFolder& g) { g.working().standIn("enhanced"); },
             1,
             {"game-found: ok", "game-found: ok", "loader-found: ok",
              "loader-wrong-edition: problem, fix", "wine-override: info, fix",
              "wine-override: info, fix", "host-found: ok", "host-outdated: warning, fix",
              "plugin-found: ok", "loader-log-missing: info", "host-log-missing: info",
              "settings-missing: info"},
             "dinput8.dll: the ScriptHookV zip's ASI loader for Legacy; Legacy loads it and "
             "Enhanced never loads it."},
            {"TwoLoaders",
             [](GameFolder& g) { g.working().standIn("bare-ultimate-loader"); },
             1,
             {"game-found: ok", "loader-found: ok", "loader-found: ok",
              "loader-conflict: warning, fix", "wine-override: info, fix", "host-found: ok",
              "plugin-found: ok", "loader-log-missing: info", "host-log-missing: info",
              "settings-missing: info"},
             "would both load plug-ins"},
            {"ObsoleteDsoundBesideDinput8",
             [](GameFolder& g) { g.working().standIn("bare-dll", "dsound.dll"); },
             1,
             {"game-found: ok", "loader-found: ok", "loader-found: info",
              "loader-conflict: warning, fix", "wine-override: info, fix", "host-found: ok",
              "plugin-found: ok", "loader-log-missing: info", "host-log-missing: info",
              "settings-missing: info"},
             "dsound.dll: an obsolete dsound.dll loader"},
            {"BattlEyeOn",
             [](GameFolder& g) { g.working().workingLogs().file("GTA5_BE.exe", "MZ"); }, 1,
             allWellBut({{"game-found", "+battleye-on: warning, fix"},
                         {"settings-ok", "settings-missing: info"}}),
             "GTA5_BE.exe: BattlEye"},
            {"BattlEyeOffInCommandLine",
             [](GameFolder& g)
             {
                 // The switch is on the second line of the file, which the message quotes as
                 // commandline.txt:2. It turns the warning of the case before into info, and the
                 // number from 1 to 0.
                 g.working()
                     .workingLogs()
                     .file("GTA5_BE.exe", "MZ")
                     .file("commandline.txt", "-windowed\r\n-nobattleye\r\n");
             },
             0,
             allWellBut({{"game-found", "+battleye-off: info"},
                         {"settings-ok", "settings-missing: info"}}),
             "commandline.txt:2: -nobattleye is given here"},
            {"LogsFromBeforeThePluginWasPutThere",
             [](GameFolder& g)
             { g.working().workingLogs().age("asiloader.log", 48).age("ScriptHookV.log", 48); },
             1,
             allWellBut({{"loader-log-loaded", "loader-log-stale: warning, fix"},
                         {"loader-log-stale", "+loader-log-loaded: info"},
                         {"host-log-launched", "host-log-stale: warning, fix"},
                         {"host-log-stale", "+host-log-launched: info"},
                         {"settings-ok", "settings-missing: info"}}),
             "asiloader.log: is older than Quendril.asi, so it records a start from before that "
             "was "
             "put there"},
            // What an old log says against the plug-in is of the past: info, with no fix.
            {"OldLogsThatNeverStartedIt",
             [](GameFolder& g)
             {
                 g.working().logs(loaderLog(loadedQuendril) + loaderLog(""), hostLog(""));
                 // At 48 hours the logs are older than the plug-in just copied, which is what
                 // makes them stale.
                 g.age("asiloader.log", 48).age("ScriptHookV.log", 48);
             },
             1,
             allWellBut({{"loader-log-loaded", "loader-log-stale: warning, fix"},
                         {"loader-log-stale", "+loader-log-not-tried: info"},
                         {"host-log-launched", "host-log-stale: warning, fix"},
                         {"host-log-stale", "+host-log-not-registered: info"},
                         {"settings-ok", "settings-missing: info"}}),
             "asiloader.log:13: at its last start, before Quendril.asi was put there, the ASI "
             "loader did not try Quendril.asi"},
            {"AnOldLogThatCannotBeRead",
             [](GameFolder& g)
             {
                 g.working().file("ScriptHookV.log", hostLog(registeredAndLaunched));
                 // A folder under the log's name stands for a file that exists but cannot be read.
                 // It works for any user, whereas removed read permission would not stop root. Its
                 // time is set after it is made, and unreadable is expected in place of stale, for
                 // there is no content to judge.
                 fs::create_directories(g.path / "asiloader.log");
                 g.age("asiloader.log", 48).age("ScriptHookV.log", 48);
             },
             1,
             allWellBut({{"loader-log-loaded", "loader-log-unreadable: warning, fix"},
                         {"host-log-launched", "host-log-stale: warning, fix"},
                         {"host-log-stale", "+host-log-launched: info"},
                         {"settings-ok", "settings-missing: info"}})},
            {"Utf16Logs",
             [](GameFolder& g) {
                 g.working().logs(utf16(loaderLog(loadedQuendril)),
                                  utf16(hostLog(registeredAndLaunched)));
             },
             0, allWellBut({{"settings-ok", "settings-missing: info"}}),
             "asiloader.log:8: at its last start the ASI loader loaded Quendril.asi."},
            {"ALogThatCannotBeRead",
             [](GameFolder& g)
             {
                 g.working().file("ScriptHookV.log", hostLog(registeredAndLaunched));
                 fs::create_directories(g.path / "asiloader.log");
             },
             1,
             allWellBut({{"loader-log-loaded", "loader-log-unreadable: warning, fix"},
                         {"settings-ok", "settings-missing: info"}})},
            {"AHostLogThatCannotBeRead",
             [](GameFolder& g)
             {
                 g.working().file("asiloader.log", loaderLog(loadedQuendril));
                 // The two logs are judged apart: the loader's log still gives its ok while the
                 // host's is reported as unreadable.
                 fs::create_directories(g.path / "ScriptHookV.log");
             },
             1,
             allWellBut({{"host-log-launched", "host-log-unreadable: warning, fix"},
                         {"settings-ok", "settings-missing: info"}}),
             "ScriptHookV.log: is there but cannot be read, so what the last start did cannot be "
             "seen. Close what holds it open"},
            {"QuendrilCrashed",
             [](GameFolder& g)
             {
                 g.working().logs(loaderLog(loadedQuendril),
                                  hostLog(registeredAndLaunched +
                                          "[16:38:00] CORE: An exception occurred while executing "
                                          "'Quendril.asi', id 32\r\n"));
             },
             1,
             allWellBut({{"host-log-launched", "host-log-crashed: problem, fix"},
                         {"host-log-crashed", "+host-log-launched: ok"},
                         {"settings-ok", "settings-missing: info"}}),
             "ScriptHookV.log:8: at its last start Quendril.asi crashed"},
            {"ChangedSinceTheZip",
             [](GameFolder& g)
             {
                 // A line without a name, as a cut file may have, is passed over.
                 g.working().file("SHA256SUMS.txt", std::string(64, '1') + "  \r\n" +
                                                        std::string(64, '0') +
                                                        "  Quendril.asi\r\n");
             },
             1, allWellBut(noLogsAnd({{"plugin-found", "+plugin-modified: warning, fix"}}))},
            // The whole digest is compared, in either letter case.
            {"ChangedInItsLastDigit",
             [](GameFolder& g)
             {
                 std::string sum = sumOf(g.working().path / "Quendril.asi");
                 // Changes the last digit to one that surely differs: a 0 becomes 1 and anything
                 // else becomes 0. Writing a fixed digit would leave the sum right whenever it
                 // happened to end in it.
                 sum.back() = sum.back() == '0' ? '1' : '0';
                 g.file("SHA256SUMS.txt", sum + "  Quendril.asi\r\n");
             },
             1, allWellBut(noLogsAnd({{"plugin-found", "+plugin-modified: warning, fix"}}))},
            {"AChecksumInUpperCase",
             [](GameFolder& g)
             {
                 std::string sum = sumOf(g.working().path / "Quendril.asi");
                 // Upper-casing changes the letters a to f and leaves the digits, so the value is
                 // the same and no plugin-modified is expected.
                 std::transform(sum.begin(), sum.end(), sum.begin(), common::asciiUpper);
                 g.file("SHA256SUMS.txt", sum + "  Quendril.asi\r\n");
             },
             0, allWellBut(noLogs)},
            {"LoaderFailedToLoadIt",
             [](GameFolder& g)
             {
                 g.working().logs(loaderLog("ASI: Loading \"D:\\G\\Quendril.asi\"\r\n     "
                                            "\"Quendril.asi\" failed to load\r\n"),
                                  hostLog(""));
             },
             1,
             allWellBut({{"loader-log-loaded", "loader-log-failed: problem, fix"},
                         {"host-log-launched", "host-log-not-registered: problem, fix"},
                         {"settings-ok", "settings-missing: info"}}),
             "asiloader.log:8: at its last start the ASI loader tried Quendril.asi and failed"},
            {"LoaderNeverTriedIt",
             [](GameFolder& g)
             { g.working().logs(loaderLog(loadedQuendril) + loaderLog(""), hostLog("")); },
             1,
             allWellBut({{"loader-log-loaded", "loader-log-not-tried: warning, fix"},
                         {"host-log-launched", "host-log-not-registered: problem, fix"},
                         {"settings-ok", "settings-missing: info"}}),
             "asiloader.log:13: at its last start the ASI loader did not try Quendril.asi"},
            {"RegisteredButNotYetStarted",
             [](GameFolder& g)
             {
                 g.working().logs(loaderLog(loadedQuendril),
                                  hostLog("[03:59:33] INIT: Registering script 'Quendril.asi' "
                                          "(0x00007FF98F0DA3C0)\r\n"));
             },
             0,
             allWellBut({{"host-log-launched", "host-log-registered: info, fix"},
                         {"settings-ok", "settings-missing: info"}})},
            {"AScriptCallsAMissingNative",
             [](GameFolder& g)
             {
                 // FATAL also begins the unknown version line of the outdated host, so the text
                 // after it has to decide. Here the script had been launched, and that finding
                 // stays as ok behind the problem.
                 g.working().logs(
                     loaderLog(loadedQuendril),
                     hostLog(registeredAndLaunched +
                             "[16:40:02] FATAL: Can't find native 0x63606A61DE68898A\r\n"));
             },
             1,
             allWellBut({{"host-log-launched", "host-native-missing: problem, fix"},
                         {"host-native-missing", "+host-log-launched: ok"},
                         {"settings-ok", "settings-missing: info"}}),
             "ScriptHookV.log:8: at its last start the script host stopped, since a script calls "
             "native 0x63606A61DE68898A"},
            {"SettingsWithAMistake",
             [](GameFolder& g) {
                 g.working().workingLogs().file("quendril.INI",
                                                "; mine\r\n[Settings]\r\nEquipStrap=75\r\n");
             },
             1,
             allWellBut({{"settings-ok", "settings-warning: warning"},
                         {"host-log-launched", "+settings-misnamed: warning, fix"}}),
             "quendril.INI:3: EquipStrap is under [Settings]"},
            {"SettingsSavedByNotepadWithItsExtensionHidden",
             [](GameFolder& g)
             { g.working().workingLogs().file("Quendril.ini.txt", "[Keys]\r\nEquipStrap=75\r\n"); },
             1,
             allWellBut({{"settings-ok", "settings-misnamed: warning, fix"},
                         {"settings-misnamed", "+settings-missing: info"}}),
             "Quendril.ini.txt: named Quendril.ini.txt, so the plug-in does not read it"},
            {"SettingsDownloadedTwice",
             [](GameFolder& g)
             {
                 // The plug-in's own file is right, so settings-ok stays, after the warning about
                 // the second download. In the case before there is no such file, and
                 // settings-missing follows instead.
                 g.working()
                     .workingLogs()
                     .file("Quendril.ini", "[Keys]\r\nEquipStrap=75\r\n")
                     .file("Quendril (1).ini", "[Keys]\r\nEquipStrap=76\r\n");
             },
             1,
             allWellBut({{"settings-ok", "settings-misnamed: warning, fix"},
                         {"settings-misnamed", "+settings-ok: ok"}}),
             "If this one holds your settings, delete"},
            {"SettingsAFolder",
             [](GameFolder& g)
             {
                 g.working().workingLogs();
                 // Something is there under the right name, so it is not settings-missing but a
                 // warning, with a remedy that first clears the name.
                 fs::create_directories(g.path / "Quendril.ini");
             },
             1, allWellBut({{"settings-ok", "settings-warning: warning, fix"}}),
             "Remove or rename the folder Quendril.ini, then write the file with: quendril-ini "
             "new"},
            // Logs as they come: LF ends, NUL bytes, ANSI, a last line cut off, another tool's
            // file.
            {"OddButReadableLogs",
             [](GameFolder& g)
             {
                 g.working().logs(std::string("\0\xFF junk\n", 9) +
                                      "LOADER: Loading *.asi plugins\n"
                                      "ASI: Loading \"D:\\Spi\xE9le\\Quendril.asi\"\n"
                                      "     \"Quendril.asi\" => 00007FF",
                                  "a file of another tool, with no start in it\r\n");
             },
             0,
             allWellBut({{"host-log-launched", "host-log-missing: info"},
                         {"settings-ok", "settings-missing: info"}}),
             "asiloader.log:4: at its last start the ASI loader loaded Quendril.asi"},
            {"AHundredMegabyteLog",
             [](GameFolder& g)
             {
                 std::string big;
                 const std::string line =
                     "[16:37:38] CORE: something a script said " + std::string(60, '.') + "\r\n";
                 while (big.size() < 100 << 20)
                 {
                     big += line;
                 }
                 g.working()
                     .logs(loaderLog(loadedQuendril), hostLog(registeredAndLaunched + big))
                     .file("Quendril.ini", "[Keys]\r\nEquipStrap=75\r\n");
             },
             0, allWellBut()},
            {"EnhancedUnderUltimateLoaderAsWinmm",
             [](GameFolder& g)
             {
                 // The loader goes in under its own name, winmm.dll, not one of the names the
                 // zip's loaders use, and is still expected as loader-found: ok for Enhanced.
                 g.standIn("enhanced").standIn("both-editions-host");
                 g.standIn("enhanced-ultimate-loader").plugin("Quendril.asi");
             },
             0, allWellBut(noLogs), "winmm.dll: Ultimate ASI Loader 9.7.2.0; Enhanced loads it.",
             "ScriptHookV.dll: the script host, version 3889.0.1158.13, for Legacy 1.0.3889.0 and "
             "Enhanced 1.0.1158.13."},
            // Releases before 9.7.2 load no plug-in into Enhanced.
            {"AnUltimateLoaderFromBeforeEnhanced",
             [](GameFolder& g)
             {
                 g.standIn("enhanced").standIn("both-editions-host");
                 g.standIn("ultimate-loader").plugin("Quendril.asi");
             },
             1,
             {"game-found: ok", "loader-found: info", "loader-wrong-edition: problem, fix",
              "wine-override: info, fix", "host-found: ok", "plugin-found: ok",
              "loader-log-missing: info", "host-log-missing: info", "settings-missing: info"},
             "winmm.dll: Ultimate ASI Loader 9.1.0.0; Enhanced never loads it."},
            {"AHostFrom2022BesideEnhanced",
             [](GameFolder& g)
             {
                 g.standIn("enhanced").standIn("old-host").standIn("enhanced-loader");
                 g.plugin("Quendril.asi");
             },
             1, allWellBut(noLogsAnd({{"host-found", "+host-outdated: warning, fix"}})),
             "ScriptHookV.dll: the script host's version, 1.0.2699.16, names Legacy 1.0.2699.16 "
             "alone: it is from before Enhanced, and does not know GTA5_Enhanced.exe"},
            // A current log in which the host launched Quendril shows that it knows the game.
            {"AHostFrom2022ThatLaunchedQuendril",
             [](GameFolder& g)
             {
                 // The same binaries as in the case before, with logs of a good start added. The
                 // outdated warning goes away, as what the host did outweighs what its version
                 // suggests.
                 g.standIn("enhanced").standIn("old-host").standIn("enhanced-loader");
                 g.plugin("Quendril.asi").workingLogs();
             },
             0, allWellBut({{"settings-ok", "settings-missing: info"}})},
            // The player's working setup: Ultimate ASI Loader reads scripts alone, where their
            // copy and its settings are; the copy in the game folder is never loaded.
            {"UltimateLoaderReadingScriptsOnly",
             [](GameFolder& g)
             {
                 g.standIn("legacy").standIn("host").standIn("ultimate-loader", "dinput8.dll");
                 g.plugin("Quendril.asi").plugin("scripts/Quendril.asi");
                 // LoadFromScriptsOnly=1 takes the game folder out of the places read. The copy
                 // there becomes an info and no duplicate, and the settings are looked for in
                 // scripts, where this file keeps settings-ok.
                 g.file("scripts/global.ini", "[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n")
                     .file("scripts/Quendril.ini", "[Settings]\r\nAnimation=2\r\n");
             },
             0,
             allWellBut({{"plugin-found", "+plugin-not-read: info, fix"},
                         {"loader-log-loaded", "loader-log-missing: info"},
                         {"host-log-launched", "host-log-missing: info"}}),
             "Quendril.asi: not loaded: the ASI loader does not read the game folder, and loads "
             "scripts",
             "Ultimate ASI Loader writes none"},
            // An asiloader.log of the zip's loader that Ultimate ASI Loader replaced tells nothing.
            {"AnOldLogBesideUltimateLoader",
             [](GameFolder& g)
             {
                 g.standIn("legacy")
                     .standIn("host")
                     .standIn("ultimate-loader")
                     .plugin("Quendril.asi");
                 // Taken at its word this log would give loader-log-not-tried. The loader in the
                 // folder writes no log, so the case expects the same findings as with no log at
                 // all.
                 g.file("asiloader.log", loaderLog(""));
             },
             0, allWellBut(noLogs),
             "asiloader.log: was written by another loader: Ultimate ASI Loader writes none"},
            {"UltimateLoaderReadingScriptsOnlyAndTheCopyInTheGameFolder",
             [](GameFolder& g)
             {
                 g.standIn("legacy").standIn("host").standIn("ultimate-loader", "dinput8.dll");
                 // The same setting with no copy in scripts: the one copy lies where nothing is
                 // read, so it is a problem although it is in the game folder itself.
                 g.plugin("Quendril.asi")
                     .file("scripts/global.ini", "[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n");
             },
             1, allWellBut(noLogsAnd({{"plugin-found", "plugin-in-subfolder: problem, fix"}})),
             "Move Quendril.asi into scripts; ScriptHookV.dll stays in the game folder."},
            // Its own winmm.ini comes first, and there it reads no folder at all.
            {"UltimateLoaderToldByItsOwnIniToLoadNothing",
             [](GameFolder& g)
             {
                 g.standIn("legacy")
                     .standIn("host")
                     .standIn("ultimate-loader")
                     .plugin("Quendril.asi");
                 g.file("winmm.ini", "[GlobalSets]\r\nLoadPlugins=0\r\n")
                     .file("global.ini", "[GlobalSets]\r\nLoadPlugins=1\r\n");
             },
             1, allWellBut(noLogsAnd({{"plugin-found", "plugin-in-subfolder: problem, fix"}})),
             "Set LoadPlugins=1 in winmm.ini, line 2, in place of LoadPlugins=0"},
            // plugins is a link to scripts: one file under two names, one copy.
            {"PluginsLinkedToScripts",
             [](GameFolder& g)
             {
                 g.standIn("legacy").standIn("host").standIn("ultimate-loader");
                 g.plugin("scripts/Quendril.asi");
                 // A relative target is resolved from the link's own folder, so plugins leads to
                 // the scripts beside it wherever the tests run. Counting paths would give two
                 // copies; counting files gives one, and no plugin-duplicate is expected.
                 fs::create_directory_symlink("scripts", g.path / "plugins");
             },
             0, allWellBut(noLogs), "the plug-in, version 1.0.0.0, in scripts, which Ultimate ASI"},
            {"QuendrilInUpperCaseBesideItself",
             [](GameFolder& g) { g.working().plugin("asi/QUENDRIL.ASI"); }, 1,
             allWellBut(noLogsAnd({{"plugin-found", "+plugin-duplicate: problem, fix"}})),
             "2 copies of Quendril would be loaded (Quendril.asi and asi"},
            {"ALeftoverOfAnInstallCutShort",
             [](GameFolder& g) { g.working().file("Quendril.asi.quendril-part", "MZ"); }, 0,
             allWellBut(noLogsAnd({{"plugin-found", "+plugin-leftover: info, fix"}})),
             "Quendril.asi.quendril-part: left by an install of Quendril that was cut short"},
            {"NoBattlEyeOnlyAsPartOfAnotherArgument",
             [](GameFolder& g)
             {
                 // The argument begins with -nobattleye but is a longer word, so a search for the
                 // text within the line would wrongly take it as given.
                 g.working()
                     .workingLogs()
                     .file("GTA5_BE.exe", "MZ")
                     .file("commandline.txt", "-nobattleyes_please\r\n");
             },
             1,
             allWellBut({{"game-found", "+battleye-on: warning, fix"},
                         {"settings-ok", "settings-missing: info"}}),
             "GTA5_BE.exe: BattlEye"},
            // The host was updated after the game last ran: its logs are of the old host.
            {"LogsFromBeforeTheHostWasUpdated",
             [](GameFolder& g)
             {
                 g.working().workingLogs().age("asiloader.log", -1).age("ScriptHookV.log", -1);
                 // The host is dated two hours ahead and the logs one hour ahead, so the logs are
                 // newer than the plug-in and older than the host alone. That singles out the host
                 // as the reason, which the message has to name.
                 g.age("ScriptHookV.dll", -2);
             },
             1,
             allWellBut({{"loader-log-loaded", "loader-log-stale: warning, fix"},
                         {"loader-log-stale", "+loader-log-loaded: info"},
                         {"host-log-launched", "host-log-stale: warning, fix"},
                         {"host-log-stale", "+host-log-launched: info"},
                         {"settings-ok", "settings-missing: info"}}),
             "ScriptHookV.log: is older than ScriptHookV.dll"},
            // sha256sum's binary mode marks the name with *; a digest is compared whole; a line of
            // another file is not the plug-in's.
            {"ChangedSinceTheZipInBinaryMode",
             [](GameFolder& g)
             {
                 // The first 8 digits are right and the other 56 are zeros, 64 in all. A
                 // comparison by a shortened digest would pass it.
                 g.working().file("SHA256SUMS.txt", sumOf(g.path / "Quendril.asi").substr(0, 8) +
                                                        std::string(56, '0') + " *Quendril.asi\n");
             },
             1, allWellBut(noLogsAnd({{"plugin-found", "+plugin-modified: warning, fix"}}))},
            {"ASumsLineOfAnotherFile",
             [](GameFolder& g)
             {
                 // The wrong sum comes first, for a name that merely begins with Quendril.asi.
                 // Matching by prefix or taking the first line would report a change; the second
                 // line holds the right sum.
                 g.working().file("SHA256SUMS.txt", std::string(64, '0') + " *Quendril.asi.bak\n" +
                                                        sumOf(g.path / "Quendril.asi") +
                                                        "  Quendril.asi\n");
             },
             0, allWellBut(noLogs)},
            {"DirectInputOfWindowsAsTheLoader",
             [](GameFolder& g)
             { g.standIn("legacy").standIn("host").standIn("other-dll").plugin("Quendril.asi"); },
             1, allWellBut(noLogsAnd({{"loader-found", "loader-not-loadable: problem, fix"}})),
             "dinput8.dll: Windows' DirectInput, not an ASI loader, so it loads no plug-in; "
             "Legacy loads it."},
            // Wine reads Quendril.ini where a case twin is beside it (as Linux and Proton allow).
            {"SettingsBesideACaseTwin",
             [](GameFolder& g)
             {
                 g.working().workingLogs().file("quendril.ini", "[Settings]\r\nAnimation=2\r\n");
                 // Needs a file system that tells letter case apart: on one that does not, this
                 // would write over the file before it and leave no twin. The exact name is the
                 // one that is read.
                 g.file("Quendril.ini", "[Settings]\r\nAnimation=3\r\n");
             },
             1, allWellBut({{"host-log-launched", "+settings-misnamed: warning, fix"}}),
             "quendril.ini: named quendril.ini, so the plug-in does not read it",
             "If this one holds your settings, delete Quendril.ini"},
            // Two copies whose names differ in letter case alone, told in the order of their names.
            {"TwoCopiesThatDifferInLetterCase",
             [](GameFolder& g) { g.working().plugin("quendril.asi"); }, 1,
             allWellBut(noLogsAnd({{"plugin-found", "+plugin-duplicate: problem, fix"}})),
             "quendril.asi: 2 copies of Quendril would be loaded (Quendril.asi and quendril.asi)"},
            // Windows' own dsound.dll beside a loader that works: a loader in its place would make
            // two.
            {"WindowsOwnDsoundBesideTheZipsLoader",
             [](GameFolder& g) { g.working().workingLogs().standIn("windows-dsound"); }, 0,
             allWellBut({{"loader-found", "+loader-not-loadable: info"},
                         {"settings-ok", "settings-missing: info"}}),
             "dsound.dll: Windows' DirectSound, not an ASI loader, so it loads no plug-in; Legacy "
             "loads it, and dinput8.dll loads the plug-ins: it does no harm there."},
            // Copied by hand after a start without it, the plug-in keeps the zip's older time:
            // the logs are of that start, though the browser gives no creation time to tell.
            {"APluginCopiedByHandAfterAStartWithoutIt",
             [](GameFolder& g)
             {
                 // A good start of the game without Quendril in either log.
                 g.working().logs(loaderLog(""), hostLog(""));
                 g.age("Quendril.asi", 72).age("dinput8.dll", 72).age("ScriptHookV.dll", 72);
                 // By these times the logs, at 48 hours, look newer than the binaries at 72, so
                 // last write times alone do not show them as stale. What they say does: the start
                 // in them did not try the plug-in that is there now.
                 g.age("asiloader.log", 48).age("ScriptHookV.log", 48);
             },
             1,
             allWellBut({{"loader-log-loaded", "loader-log-stale: warning, fix"},
                         {"loader-log-stale", "+loader-log-not-tried: info"},
                         {"host-log-launched", "host-log-stale: warning, fix"},
                         {"host-log-stale", "+host-log-not-registered: info"},
                         {"settings-ok", "settings-missing: info"}}),
             "ScriptHookV.log: is older than Quendril.asi"},
            // An old copy kept its settings beside it, in a folder the loader does not read.
            {"AnOldCopyWithItsSettingsWhereNoLoaderReads",
             [](GameFolder& g)
             {
                 g.working().workingLogs().plugin("scripts/Quendril/Quendril.asi");
                 // The settings lie beside a copy that is not loaded, so they have no effect. Two
                 // findings tell it: these settings are elsewhere, and the place that is read has
                 // none.
                 g.file("scripts/Quendril/Quendril.ini", "[Settings]\r\nAnimation=2\r\n");
             },
             1,
             allWellBut({{"plugin-found", "+plugin-not-read: info, fix"},
                         {"settings-ok", "settings-elsewhere: warning, fix"},
                         {"settings-elsewhere", "+settings-missing: info"}}),
             "the plug-in does not read this Quendril.ini: it reads Quendril.ini only in the game "
             "folder"},
            // A folder named Quendril.ini where the plug-in reads is no settings file it reads.
            {"SettingsElsewhereAndAFolderWhereThePluginReads",
             [](GameFolder& g)
             {
                 g.working().workingLogs().plugin("scripts/Quendril/Quendril.asi");
                 g.file("scripts/Quendril/Quendril.ini", "[Settings]\r\nAnimation=2\r\n");
                 // As in the case before, but now the place that is read holds a folder of that
                 // name, and the last finding changes from settings-missing to a warning.
                 fs::create_directories(g.path / "Quendril.ini");
             },
             1,
             allWellBut({{"plugin-found", "+plugin-not-read: info, fix"},
                         {"settings-ok", "settings-elsewhere: warning, fix"},
                         {"settings-elsewhere", "+settings-warning: warning, fix"}}),
             "the plug-in does not read this Quendril.ini: it reads Quendril.ini only in the game "
             "folder"},
            // Legacy's loader writes no log, Enhanced's does: its failure is Enhanced's.
            {"EnhancedsLoaderFailedWhereLegacysWritesNoLog",
             [](GameFolder& g)
             {
                 g.standIn("legacy").standIn("enhanced").standIn("both-editions-host");
                 g.standIn("ultimate-loader", "dinput8.dll").standIn("enhanced-loader");
                 g.plugin("Quendril.asi")
                     .logs(loaderLog("ASI: Loading \"D:\\G\\Quendril.asi\"\r\n     "
                                     "\"Quendril.asi\" failed to load\r\n"),
                           hostLog("", newHostHeader, "VER_EN_1_0_889_22"));
             },
             1,
             {"game-found: ok", "game-found: ok", "loader-found: ok", "loader-found: ok",
              "wine-override: info, fix", "wine-override: info, fix", "host-found: ok",
              "plugin-found: ok", "loader-log-failed: problem, fix",
              "host-log-not-registered: problem, fix", "settings-missing: info"},
             "asiloader.log:8: at its last start the ASI loader tried Quendril.asi and failed"},
            // One byte past the limit is as far too large as check finds it, and named once: its
            // line starts with its name.
            {"SettingsOneBytePastTheLimit",
             [](GameFolder& g)
             {
                 // The two lines are 25 bytes with their line ends, and the padding is 1048576 -
                 // 24, which makes 1048577 bytes: one past the limit. A longer or shorter first
                 // part needs another padding to stay there.
                 g.working().workingLogs().file("Quendril.ini",
                                                "[Settings]\r\nAnimation=2\r\n" +
                                                    std::string((1 << 20) - 24, ';'));
             },
             1, allWellBut({{"settings-ok", "settings-warning: warning, fix"}}),
             "\nQuendril.ini: more than 1048576 bytes is far too large for a settings file"},
        };
        // A Quendril.asi that cannot be the plug-in, however it came to be.
        const std::vector<std::pair<std::string, std::function<std::string()>>> damaged = {
            {"Empty", [] { return std::string(); }},
            {"AWebPage",
             [] { return std::string("<!DOCTYPE html><html><body>Download</body></html>"); }},
            {"CutShort",
             [] { return pluginBytes([](std::string& b) { b.resize(b.size() / 2); }); }},
            {"For32Bits", [] { return as32Bits(readFile(windowsBuild / "Quendril.asi")); }},
            {"AnotherDllRenamed", [] { return standInBytes("host"); }},
        };
        // Adds one case per way of being damaged, named by joining, such as PluginDamagedCutShort.
        // They share one expectation: the plug-in is found by name but cannot be loaded.
        for (const auto& [name, bytes] : damaged)
        {
            all.push_back(
                {"PluginDamaged" + name,
                 [bytes = bytes](GameFolder& g) {
                     // The bytes are made when the case is set up, not when the list is built. The
                     // function is copied into the lambda because the table it comes from is gone
                     // once the list is returned.
                     g.standIn("legacy")
                         .standIn("host")
                         .standIn("legacy-loader")
                         .file("Quendril.asi", bytes());
                 },
                 1, allWellBut(noLogsAnd({{"plugin-found", "plugin-not-loadable: problem, fix"}})),
                 "Quendril.asi: "});
        }
        // A ScriptHookV.dll, and a loader, that cannot load anything.
        const std::vector<std::tuple<std::string, std::function<std::string()>, std::string>>
            unusable = {
                {"Empty", [] { return std::string(); }, "an empty file"},
                {"AWebPage", [] { return std::string("<!DOCTYPE html><html></html>"); },
                 "no Windows DLL at all"},
                {"For32Bits", [] { return as32Bits(standInBytes("host")); }, "a 32-bit DLL"},
                {"AnotherDllRenamed", [] { return standInBytes("bare-dll"); },
                 "does not export the script host's functions"},
            };
        for (const auto& [name, bytes, why] : unusable)
        {
            // The reason given in the table is part of the expected message, so each way of being
            // unusable must be told apart and not merely be refused.
            all.push_back(
                {"HostUnusable" + name,
                 [bytes = bytes](GameFolder& g)
                 {
                     g.standIn("legacy").standIn("legacy-loader").plugin("Quendril.asi");
                     // Written under the host's name in place of the real one, which the line
                     // before therefore leaves out.
                     g.file("ScriptHookV.dll", bytes());
                 },
                 1, allWellBut(noLogsAnd({{"host-found", "host-not-loadable: problem, fix"}})),
                 "ScriptHookV.dll: " + why});
            // The same bytes serve for the loader except for the renamed DLL: an unknown DLL under
            // a loader's name is loader-found: info, as AnUnknownLoaderMayNotReadScripts expects,
            // and the reason in the table speaks of the script host's functions.
            if (name != "AnotherDllRenamed")
            {
                all.push_back(
                    {"LoaderUnusable" + name,
                     [bytes = bytes](GameFolder& g)
                     {
                         g.standIn("legacy").standIn("host").plugin("Quendril.asi");
                         g.file("dinput8.dll", bytes());
                     },
                     1,
                     allWellBut(noLogsAnd({{"loader-found", "loader-not-loadable: problem, fix"}})),
                     "dinput8.dll: " + why});
            }
        }
        return all;
    }();
    // A reference to the static list, valid until the program ends, so a caller may keep pointers
    // to cases.
    return cases;
}

// The built plug-in with another file version in its resource, for telling one release from
// another. The length and the other bytes stay the same, the code included. Throws if the plug-in
// has no such resource.
std::string pluginOfVersion(std::uint16_t major, std::uint16_t minor, std::uint16_t patch)
{
    std::string bytes = readFile(windowsBuild / "Quendril.asi");
    // The signature 0xFEEF04BD that begins the fixed version information, in its little-endian
    // byte order. The first match is taken.
    const std::size_t fixed = bytes.find("\xBD\x04\xEF\xFE");
    if (fixed == std::string::npos)
    {
        throw std::runtime_error("Quendril.asi holds no fixed version resource");
    }
    // The file version as two 32-bit words, two numbers in each, with the fourth number left at
    // zero. Version 1.2.3 gives 0x00010002 and 0x00030000.
    const std::uint32_t words[] = {std::uint32_t(major) << 16 | minor, std::uint32_t(patch) << 16};
    for (std::size_t i = 0; i < 2; ++i)
    {
        for (std::size_t byte = 0; byte < 4; ++byte)
        {
            // The two words follow the signature and the structure's own version, 8 bytes in. They
            // are written low byte first: 1.2.3 becomes 02 00 01 00 00 00 03 00. The product
            // version comes after them and is left unchanged.
            bytes[fixed + 8 + i * 4 + byte] = char(words[i] >> (8 * byte) & 0xFF);
        }
    }
    return bytes;
}

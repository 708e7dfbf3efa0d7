/*
 * Examines a game folder and explains, as a list of findings, whether the plug-in, its loader, its
 * script host and its settings are in order. doctorAnswer turns away what is not a readable
 * folder, takes a snapshot and runs one Doctor over it. The Doctor's steps fill shared members
 * (editions, loaders, copies, logs) that later steps read, so their order matters. Files tell the
 * present state, while logs tell what the last start did and count as past once a file they should
 * have seen is newer. Its records point into the snapshot and the loader list, so neither may
 * change while it works.
 */
#include "tools/quendril-ini/doctor.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <optional>
#include <vector>

#include "common/peFile.h"
#include "common/printableText.h"
#include "common/sha256.h"
#include "tools/quendril-ini/checkReport.h"
#include "tools/quendril-ini/findings.h"
#include "tools/quendril-ini/folderSnapshot.h"
#include "tools/quendril-ini/gameSetup.h"
#include "tools/quendril-ini/platform.h"
#include "tools/quendril-ini/settingsFiles.h"
#include "tools/quendril-ini/settingsReading.h"
#include "tools/quendril-ini/settingsText.h"
#include "tools/quendril-ini/startLog.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

using Clock = std::chrono::system_clock;
using Json = nlohmann::ordered_json;

constexpr std::string_view pluginName = "Quendril.asi";
constexpr std::string_view settingsName = "Quendril.ini";
constexpr std::string_view hostName = "ScriptHookV.dll";
constexpr std::string_view loaderLogName = "asiloader.log";
constexpr std::string_view hostLogName = "ScriptHookV.log";
// How deep and how far the snapshot goes: a game folder holds many thousand files.
constexpr int snapshotDepth = 3;
// Also named in the plugin-missing message when the snapshot was cut, so that the player knows how
// far the search went.
constexpr std::size_t snapshotLimit = 50000;

// Local time to the minute, or an empty text when the time is not known. Sixteen characters and
// the end mark fit easily into the buffer.
std::string timeText(const std::optional<Clock::time_point>& time)
{
    if (!time)
    {
        return "";
    }
    const std::time_t seconds = Clock::to_time_t(*time);
    std::tm local{};
#ifdef _WIN32
    // The two systems take the arguments in opposite order. Both variants fill the caller's own
    // struct and not a shared one, as plain localtime does.
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Hashes block by block, so that a large file is not held in memory whole. None when the file
// cannot be opened.
std::optional<std::string> sha256Of(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    common::Sha256 hash;
    std::string block(1 << 16, '\0');
    // A short last block makes read fail, yet its bytes still have to be hashed, hence the test of
    // gcount.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
    {
        hash.add(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
    }
    return hash.hexDigest();
}

// The checksum that a SHA256SUMS.txt lists for a file name, if it lists one.
std::optional<std::string> listedSum(const fs::path& sums, std::string_view name)
{
    // Opened in binary mode, so a line written on Windows keeps its carriage return on every
    // system; it is taken off below, or it would become part of the file name and spoil the
    // comparison.
    std::ifstream in(sums, std::ios::binary);
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        // "HASH  NAME", or "HASH *NAME" for a file read in binary mode.
        const std::size_t named =
            line.find(' ') == 64 ? line.find_first_not_of(" *", 64) : std::string::npos;
        // A SHA-256 sum is 64 hex digits, so the first blank of a valid line is at index 64 and
        // the name begins at 66 in both forms. A line with its first blank elsewhere is passed
        // over.
        if (named != std::string::npos && sameName(std::string_view(line).substr(named), name))
        {
            return line.substr(0, 64);
        }
    }
    return std::nullopt;
}

// Looks the values up by setting, so the order of the text (mode, key, weapon) does not depend on
// how the array is laid out.
std::string valuesText(const std::array<std::uint32_t, 3>& values)
{
    return modeMeaning(values[animationSetting]) + "; " + keyMeaning(values[equipKeySetting]) +
           "; " + weaponMeaning(values[strapSetting]);
}

// The name between the quotes after at, such as "Quendril.asi" in `"Quendril.asi" => 00...`.
std::string quotedAfter(const std::string& text, std::size_t at, char quote)
{
    // A missing opening or closing quote gives an empty text, which callers can compare with a
    // name without a test of their own.
    const std::size_t open = text.find(quote, at);
    const std::size_t close = open == std::string::npos ? open : text.find(quote, open + 1);
    return close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
}

// "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)" names Legacy's build 3586.0 and
// Enhanced's 889.22; before 2025, "(build Oct 27 2022, v1.0.2699.16)" named Legacy's alone.
std::string hostMadeFor(const std::string& header)
{
    const std::size_t at = header.find(", v");
    if (at == std::string::npos)
    {
        return "";
    }
    const std::size_t end = header.find_first_not_of("0123456789./", at + 3);
    const std::string builds = header.substr(at + 3, end - at - 3);
    const std::size_t slash = builds.find('/');
    if (slash == std::string::npos)
    {
        return "Legacy " + common::printable(builds);
    }
    return "Legacy 1.0." + common::printable(builds.substr(0, slash)) + " and Enhanced 1.0." +
           common::printable(builds.substr(slash + 1));
}

// "INIT: Success, game version is VER_EN_1_0_811_8" is Enhanced 1.0.811.8; "VER_1_0_3586_0"
// is Legacy 1.0.3586.0.
std::string recognisedGame(const std::string& line)
{
    const std::size_t at = line.find("VER_");
    if (at == std::string::npos)
    {
        return "";
    }
    // The name ends at the next blank or tab, or at the end of the line. Four characters are
    // skipped for "VER_", which leaves "EN_1_0_811_8" or "1_0_3586_0".
    std::string name = line.substr(at + 4, line.find_first_of(" \t", at) - at - 4);
    const bool enhanced = name.starts_with("EN_");
    name.erase(0, enhanced ? 3 : 0);
    std::replace(name.begin(), name.end(), '_', '.');
    return std::string(enhanced ? "Enhanced " : "Legacy ") + common::printable(name);
}

// One edition that the folder holds, with the loader that would load plug-ins into it.
struct EditionFound
{
    const Edition* edition; // none: the folder holds neither executable
    // Null exactly when edition is null.
    const FolderEntry* executable;
    // None when the executable cannot be read as a program file or carries no version resource.
    std::optional<common::FileVersion> version;
    // Points into the Doctor's list of loaders, which must not grow or be reordered once this is
    // set.
    const Loader* loader = nullptr; // none: no loader it would run
};

// A loadable copy of the plug-in, either in a folder that is read or astray; the list that holds
// it tells which.
struct PluginCopy
{
    const FolderEntry* file;
    // Set for every copy that findCopies keeps, since it knows the plug-in by this resource;
    // lookAtPlugin uses it without a test.
    std::optional<common::FileVersion> version;
    // The loader that reads its folder; none: the zip's loader would, once it is there.
    const Loader* loader;
};

// A log with what the doctor needs of it.
struct LogRead
{
    const FolderEntry* file = nullptr; // none: there is no log
    StartLog log;
    // The log's path for messages, or its bare name when there is no log.
    std::string shown;
    std::string written;
    std::string staleSince; // the file the log is older than; empty: the log is current
};

// One examination of one folder. The steps pass their results on through the members and add
// findings as they go, so an object is meant for a single run: a second would add to the lists of
// the first.
class Doctor
{
  public:
    // Keeps references to both arguments, so they must outlive the object.
    Doctor(const fs::path& folder, const FolderSnapshot& snapshot)
        : folder_(folder), snapshot_(snapshot)
    {
    }

    // The order is part of the logic. Loaders are judged by the editions found, copies by the
    // folders those loaders read, and logs by the age of loaders, copies and host. The host's
    // version check needs its log already read, and the settings come last because their folder
    // depends on the loader of the first copy.
    std::vector<Finding> run()
    {
        lookAtGame();
        lookAtBattlEye();
        lookAtLoaders();
        lookAtWine();
        findCopies();
        loaderLog_ =
            readLog(loaderLogName, "LOADER: Loading", {"ASI: Loading", "\" =>", "failed to load"});
        hostLog_ = readLog(hostLogName, "INIT: Started",
                           {"Registering script", "Launching main()", "FATAL:", "INIT: Success",
                            "An exception occurred"});
        lookAtHost();
        lookAtPlugin();
        lookAtLoaderLog();
        lookAtHostLog();
        lookAtSettings();
        return findings_;
    }

  private:
    Finding& add(std::string_view id, Severity severity, std::string file, int line,
                 std::string message, const Fields& fill = {})
    {
        findings_.push_back(
            makeFinding(id, severity, std::move(file), line, std::move(message), fill));
        return findings_.back();
    }

    // A finding from a log: with the log's time, and only a fact of the past when the log is
    // older than the files it should have seen.
    Finding& addFromLog(const LogRead& log, std::string_view id, Severity severity, int line,
                        std::string message, const Fields& fill = {})
    {
        // A stale log lowers the finding to info, even a problem or an ok: what it tells may have
        // been cured by the newer file. The advice goes for the same reason.
        Finding& finding =
            add(id, log.staleSince.empty() ? severity : info, log.shown, line, message, fill);
        finding.written = log.written;
        if (!log.staleSince.empty())
        {
            finding.fix.clear();
        }
        return finding;
    }

    // A bare name is the key of an entry directly in the game folder. A folder of that name counts
    // as absent, so callers can open what they get as a file.
    const FolderEntry* rootFile(std::string_view name) const
    {
        const FolderEntry* entry = snapshot_.find(name);
        return entry != nullptr && entry->file ? entry : nullptr;
    }

    // Both editions may share a folder, and then each gets its own entry and its own checks of
    // loaders and versions.
    void lookAtGame()
    {
        for (const Edition& edition : editions())
        {
            if (const FolderEntry* exe = rootFile(edition.executable))
            {
                const auto image = common::readPeFile(exe->path);
                found_.push_back({&edition, exe, image ? image->version : std::nullopt});
                const std::string version =
                    found_.back().version ? found_.back().version->fileVersion : "unknown";
                add("game-found", ok, exe->shown, 0,
                    "the game, " + std::string(edition.name) + " edition, version " + version + ".")
                    .json = {{"edition", std::string(edition.id)}};
            }
        }
        if (found_.empty())
        {
            found_.push_back({nullptr, nullptr, std::nullopt});
            add("game-missing", problem, "GTA5.exe", 0,
                "neither GTA5.exe (Legacy) nor GTA5_Enhanced.exe (Enhanced) is in this folder, so "
                "this is not the game folder.");
        }
    }

    // Looks for the switch first and for traces of BattlEye after it, since an installed BattlEye
    // does no harm once it is switched off. At most one finding comes of this; with neither switch
    // nor trace there is none.
    void lookAtBattlEye()
    {
        for (std::string_view name : {"commandline.txt", "args.txt"})
        {
            const FolderEntry* file = rootFile(name);
            if (file == nullptr)
            {
                continue;
            }
            std::ifstream in(file->path, std::ios::binary);
            int number = 0;
            for (std::string line; number < 1000 && std::getline(in, line);)
            {
                ++number;
                if (lowered(line).find("-nobattleye") != std::string::npos)
                {
                    add("battleye-off", info, file->shown, number,
                        "-nobattleye is given here, so a start through Steam or Epic skips "
                        "BattlEye, which would block the ASI loader.");
                    return;
                }
            }
        }
        for (std::string_view trace : {"BattlEye", "GTA5_BE.exe", "GTA5_Enhanced_BE.exe"})
        {
            if (const FolderEntry* found = snapshot_.find(trace))
            {
                add("battleye-on", warning, found->shown, 0,
                    "BattlEye, the game's anti-cheat, is installed, and neither commandline.txt "
                    "nor args.txt gives -nobattleye. While it is on, it blocks the ASI loader, so "
                    "no plug-in loads.");
                return;
            }
        }
    }

    // The loader for the edition's own name in the ScriptHookV zip, or for either when the
    // edition is not known.
    static std::string zipLoaderFor(const EditionFound& found)
    {
        return found.edition ? std::string(found.edition->zipLoader)
                             : "dinput8.dll (for Legacy) or xinput1_4.dll (for Enhanced)";
    }

    // Begins with a blank so that it can be put straight after a word, and vanishes without a
    // trace in the sentence when the edition is not known.
    static std::string forEdition(const EditionFound& found)
    {
        return found.edition ? " " + std::string(found.edition->name) : "";
    }

    // With no edition known, every loader counts as one that runs, so those present are not called
    // wrong for a game that was not found.
    bool runs(const EditionFound& found, const Loader& loader) const
    {
        if (found.edition)
        {
            return editionRuns(*found.edition, loader);
        }
        return true;
    }

    // Works in three passes: collect the loaders, describe each with the editions that load it,
    // then choose one for each edition and report missing, wrong or competing ones. The first pass
    // must be over before the third takes addresses of elements in loaders_.
    void lookAtLoaders()
    {
        for (std::string_view name : allLoaderNames())
        {
            if (const FolderEntry* file = rootFile(name))
            {
                loaders_.push_back(identifyLoader(*file));
            }
        }
        for (const Loader& loader : loaders_)
        {
            // Grows into a tail such as "; Legacy loads it, Enhanced never loads it", and stays
            // empty when the edition is not known.
            std::string which;
            bool used = false;
            for (const EditionFound& found : found_)
            {
                if (found.edition)
                {
                    const bool edition = runs(found, loader);
                    used = used || edition;
                    which += (which.empty() ? "; " : ", ") + std::string(found.edition->name) +
                             (edition ? " loads it" : " never loads it");
                }
            }
            // Without a known edition there is nothing to judge by, so a loader is not marked down
            // for being unused. A file of unknown kind still gets info and not ok, whatever loads
            // it.
            used = used || !found_.front().edition;
            add("loader-found", used && loader.kind != LoaderKind::unknown ? ok : info,
                loader.file->shown, 0, loaderDescription(loader) + which + ".");
        }
        for (EditionFound& found : found_)
        {
            std::vector<const Loader*> running;
            for (const Loader& loader : loaders_)
            {
                if (runs(found, loader))
                {
                    running.push_back(&loader);
                }
            }
            // Moves loaders of a known kind to the front and keeps the order within both groups,
            // so a file that merely bears a loader's name is chosen only when nothing better runs.
            // The returned position is also the number of known ones, used below to detect a
            // conflict.
            const auto known = std::stable_partition(
                running.begin(), running.end(),
                [](const Loader* loader) { return loader->kind != LoaderKind::unknown; });
            found.loader = running.empty() ? nullptr : running.front();
            const bool anyKnown = std::any_of(loaders_.begin(), loaders_.end(),
                                              [](const Loader& loader)
                                              { return loader.kind != LoaderKind::unknown; });
            // Loaders are here, at least one of a known kind, but this edition runs none of them.
            // Without a known edition this cannot happen, since runs() then accepts them all. A
            // known loader also means that loaders_ has a front.
            if (running.empty() && anyKnown)
            {
                add("loader-wrong-edition", problem, loaders_.front().file->shown, 0,
                    "the only ASI loader here is one that" + forEdition(found) +
                        " never loads, so no plug-in is loaded.",
                    {{"loader", zipLoaderFor(found)}});
            }
            else if (running.empty())
            {
                add("loader-missing", problem,
                    std::string(found.edition ? found.edition->zipLoader : "dinput8.dll"), 0,
                    (found.edition ? "no ASI loader that" + forEdition(found) + " loads"
                                   : std::string("no ASI loader")) +
                        " is in the game folder, so no .asi plug-in is loaded.",
                    {{"loader", zipLoaderFor(found)}});
            }
            // Two known loaders are enough for a double load; files of unknown kind are not
            // counted. The two named are the first two after the partition, and the one kept is
            // the loader chosen above.
            if (known - running.begin() >= 2)
            {
                add("loader-conflict", warning, running[1]->file->shown, 0,
                    running[0]->file->shown + " and " + running[1]->file->shown +
                        " would both "
                        "load plug-ins" +
                        (found.edition ? " into" + forEdition(found) : "") +
                        ", so each plug-in loads twice and one press toggles twice.",
                    {{"keep", running[0]->file->shown}, {"remove", running[1]->file->shown}});
            }
            else if (found.edition && found.edition->id == "legacy" && rootFile("dsound.dll") &&
                     rootFile("dinput8.dll"))
            {
                // Reached when fewer than two known loaders run, so this goes by the two file
                // names alone and warns that plug-ins may load twice, not that they do.
                add("loader-conflict", warning, rootFile("dsound.dll")->shown, 0,
                    "an obsolete dsound.dll loader is beside dinput8.dll, so plug-ins may load "
                    "twice.",
                    {{"keep", rootFile("dinput8.dll")->shown},
                     {"remove", rootFile("dsound.dll")->shown}});
            }
        }
    }

    // Wine prefers its own version of a system DLL to the one in the game folder, so the loader
    // needs an override. Where an edition has no loader yet, the finding names the one from the
    // zip, so that the advice fits once that is copied in.
    void lookAtWine()
    {
        if (!underWine())
        {
            return;
        }
        // One finding for each loader name, with the editions it serves.
        std::vector<std::pair<std::string, std::string>> loaders;
        for (const EditionFound& found : found_)
        {
            const std::string loader =
                found.loader
                    ? found.loader->file->shown
                    : std::string(found.edition ? found.edition->zipLoader : "dinput8.dll");
            // Two editions served by the same file share one finding, or the player would be told
            // the same override twice. Their names are joined, as in "Legacy and Enhanced".
            const auto same = std::find_if(loaders.begin(), loaders.end(),
                                           [&](const auto& seen) { return seen.first == loader; });
            const std::string edition = found.edition ? std::string(found.edition->name) : "";
            if (same == loaders.end())
            {
                loaders.emplace_back(loader, edition);
            }
            else
            {
                same->second += " and " + edition;
            }
        }
        for (const auto& [loader, served] : loaders)
        {
            // Leaves the file name when the path has no separator, since npos + 1 is 0. From
            // "dinput8.dll" the stem is "dinput8" and the override "dinput8=n,b": native first,
            // then built in.
            const std::string name = loader.substr(loader.find_last_of("\\/") + 1);
            const std::string stem = lowered(name.substr(0, name.rfind('.')));
            add("wine-override", info, loader, 0,
                "under Wine or Proton the game uses Wine's own " + name +
                    " unless told otherwise, and then no plug-in loads" +
                    (served.empty() ? "" : " into " + served) + ".",
                {{"override", stem + "=n,b"}});
        }
    }

    // Whether a loader of the editions here reads a folder, and which: none when an edition has
    // no loader yet, and the folder is one its loader from the ScriptHookV zip would read.
    std::optional<const Loader*> readerOf(std::string_view folderKey) const
    {
        // The result has two levels. An empty optional means that no edition reads the folder; a
        // null pointer inside it means that an edition still lacking a loader would read it. An
        // edition without a loader counts as reading just the game folder, whose key is empty.
        for (const EditionFound& found : found_)
        {
            const std::vector<std::string> folders =
                found.loader ? foldersRead(*found.loader, snapshot_).folders
                             : std::vector<std::string>{""};
            if (std::find(folders.begin(), folders.end(), folderKey) != folders.end())
            {
                return found.loader;
            }
        }
        return std::nullopt;
    }

    // Every Quendril.asi in the snapshot, renamed ones too (known by their version resource):
    // those a loader would load, those it would not, and those that cannot be the plug-in.
    void findCopies()
    {
        for (const FolderEntry& entry : snapshot_.entries())
        {
            if (!entry.file || !lowered(entry.name).ends_with(".asi"))
            {
                continue;
            }
            const bool named = sameName(entry.name, pluginName);
            const auto image = common::readPeFile(entry.path);
            // The original file name in the version resource stays the same when a file is
            // renamed, so a copy called "Quendril (1).asi" is still recognised by it.
            const bool ours =
                image && image->version && sameName(image->version->originalFilename, pluginName);
            if (!named && !ours)
            {
                continue;
            }
            // A file with the right name but without our resource ends here as well, beside true
            // copies that are cut short or built for another kind of processor. Such files are
            // kept apart so that they are not counted as copies that load.
            if (!ours || !image->dll || !image->x64 || !image->complete)
            {
                damaged_.emplace_back(&entry, image);
                continue;
            }
            // Tests whether there is an answer, not whether its pointer is null: a copy in the
            // game folder of an edition without a loader is in the right place, and belongs in
            // copies_ with a null loader.
            const auto reader = readerOf(parentKey(entry.key));
            (reader ? copies_ : strays_)
                .push_back({&entry, image->version, reader.value_or(nullptr)});
        }
    }

    // Damaged files are reported in any case. Without a copy in a folder that is read, the search
    // for strays takes over; otherwise the first copy in snapshot order is the one described, and
    // the one to keep if there are more.
    void lookAtPlugin()
    {
        for (const auto& [entry, image] : damaged_)
        {
            notLoadable(*entry, image);
        }
        if (copies_.empty())
        {
            lookForStrays();
            return;
        }
        const PluginCopy& first = copies_.front();
        add("plugin-found", ok, first.file->shown, 0,
            "the plug-in, version " + first.version->fileVersion + ", in " +
                folderName(parentKey(first.file->key)) + ", which " +
                (first.loader ? loaderDescription(*first.loader)
                              : std::string("the ScriptHookV zip's ASI loader")) +
                " reads.");
        if (copies_.size() > 1)
        {
            std::string list;
            for (const PluginCopy& copy : copies_)
            {
                list += (list.empty() ? "" : ", ") + copy.file->shown;
            }
            add("plugin-duplicate", problem, copies_[1].file->shown, 0,
                std::to_string(copies_.size()) + " copies of Quendril would be loaded (" + list +
                    "), and each runs the draw, so one press draws and holsters at once.",
                {{"keep", first.file->shown}});
        }
        // All copies are checked, not just the one to keep, since any of them may be the one that
        // was changed.
        for (const PluginCopy& copy : copies_)
        {
            checkSum(copy);
        }
    }

    void notLoadable(const FolderEntry& entry, const std::optional<common::PeFile>& image)
    {
        // The order of the tests matters, as each takes the earlier ones as passed. An empty file
        // would also fail to read as a program file, and the fields of image can be looked at only
        // once image is known to be there. What passes them all is a whole 64-bit DLL without
        // Quendril's version resource.
        const std::string what =
            entry.size == 0 ? "is empty"
            : !image        ? "is no Windows DLL at all (a web page or text saved under its name?)"
            : !image->x64 || !image->dll ? "is no 64-bit DLL, which the game needs"
            : !image->complete           ? "is shorter than its own headers say: cut short"
                                         : "is a DLL, but not Quendril: another file renamed";
        add("plugin-not-loadable", problem, entry.shown, 0,
            what + ", so it cannot be loaded as the plug-in.");
    }

    // Where no loader reads a copy: copies elsewhere, or none at all. A damaged copy was already
    // told of.
    void lookForStrays()
    {
        // How sure the verdict is depends on the loaders. With a known loader, or with none, the
        // folders that are read are known and a stray is a problem; where the loaders in use are
        // all of unknown kind, it is only a warning.
        const bool loaderKnown =
            std::any_of(found_.begin(), found_.end(),
                        [](const EditionFound& found)
                        { return found.loader && found.loader->kind != LoaderKind::unknown; });
        const bool anyLoader = std::any_of(found_.begin(), found_.end(),
                                           [](const EditionFound& found) { return found.loader; });
        // Names the place to move the file to, so that the advice fits the loader that is really
        // there.
        const std::string home = pluginHome();
        if (!strays_.empty())
        {
            // One stray stands for all: the advice would be the same for the others.
            const std::string where = folderName(parentKey(strays_.front().file->key));
            add("plugin-in-subfolder", loaderKnown || !anyLoader ? problem : warning,
                strays_.front().file->shown, 0,
                "Quendril.asi is in " + where +
                    (loaderKnown || !anyLoader
                         ? ", a folder the ASI loader does not read, so it is never loaded."
                         : ", and the ASI loader here is not known, so whether it reads that "
                           "folder cannot be seen."),
                {{"folder", home}});
            return;
        }
        // Silent when a damaged file was found, because "missing" would contradict the finding
        // just made about it.
        if (damaged_.empty())
        {
            add("plugin-missing", problem, std::string(pluginName), 0,
                snapshot_.cut() ? "not in the game folder, nor among the first " +
                                      std::to_string(snapshotLimit) +
                                      " names below it, where the search stopped."
                                : std::string("not in the game folder, nor in a folder below it."));
        }
    }

    // Where a player should put the plug-in: a folder the loader reads.
    std::string pluginHome() const
    {
        // Takes the first folder read by the loader of the first edition that has one, and falls
        // back to the game folder, where the zip's loaders read.
        for (const EditionFound& found : found_)
        {
            if (found.loader)
            {
                const LoaderFolders read = foldersRead(*found.loader, snapshot_);
                if (!read.folders.empty())
                {
                    return folderName(read.folders.front()) + ", beside ScriptHookV.dll";
                }
            }
        }
        return "the game folder, beside ScriptHookV.dll";
    }

    // Keys are in small letters and serve for comparison; this gives the spelling on disk instead.
    // It works for the key of a file too, which lookForMisnamed uses. A key not in the snapshot is
    // returned as it is.
    std::string folderName(std::string_view key) const
    {
        if (key.empty())
        {
            return "the game folder";
        }
        const FolderEntry* entry = snapshot_.find(key);
        return entry ? entry->shown : std::string(key);
    }

    // Compares a copy with the list in its own folder, if there is one. The sum is looked up under
    // Quendril.asi even for a renamed copy. No list, no entry or an unreadable file gives no
    // finding, since nothing is then known against the copy.
    void checkSum(const PluginCopy& copy)
    {
        const std::string_view folder = parentKey(copy.file->key);
        const FolderEntry* sums = snapshot_.find(
            folder.empty() ? "sha256sums.txt" : std::string(folder) + "/sha256sums.txt");
        if (sums == nullptr || !sums->file)
        {
            return;
        }
        const std::optional<std::string> listed = listedSum(sums->path, pluginName);
        const std::optional<std::string> actual = sha256Of(copy.file->path);
        if (listed && actual && *listed != *actual)
        {
            add("plugin-modified", warning, copy.file->shown, 0,
                "does not match its checksum in the SHA256SUMS.txt beside it: it was changed, "
                "damaged or comes from another release.");
        }
    }

    // The text start marks the beginning of a game start in the log, and wanted names the pieces
    // of text the later steps search for; a step that looks for a new text needs it added where
    // this is called. A missing log comes back with its name and nothing else.
    LogRead readLog(std::string_view name, std::string_view start,
                    const std::vector<std::string_view>& wanted) const
    {
        LogRead read;
        read.file = snapshot_.find(name);
        read.shown = read.file ? read.file->shown : std::string(name);
        if (read.file == nullptr)
        {
            return read;
        }
        read.written = timeText(read.file->written);
        if (read.file->file)
        {
            read.log = readStartLog(read.file->path, start, wanted);
        }
        // A log older than a file it should have seen was written before that file was put
        // there: the game has not been started since, or the loader did not run.
        std::vector<const FolderEntry*> seen;
        for (const PluginCopy& copy : copies_)
        {
            seen.push_back(copy.file);
        }
        // Editions without a loader and an absent host put null pointers in the list; the loop
        // below skips them.
        for (const EditionFound& found : found_)
        {
            seen.push_back(found.loader ? found.loader->file : nullptr);
        }
        seen.push_back(rootFile(hostName));
        for (const FolderEntry* file : seen)
        {
            // Equal times do not make a log stale, and a file whose time is not known proves
            // nothing. When several files are newer, the last in the list is the one named, so the
            // script host goes before a loader or a copy.
            if (file && file->written && read.file->written && *read.file->written < *file->written)
            {
                read.staleSince = file->shown;
            }
        }
        return read;
    }

    // How a log's findings begin: its last start, or the last one before a file changed.
    static std::string lastStart(const LogRead& log)
    {
        // The second form ends with a comma, so both can be followed directly by " the script host
        // ..." or " the ASI loader ...".
        return log.staleSince.empty()
                   ? "at its last start"
                   : "at its last start, before " + log.staleSince + " was put there,";
    }

    // Three cases: the host is in the game folder, only in a folder below it, or nowhere in the
    // snapshot. hostVersion_ is set in the first alone, so in the others the version check can go
    // by the log but compares no versions.
    void lookAtHost()
    {
        if (const FolderEntry* host = rootFile(hostName))
        {
            const auto image = common::readPeFile(host->path);
            hostVersion_ = image ? image->version : std::nullopt;
            add("host-found", ok, host->shown, 0,
                "the script host, version " +
                    (hostVersion_ ? hostVersion_->fileVersion : std::string("unknown")) + ".");
        }
        else if (const auto below = std::find_if(
                     snapshot_.entries().begin(), snapshot_.entries().end(),
                     [](const FolderEntry& entry)
                     { return entry.file && entry.depth > 0 && sameName(entry.name, hostName); });
                 below != snapshot_.entries().end())
        {
            add("host-in-subfolder", problem, below->shown, 0,
                "the script host is only in " + folderName(parentKey(below->key)) +
                    ", where nothing loads it; without it in the game folder Quendril.asi does "
                    "not load.",
                {{"folder", folderName(parentKey(below->key))}, {"loader", loadersNeeded()}});
        }
        else
        {
            add("host-missing", problem, std::string(hostName), 0,
                "the script host is not in the game folder; without it Quendril.asi does not "
                "load.");
        }
        lookAtHostVersion();
    }

    // The zip's loaders that the editions here still lack, to copy with the host: " and
    // xinput1_4.dll (for Enhanced)", or empty.
    std::string loadersNeeded() const
    {
        std::string needed;
        for (const EditionFound& found : found_)
        {
            if (found.loader == nullptr)
            {
                // Each part begins with " and " because the text continues a sentence about the
                // host. The text for an unknown edition already says which loader is for which
                // game, so nothing is added to it.
                needed +=
                    " and " + (found.edition ? std::string(found.edition->zipLoader) + " (for " +
                                                   std::string(found.edition->name) + ")"
                                             : zipLoaderFor(found));
            }
        }
        return needed;
    }

    // The log is asked first, since there the host itself says whether it knew the game. Comparing
    // version numbers is a guess, made only when no current log records a success, and so it gives
    // a warning and not a problem.
    void lookAtHostVersion()
    {
        const std::string madeFor = hostMadeFor(hostLog_.log.header);
        bool success = false;
        for (const LogLine& line : hostLog_.log.lines)
        {
            success = success || line.text.find("INIT: Success") != std::string::npos;
            if (line.text.find("FATAL: Unknown game version") != std::string::npos)
            {
                addFromLog(
                    hostLog_, "host-outdated", problem, line.number,
                    lastStart(hostLog_) + " the script host did not know the game's version" +
                        (madeFor.empty() ? std::string("") : ": it was made for " + madeFor) +
                        gameVersions() +
                        ". Until it is updated, no script plug-in runs, Quendril included.");
                return;
            }
        }
        const auto legacy = std::find_if(found_.begin(), found_.end(),
                                         [](const EditionFound& f)
                                         { return f.edition && f.edition->id == "legacy"; });
        // A success in a stale log does not count, because the game or the host may have been
        // replaced after it. The comparison also needs the Legacy edition and both version
        // numbers.
        if ((success && hostLog_.staleSince.empty()) || legacy == found_.end() ||
            !legacy->version || !hostVersion_)
        {
            return;
        }
        // The host's file version names the Legacy build it was made for; Enhanced's build is
        // only in its log.
        const auto& host = hostVersion_->number;
        const auto& game = legacy->version->number;
        // Compares the third number, then the fourth if the third is equal: a host 1.0.2699.16 is
        // older than a game 1.0.3586.0, as 2699 is less than 3586. A host whose version does not
        // begin with 1.0 is not numbered like the game, so it is left out.
        if (host[0] == 1 && host[1] == 0 && std::tie(host[2], host[3]) < std::tie(game[2], game[3]))
        {
            add("host-outdated", warning, rootFile(hostName)->shown, 0,
                "the script host's version, " + hostVersion_->fileVersion +
                    ", is older than GTA5.exe's, " + legacy->version->fileVersion +
                    ", so it may not know this game version (no current log says yet).");
        }
    }

    std::string gameVersions() const
    {
        std::string text;
        for (const EditionFound& found : found_)
        {
            if (found.version)
            {
                text += (text.empty() ? ", and " : " and ") + found.executable->shown + " is " +
                        found.version->fileVersion;
            }
        }
        return text;
    }

    // Whether a name in a log is one of Quendril's copies.
    bool namesPlugin(std::string_view text) const
    {
        // The usual name counts even when no copy was found, so a log can still tell of a plug-in
        // that has since been removed. Renamed copies are known to the log by their present file
        // name.
        return sameName(text, pluginName) ||
               std::any_of(copies_.begin(), copies_.end(),
                           [&](const PluginCopy& copy) { return sameName(text, copy.file->name); });
    }

    // Whether a log can be read, and records a start; the finding when not.
    bool logUsable(const LogRead& log, std::string_view missing, std::string_view unreadable,
                   std::string_view mark)
    {
        // The tests go from worst to mildest: no log, no access, no recorded start. After true,
        // log.start has a value, and both callers rely on that. A stale log still returns true,
        // with a finding of its own, and addFromLog then softens what is read from it.
        if (log.file == nullptr)
        {
            add(missing, info, log.shown, 0,
                "there is no " + log.shown + " in the game folder; not every version writes one.");
            return false;
        }
        if (!log.log.readable)
        {
            addFromLog(log, unreadable, warning, 0,
                       "is there but cannot be read, so what the last start did cannot be seen.");
            return false;
        }
        if (!log.log.start)
        {
            addFromLog(log, missing, info, 0,
                       log.shown + " records no start (no \"" + std::string(mark) +
                           "\" line); it may be another tool's file, and is left aside.");
            return false;
        }
        if (!log.staleSince.empty())
        {
            // Swaps the last word of the id: "loader-log-missing" gives "loader-log-stale". This
            // goes through add and not addFromLog, which would lower the warning to info because
            // the log is stale.
            add(std::string(missing.substr(0, missing.rfind('-'))) + "-stale", warning, log.shown,
                0,
                "is older than " + log.staleSince +
                    ", so it records a start from before that was put there; what it says "
                    "below is of that start.")
                .written = log.written;
        }
        return true;
    }

    // The loader writes one line when it begins with a file and another with the result. The first
    // result for Quendril settles the matter and ends the search; a beginning without a result
    // means the game stopped in between, and neither means it was not tried.
    void lookAtLoaderLog()
    {
        constexpr std::string_view mark = "LOADER: Loading";
        const LogRead& log = loaderLog_;
        if (!logUsable(log, "loader-log-missing", "loader-log-unreadable", mark))
        {
            return;
        }
        std::optional<LogLine> tried;
        for (const LogLine& line : log.log.lines)
        {
            if (const std::size_t at = line.text.find("ASI: Loading"); at != std::string::npos)
            {
                const std::string path = quotedAfter(line.text, at, '"');
                // The line may give a full path, and names are compared without folders. Without a
                // separator npos + 1 is 0, and the whole text is kept.
                const std::string name = path.substr(path.find_last_of("\\/") + 1);
                // Lines about other plug-ins leave an earlier match in place.
                tried = namesPlugin(name) ? std::optional(line) : tried;
                continue;
            }
            const std::string name = quotedAfter(line.text, 0, '"');
            if (!namesPlugin(name))
            {
                continue;
            }
            // What gets this far names the plug-in and is not a beginning, so it is a result: a
            // failure if it says so, otherwise a success.
            if (line.text.find("failed to load") != std::string::npos)
            {
                addFromLog(log, "loader-log-failed", problem, line.number,
                           lastStart(log) + " the ASI loader tried " + common::printable(name) +
                               " and failed to load it. That usually means Windows could not "
                               "load a DLL it needs: ScriptHookV.dll is missing or too old; or an "
                               "antivirus tool blocked the file, or it is damaged.",
                           {{"fix", "Put the current ScriptHookV.dll beside Quendril.asi, compare "
                                    "Quendril.asi with SHA256SUMS.txt and look in your antivirus "
                                    "tool's quarantine."}});
                return;
            }
            addFromLog(log, "loader-log-loaded", ok, line.number,
                       lastStart(log) + " the ASI loader loaded " + common::printable(name) + ".");
            return;
        }
        if (tried)
        {
            addFromLog(log, "loader-log-failed", problem, tried->number,
                       lastStart(log) + " the ASI loader began to load Quendril.asi, and its log "
                                        "ends there: the game stopped while loading it.",
                       {{"fix", "Start the game again; if it stops again, take the other .asi "
                                "files out of the game folder to find the one at fault."}});
            return;
        }
        // Points at the line where the start is recorded, as there is no line about the plug-in to
        // point at.
        addFromLog(log, "loader-log-not-tried", warning, *log.log.start,
                   lastStart(log) + " the ASI loader did not try Quendril.asi: it was not where "
                                    "the loader reads then, or the game has not been started "
                                    "since.");
    }

    // Reads all lines before it judges, since launching comes after registering and a fault may
    // come later still. Faults are reported as they are met; the furthest step reached (launched,
    // registered or neither) gives one more finding at the end.
    void lookAtHostLog()
    {
        constexpr std::string_view mark = "INIT: Started";
        const LogRead& log = hostLog_;
        if (!logUsable(log, "host-log-missing", "host-log-unreadable", mark))
        {
            return;
        }
        std::optional<LogLine> registered;
        std::optional<LogLine> launched;
        std::string game;
        for (const LogLine& line : log.log.lines)
        {
            if (line.text.find("INIT: Success") != std::string::npos)
            {
                game = recognisedGame(line.text);
            }
            if (const std::size_t at = line.text.find("FATAL: Can't find native");
                at != std::string::npos)
            {
                // Cuts out "0x" and the 16 hex digits of a 64-bit hash, 18 characters in all.
                // Without a "0x" the sentence simply has no number.
                const std::size_t hash = line.text.find("0x", at);
                const std::string native =
                    hash == std::string::npos ? "" : common::printable(line.text.substr(hash, 18));
                addFromLog(log, "host-native-missing", problem, line.number,
                           lastStart(log) +
                               " the script host stopped, since a script calls "
                               "native " +
                               native +
                               ", which this game version lacks; no script runs after "
                               "that.");
            }
            const std::string name = quotedAfter(line.text, 0, '\'');
            if (line.text.find("An exception occurred") != std::string::npos)
            {
                // Handled before the test of the name, because a crash of another script matters
                // to the player as well.
                crashed(log, line, name);
                continue;
            }
            if (!namesPlugin(name))
            {
                continue;
            }
            if (line.text.find("Registering script") != std::string::npos)
            {
                registered = line;
            }
            else if (line.text.find("Launching main()") != std::string::npos)
            {
                launched = line;
            }
        }
        // Launched is tested first, as it is the later of the two steps and makes the registration
        // old news.
        if (launched)
        {
            addFromLog(log, "host-log-launched", ok, launched->number,
                       lastStart(log) + " the script host started Quendril's script" +
                           (game.empty() ? "" : ", on " + game + " as it recognised the game") +
                           ".");
        }
        else if (registered)
        {
            addFromLog(log, "host-log-registered", info, registered->number,
                       lastStart(log) + " the script host registered Quendril, but had not "
                                        "started its script yet: it does once story mode has "
                                        "loaded.");
        }
        else
        {
            addFromLog(log, "host-log-not-registered", problem, *log.log.start,
                       lastStart(log) + " the script host did not register Quendril: the ASI "
                                        "loader did not load it, or the host stopped before (see "
                                        "above).");
        }
    }

    // The same id serves both cases, but with different weight: a crash of Quendril is a problem,
    // while that of another script is a warning with advice about that script. The raw name is
    // used for comparing, the printable one for showing.
    void crashed(const LogRead& log, const LogLine& line, const std::string& name)
    {
        const std::string shown = common::printable(name);
        if (namesPlugin(name))
        {
            addFromLog(log, "host-log-crashed", problem, line.number,
                       lastStart(log) + " " + shown + " crashed, and the script host stopped it.",
                       {{"fix", "Copy Quendril.asi again from its zip and compare it with "
                                "SHA256SUMS.txt; if it crashes again, take the other scripts out "
                                "to see whether one of them is at fault."}});
            return;
        }
        addFromLog(log, "host-log-crashed", warning, line.number,
                   lastStart(log) + " another script, " + shown +
                       ", crashed; a crashed script can take the others with it.",
                   {{"fix", "Update or remove " + shown + "."}});
    }

    // The folder whose Quendril.ini the plug-in reads: its current folder while it loads, which
    // is the game folder under the zip's loaders, and the plug-in's own under Ultimate ASI Loader.
    std::string settingsFolder() const
    {
        // Goes by the first copy, the same one that plugin-found describes. An empty key stands
        // for the game folder, which is also the answer when there is no copy or its loader is
        // still to come.
        if (!copies_.empty() && copies_.front().loader &&
            copies_.front().loader->kind == LoaderKind::ultimate)
        {
            return std::string(parentKey(copies_.front().file->key));
        }
        return "";
    }

    // Builds a snapshot key in small letters: "scripts" and "Quendril.ini" give
    // "scripts/quendril.ini". For the game folder there is no slash in front, just the name.
    std::string keyIn(std::string_view folder, std::string_view name) const
    {
        return lowered(folder.empty() ? std::string(name)
                                      : std::string(folder) + "/" + std::string(name));
    }

    // Each way that ends without readable settings says what to do about it. Otherwise the file is
    // checked like any other settings file, and settings-ok is added only when that gives no
    // warning.
    void lookAtSettings()
    {
        const std::string folder = settingsFolder();
        const FolderEntry* file = snapshot_.find(keyIn(folder, settingsName));
        const std::string shown = file ? file->shown : std::string(settingsName);
        // These two run before the early returns, because a misnamed or misplaced file is most
        // often the reason why the right one is missing.
        lookForMisnamed(folder, file != nullptr);
        lookElsewhere(folder);
        if (file == nullptr)
        {
            add("settings-missing", info, shown, 0,
                "there is no Quendril.ini in " + folderName(folder) + ", so the defaults apply: " +
                    valuesText(valuesOf({shown, std::nullopt, {}, std::nullopt})) + ".");
            return;
        }
        if (file->folder)
        {
            add("settings-warning", warning, shown, 0,
                "is a folder, not a settings file, so the defaults apply.",
                {{"fix", "Remove or rename the folder " + shown +
                             ", then write the file with: quendril-ini new \"" +
                             utf8Path(folder_ / fs::u8path(keyIn(folder, settingsName))) + "\""}});
            return;
        }
        const SettingsFileBytes bytes = readSettingsFile(file->path, shown);
        if (!bytes.bytes)
        {
            add("settings-warning", warning, shown, 0, common::printable(bytes.problem),
                {{"fix", "Write a new one with: quendril-ini new --force \"" +
                             utf8Path(file->path) + "\""}});
            return;
        }
        const CheckResult result = checkBytes(shown, *bytes.bytes);
        for (const Warning& warning : result.warnings)
        {
            // The loop variable hides the severity of the same name, so it has to be written with
            // its type here.
            add("settings-warning", Severity::warning, shown, warning.line,
                common::printable(warning.message), {{"fix", ""}});
        }
        if (result.warnings.empty())
        {
            add("settings-ok", ok, shown, 0,
                "the settings are fine: " + valuesText(valuesOf(result)) + ".");
        }
    }

    void lookForMisnamed(const std::string& folder, bool realOneThere)
    {
        // Looks in the folder the plug-in reads and, where that is another one, in the game folder
        // too, as players often put the file there.
        std::vector<std::string> folders = {folder};
        if (!folder.empty())
        {
            folders.emplace_back("");
        }
        for (const std::string& where : folders)
        {
            for (const FolderEntry* entry : snapshot_.in(where))
            {
                if (!entry->file || !isMisnamedSettingsFile(entry->name))
                {
                    continue;
                }
                // The advice depends on whether a real Quendril.ini exists. If so, it has to be
                // deleted before the rename, and only if this file holds the player's settings; if
                // not, a rename is enough, with a move when the file is in the wrong folder.
                add("settings-misnamed", warning, entry->shown, 0,
                    "named " + common::printable(entry->name) +
                        ", so the plug-in does not read it: it reads only Quendril.ini" +
                        (where == folder ? "" : " in " + folderName(folder)) + ".",
                    {{"fix", realOneThere
                                 ? "If this one holds your settings, delete " +
                                       folderName(keyIn(folder, settingsName)) +
                                       " and rename this one to Quendril.ini."
                                 : "Rename it to Quendril.ini" +
                                       std::string(where == folder ? ""
                                                                   : " and move it into " +
                                                                         folderName(folder)) +
                                       " (with File name extensions shown in "
                                       "Explorer's View menu, to see the whole name)."}});
            }
        }
    }

    // Collects the places where a player might expect the file to be read: the game folder, the
    // folders of the copies and those the loaders read. A Quendril.ini in any of them but the
    // right one is reported, since changes made there have no effect.
    void lookElsewhere(const std::string& folder)
    {
        std::vector<std::string> folders = {""};
        for (const PluginCopy& copy : copies_)
        {
            folders.emplace_back(parentKey(copy.file->key));
        }
        for (const EditionFound& found : found_)
        {
            if (found.loader)
            {
                const LoaderFolders read = foldersRead(*found.loader, snapshot_);
                folders.insert(folders.end(), read.folders.begin(), read.folders.end());
            }
        }
        // Sorted first because unique removes only neighbours that are equal. The same folder can
        // come from all three sources, and would otherwise be reported several times.
        std::sort(folders.begin(), folders.end());
        folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
        for (const std::string& where : folders)
        {
            const FolderEntry* other = snapshot_.find(keyIn(where, settingsName));
            if (where != folder && other != nullptr && other->file)
            {
                add("settings-elsewhere", warning, other->shown, 0,
                    "the plug-in does not read this Quendril.ini: it reads the one in " +
                        folderName(folder) + ", where it is loaded from.",
                    {{"folder", folderName(folder)}});
            }
        }
    }

    const fs::path& folder_;
    const FolderSnapshot& snapshot_;
    // Filled by lookAtGame and not empty after it; lookAtLoaders then sets the loader of each
    // entry.
    std::vector<EditionFound> found_;
    // Complete before anything points into it; found_ and the copies hold addresses of its
    // elements.
    std::vector<Loader> loaders_;
    // In snapshot order. The first is the copy that the advice says to keep and that decides the
    // settings folder.
    std::vector<PluginCopy> copies_;
    std::vector<PluginCopy> strays_;
    // The second part is none when the file could not be read as a program file at all.
    std::vector<std::pair<const FolderEntry*, std::optional<common::PeFile>>> damaged_;
    std::optional<common::FileVersion> hostVersion_;
    LogRead loaderLog_;
    LogRead hostLog_;
    std::vector<Finding> findings_;
};

} // namespace

// Lists with depth 0, since the game's executables are looked for in the folder itself. A folder
// that bears an executable's name does not count.
bool isGameFolder(const fs::path& folder)
{
    const FolderSnapshot snapshot(folder, 0, snapshotLimit);
    return std::any_of(editions().begin(), editions().end(),
                       [&](const Edition& edition)
                       {
                           const FolderEntry* exe = snapshot.find(edition.executable);
                           return exe != nullptr && exe->file;
                       });
}

// Tells three refusals apart (no such folder, not a folder, not listable), so that an empty report
// is not mistaken for a healthy folder. All of them carry the folder's name as a field of its own
// too.
Answer doctorAnswer(const fs::path& given, const std::string& shownFolder)
{
    const Json named = {{"folder", common::printable(shownFolder)}};
    const fs::path folder = longPathForm(given);
    std::error_code error;
    // The form with an error code does not throw; the type alone decides below, and a status that
    // cannot be found out is refused there, as it is no directory.
    const fs::file_status status = fs::status(folder, error);
    if (status.type() == fs::file_type::not_found)
    {
        return refusal(common::printable(shownFolder) + ": no such folder.", named);
    }
    if (status.type() != fs::file_type::directory)
    {
        return refusal(common::printable(shownFolder) +
                           ": not a folder. Give the game folder, the one that holds GTA5.exe or "
                           "GTA5_Enhanced.exe; for a settings file, use: quendril-ini check FILE",
                       named);
    }
    const FolderSnapshot snapshot(folder, snapshotDepth, snapshotLimit);
    if (!snapshot.readable())
    {
        return refusal(common::printable(shownFolder) +
                           ": cannot be read: the system does not let it be listed.",
                       named);
    }
    // The Doctor gets the path as given, not its long form, because it writes that path into a
    // command for the player to type.
    return findingsReport(common::printable(shownFolder), Doctor(given, snapshot).run());
}

} // namespace ini

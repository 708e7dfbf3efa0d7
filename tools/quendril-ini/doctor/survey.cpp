#include "tools/quendril-ini/doctor/survey.h"

#include <algorithm>

#include "common/asciiCase.h"
#include "common/sha256.h"
#include "common/textLines.h"
#include "tools/quendril-ini/checksumList.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace ini
{

namespace
{

const FolderEntry* rootFile(const FolderSnapshot& snapshot, std::string_view name)
{
    const FolderEntry* entry = snapshot.find(name);
    return entry != nullptr && entry->file ? entry : nullptr;
}

// Why a file cannot be a 64-bit DLL that the game loads; none when it can be one.
std::optional<CannotLoad> whyNoDll(const FolderEntry& file,
                                   const std::optional<common::PeFile>& image)
{
    using Why = CannotLoad::Why;
    return file.size == 0     ? std::optional(CannotLoad{Why::empty})
           : !image           ? std::optional(CannotLoad{Why::notPeFile})
           : !image->dll      ? std::optional(CannotLoad{Why::program})
           : !image->x64      ? std::optional(CannotLoad{Why::bits32})
           : !image->complete ? std::optional(CannotLoad{Why::cutShort})
                              : std::nullopt;
}

LoaderSeen seeLoader(const FolderEntry& file, const FolderSnapshot& snapshot)
{
    const Loader loader = identifyLoader(file, snapshot);
    LoaderSeen seen{&file, loader.kind, loader.image, whyNoDll(file, loader.image), {}, {}};
    if (!seen.cannotLoad && loader.kind == LoaderKind::unknown && loader.image->version &&
        windowsOwnDll(loader.image->version->description))
    {
        seen.cannotLoad =
            CannotLoad{CannotLoad::Why::windowsOwn, loader.image->version->description};
    }
    if (!seen.cannotLoad)
    {
        seen.reads = foldersRead(loader, snapshot);
    }
    return seen;
}

// Of the loaders an edition loads, the one that loads plug-ins into it: a known one before one
// that says nothing of itself; none when none can load anything.
const LoaderSeen* loaderOf(const std::vector<const LoaderSeen*>& candidates)
{
    const LoaderSeen* chosen = nullptr;
    for (const LoaderSeen* loader : candidates)
    {
        if (!loader->cannotLoad && (chosen == nullptr || (chosen->kind == LoaderKind::unknown &&
                                                          loader->kind != LoaderKind::unknown)))
        {
            chosen = loader;
        }
    }
    return chosen;
}

// The folders read for the editions here, each with the loader that reads them; a folder no
// loader is there for yet is the game folder, which the ScriptHookV zip's loader would read.
std::vector<std::pair<const LoaderSeen*, std::vector<std::string>>> readers(const Survey& survey)
{
    std::vector<std::pair<const LoaderSeen*, std::vector<std::string>>> all;
    const auto add = [&](const LoaderSeen* loader)
    { all.emplace_back(loader, loader ? loader->reads.folders : std::vector<std::string>{""}); };
    for (const EditionSeen& edition : survey.editions)
    {
        add(edition.loader);
    }
    if (survey.editions.empty())
    {
        std::vector<const LoaderSeen*> any;
        for (const LoaderSeen& loader : survey.loaders)
        {
            any.push_back(&loader);
        }
        add(loaderOf(any));
    }
    return all;
}

std::vector<GameBuild> buildsNamed(const common::FileVersion& version)
{
    const auto& n = version.number;
    const Edition* legacy = &editions()[0];
    const Edition* enhanced = &editions()[1];
    if (n[0] == 1 && n[1] == 0)
    {
        return {{legacy, {1, 0, n[2], n[3]}}};
    }
    return {{legacy, {1, 0, n[0], n[1]}}, {enhanced, {1, 0, n[2], n[3]}}};
}

HostSeen seeHost(const FolderSnapshot& snapshot, const std::vector<PluginSeen>& copies)
{
    HostSeen host;
    host.file = rootFile(snapshot, hostName);
    if (host.file == nullptr)
    {
        const auto below =
            std::find_if(snapshot.entries().begin(), snapshot.entries().end(),
                         [](const FolderEntry& entry) {
                             return entry.file && entry.depth > 0 && sameName(entry.name, hostName);
                         });
        host.inSubfolder = below == snapshot.entries().end() ? nullptr : &*below;
        return host;
    }
    const auto image = snapshot.peFile(*host.file);
    host.version = image ? image->version : std::nullopt;
    host.supports = host.version ? buildsNamed(*host.version) : std::vector<GameBuild>();
    host.cannotWork = whyNoDll(*host.file, image);
    if (host.cannotWork)
    {
        return host;
    }
    // What the plug-in needs of its host is what it imports from it, as its own file says.
    for (const PluginSeen& copy : copies)
    {
        const auto plugin = copy.cannotLoad ? std::nullopt : snapshot.peFile(*copy.file);
        if (!plugin)
        {
            continue;
        }
        for (const auto& [dll, functions] : plugin->imports)
        {
            if (!sameName(dll, hostName))
            {
                continue;
            }
            for (const std::string& function : functions)
            {
                if (std::find(image->exports.begin(), image->exports.end(), function) ==
                    image->exports.end())
                {
                    host.cannotWork = CannotLoad{CannotLoad::Why::missingExport, function};
                    return host;
                }
            }
        }
        return host;
    }
    return host;
}

// Read only as far as it was listed, and not at all when it is far larger than any release's
// plug-in: such a file cannot match, and reading it could take hours.
std::optional<std::string> sha256Of(const FolderSnapshot& snapshot, const FolderEntry& file)
{
    constexpr std::uint64_t largestPlugin = std::uint64_t(64) << 20;
    if (file.size > largestPlugin)
    {
        return std::string();
    }
    common::Sha256 hash;
    if (!snapshot.blocks(file, 0, file.size, [&](std::string_view block) { hash.add(block); }))
    {
        return std::nullopt;
    }
    return hash.hexDigest();
}

// Whether a loader reads one folder before another: of one file under two names, it comes to
// that name first.
bool readFirst(const LoaderSeen* loader, std::string_view folder, std::string_view other)
{
    if (loader == nullptr)
    {
        return false;
    }
    const auto& folders = loader->reads.folders;
    return std::find(folders.begin(), folders.end(), folder) <
           std::find(folders.begin(), folders.end(), other);
}

// Every file that is the plug-in or stands under its name, renamed ones known by their version
// resource; a file under several names once, under the name a loader reads where one does.
std::vector<PluginSeen> seeCopies(const Survey& survey)
{
    const FolderSnapshot& snapshot = *survey.snapshot;
    const auto reading = readers(survey);
    std::vector<PluginSeen> copies;
    for (const FolderEntry& entry : snapshot.entries())
    {
        if (!entry.file || !common::asciiLowered(entry.name).ends_with(".asi"))
        {
            continue;
        }
        const auto image = snapshot.peFile(entry);
        const bool ours =
            image && image->version && sameName(image->version->originalFilename, pluginName);
        if (!ours && !sameName(entry.name, pluginName))
        {
            continue;
        }
        PluginSeen copy{&entry, {}, image ? image->version : std::nullopt, whyNoDll(entry, image)};
        if (!copy.cannotLoad && !ours)
        {
            copy.cannotLoad = CannotLoad{CannotLoad::Why::notQuendril};
        }
        const std::string_view folder = parentKey(entry.key);
        for (const auto& [loader, folders] : reading)
        {
            if (!copy.loaded && std::find(folders.begin(), folders.end(), folder) != folders.end())
            {
                copy.loader = loader;
                copy.loaded = !copy.cannotLoad;
            }
        }
        // The plug-in reads its settings from its current folder while it loads: the game
        // folder under the zip's loaders, its own under Ultimate ASI Loader.
        copy.settingsFolder =
            copy.loader && traitsOf(copy.loader->kind).pluginInOwnFolder ? std::string(folder) : "";
        const SettingsFileSeen* settings = settingsFileIn(survey, copy.settingsFolder);
        copy.settings = settings && settings->file->file ? settings->file : nullptr;
        const SumsSeen* sums = sumsFileIn(survey, folder);
        copy.sums = sums ? sums->file : nullptr;
        copy.matchesSums = listedAs(sums ? sums->pluginListed : std::nullopt,
                                    [&] { return sha256Of(snapshot, entry); });
        const auto same =
            std::find_if(copies.begin(), copies.end(),
                         [&](const PluginSeen& seen)
                         { return entry.identity && seen.file->identity == entry.identity; });
        if (same == copies.end())
        {
            const auto alike = std::find_if(copies.begin(), copies.end(),
                                            [&](const PluginSeen& seen)
                                            {
                                                return !entry.identity &&
                                                       seen.file->size == entry.size &&
                                                       seen.file->written == entry.written;
                                            });
            copy.perhapsSameAs = alike == copies.end() ? nullptr : alike->file;
            copies.push_back(std::move(copy));
        }
        else if (copy.loaded &&
                 (!same->loaded || readFirst(same->loader, folder, parentKey(same->file->key))))
        {
            copy.otherNames = same->otherNames;
            copy.otherNames.push_back(same->file);
            *same = std::move(copy);
        }
        else
        {
            same->otherNames.push_back(&entry);
        }
    }
    // The loaded ones first, in the order the loader comes to them.
    const auto rank = [](const PluginSeen& copy)
    {
        const std::vector<std::string> none;
        const auto& folders = copy.loader ? copy.loader->reads.folders : none;
        return std::pair(!copy.loaded,
                         std::find(folders.begin(), folders.end(), parentKey(copy.file->key)) -
                             folders.begin());
    };
    std::stable_sort(copies.begin(), copies.end(),
                     [&](const PluginSeen& a, const PluginSeen& b) { return rank(a) < rank(b); });
    return copies;
}

// When a file came to be as it is here: a copy keeps the modification time of its source, and
// Windows gives it a creation time of its own.
std::optional<std::chrono::system_clock::time_point> cameHere(const FolderEntry& file)
{
    return file.created && file.written ? std::max(*file.created, *file.written)
           : file.written               ? file.written
                                        : file.created;
}

// The name between the quotes after at, such as "Quendril.asi" in `"Quendril.asi" => 00...`.
std::string quotedAfter(const std::string& text, std::size_t at, char quote)
{
    const std::size_t open = text.find(quote, at);
    const std::size_t close = open == std::string::npos ? open : text.find(quote, open + 1);
    return close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
}

// The lines of the loader's log after its last start that name a plug-in.
std::optional<LogEvent> loaderEvent(const LogLine& line)
{
    using Kind = LogEvent::Kind;
    if (const std::size_t at = line.text.find("ASI: Loading"); at != std::string::npos)
    {
        const std::string path = quotedAfter(line.text, at, '"');
        return LogEvent{Kind::tried, line.number, path.substr(path.find_last_of("\\/") + 1)};
    }
    const std::string name = quotedAfter(line.text, 0, '"');
    return LogEvent{line.text.find("failed to load") != std::string::npos ? Kind::failed
                                                                          : Kind::loaded,
                    line.number, name};
}

std::optional<LogEvent> hostEvent(const LogLine& line)
{
    using Kind = LogEvent::Kind;
    const std::string& text = line.text;
    // "INIT: Success, game version is VER_EN_1_0_811_8"
    if (text.find("INIT: Success") != std::string::npos)
    {
        const std::size_t at = text.find("VER_");
        return LogEvent{Kind::gameVersion, line.number,
                        at == std::string::npos
                            ? ""
                            : text.substr(at + 4, text.find_first_of(" \t", at) - at - 4)};
    }
    if (const std::size_t at = text.find("FATAL: Can't find native"); at != std::string::npos)
    {
        const std::size_t hash = text.find("0x", at);
        return LogEvent{Kind::nativeMissing, line.number,
                        hash == std::string::npos ? "" : text.substr(hash, 18)};
    }
    if (text.find("FATAL: Unknown game version") != std::string::npos)
    {
        return LogEvent{Kind::unknownGame, line.number};
    }
    const std::string name = quotedAfter(text, 0, '\'');
    return text.find("An exception occurred") != std::string::npos
               ? std::optional(LogEvent{Kind::crashed, line.number, name})
           : text.find("Registering script") != std::string::npos
               ? std::optional(LogEvent{Kind::registered, line.number, name})
           : text.find("Launching main()") != std::string::npos
               ? std::optional(LogEvent{Kind::launched, line.number, name})
               : std::nullopt;
}

LogSeen seeLog(const Survey& survey, std::string_view name, std::string_view start,
               const std::vector<std::string_view>& wanted,
               std::optional<LogEvent> (*eventOf)(const LogLine&))
{
    const FolderSnapshot& snapshot = *survey.snapshot;
    LogSeen seen;
    seen.file = snapshot.find(name);
    if (seen.file == nullptr)
    {
        return seen;
    }
    const StartLog log = readStartLog(snapshot, *seen.file, start, wanted);
    seen.readable = log.readable;
    seen.header = log.header;
    seen.start = log.start;
    for (const LogLine& line : log.lines)
    {
        if (const auto event = eventOf(line))
        {
            seen.events.push_back(*event);
        }
    }
    // What it should have seen: the copies loaded, the editions' loaders, the host.
    std::vector<const FolderEntry*> seenBy;
    for (const PluginSeen& copy : survey.copies)
    {
        seenBy.push_back(copy.loaded ? copy.file : nullptr);
    }
    for (const EditionSeen& edition : survey.editions)
    {
        seenBy.push_back(edition.loader ? edition.loader->file : nullptr);
    }
    seenBy.push_back(survey.host.file);
    const auto logTime = seen.file->written;
    for (const FolderEntry* file : seenBy)
    {
        const auto fileTime = file ? cameHere(*file) : std::nullopt;
        if (seen.olderThan == nullptr && logTime && fileTime && *logTime < *fileTime)
        {
            seen.olderThan = file;
        }
    }
    // Without a creation time, a file whose own time is well before the log's may be a copy
    // put there since, which kept its source's time; one from the minute before the log's last
    // line came for that start.
    constexpr auto sameStart = std::chrono::minutes(1);
    for (const FolderEntry* file : seenBy)
    {
        if (seen.olderThan == nullptr && seen.perhapsOlderThan == nullptr && file &&
            !file->created && (!logTime || !file->written || *file->written + sameStart < *logTime))
        {
            seen.perhapsOlderThan = file;
        }
    }
    return seen;
}

// Whether a line of launch arguments gives -nobattleye, as an argument of its own.
bool givesNoBattlEye(std::string_view line)
{
    constexpr std::string_view blanks = " \t\v\f";
    while (!line.empty())
    {
        const std::size_t start = std::min(line.find_first_not_of(blanks), line.size());
        line.remove_prefix(start);
        const std::size_t end = std::min(line.find_first_of(blanks), line.size());
        if (common::asciiLowered(line.substr(0, end)) == "-nobattleye")
        {
            return true;
        }
        line.remove_prefix(end);
    }
    return false;
}

BattlEyeSeen seeBattlEye(const FolderSnapshot& snapshot)
{
    BattlEyeSeen seen;
    for (std::string_view name : {"commandline.txt", "args.txt"})
    {
        const FolderEntry* file = rootFile(snapshot, name);
        // Launch arguments are a line or two; the start of a larger file is enough.
        const std::string bytes = file ? snapshot.bytes(*file, 1 << 16).value_or("") : "";
        int number = 0;
        for (std::string_view rest = bytes; !rest.empty() && !seen.offIn;)
        {
            ++number;
            if (givesNoBattlEye(common::takeLine(rest)))
            {
                seen.offIn = file;
                seen.offLine = number;
            }
        }
    }
    for (std::string_view trace : {"BattlEye", "GTA5_BE.exe", "GTA5_Enhanced_BE.exe"})
    {
        seen.installed = seen.installed ? seen.installed : snapshot.find(trace);
    }
    return seen;
}

// Every Quendril.ini, in any letter case, each read once.
void seeSettingsFiles(Survey& survey)
{
    const FolderSnapshot& snapshot = *survey.snapshot;
    for (const FolderEntry& entry : snapshot.entries())
    {
        if (entry.file && isMisnamedSettingsFile(entry.name))
        {
            survey.misnamedSettings.push_back(&entry);
        }
        if (!sameName(entry.name, settingsName))
        {
            continue;
        }
        SettingsFileSeen seen{&entry, entry.name == settingsName};
        seen.tooLarge = entry.file && entry.size > largestSettingsFile;
        if (entry.file && !seen.tooLarge)
        {
            seen.bytes = snapshot.bytes(entry, largestSettingsFile + 1);
            // Grown since it was listed.
            seen.tooLarge = seen.bytes && seen.bytes->size() > largestSettingsFile;
            seen.bytes = seen.tooLarge ? std::nullopt : seen.bytes;
        }
        survey.settingsFiles.push_back(std::move(seen));
    }
}

// Every SHA256SUMS.txt, each read once.
void seeSumsFiles(Survey& survey)
{
    for (const FolderEntry& entry : survey.snapshot->entries())
    {
        if (entry.file && sameName(entry.name, sumsName))
        {
            // A release lists a few files; the start of a larger file is enough.
            const auto bytes = survey.snapshot->bytes(entry, 1 << 16);
            survey.sumsFiles.push_back(
                {&entry, bytes ? listedChecksum(*bytes, pluginName) : std::nullopt});
        }
    }
}

} // namespace

bool loaderReads(const Survey& survey, std::string_view folderKey)
{
    const auto reading = readers(survey);
    return std::any_of(reading.begin(), reading.end(),
                       [&](const auto& reader)
                       {
                           return std::find(reader.second.begin(), reader.second.end(),
                                            folderKey) != reader.second.end();
                       });
}

const SumsSeen* sumsFileIn(const Survey& survey, std::string_view folderKey)
{
    const auto found =
        std::find_if(survey.sumsFiles.begin(), survey.sumsFiles.end(),
                     [&](const SumsSeen& sums) { return parentKey(sums.file->key) == folderKey; });
    return found == survey.sumsFiles.end() ? nullptr : &*found;
}

const SettingsFileSeen* settingsFileIn(const Survey& survey, std::string_view folderKey)
{
    const SettingsFileSeen* found = nullptr;
    for (const SettingsFileSeen& seen : survey.settingsFiles)
    {
        if (parentKey(seen.file->key) == folderKey &&
            (found == nullptr || (seen.exactName && !found->exactName)))
        {
            found = &seen;
        }
    }
    return found;
}

std::string folderShown(std::string_view key, const Survey& survey)
{
    return folderShown(key, *survey.snapshot);
}

std::string folderList(const std::vector<std::string>& folders, const Survey& survey)
{
    return folderList(folders, *survey.snapshot);
}

Survey surveyFolder(const FolderSnapshot& snapshot)
{
    Survey survey{&snapshot};
    for (const Edition& edition : editions())
    {
        if (const FolderEntry* exe = rootFile(snapshot, edition.executable))
        {
            const auto image = snapshot.peFile(*exe);
            survey.editions.push_back({&edition, exe, image ? image->version : std::nullopt});
        }
    }
    for (std::string_view name : allLoaderNames())
    {
        if (const FolderEntry* file = rootFile(snapshot, name))
        {
            survey.loaders.push_back(seeLoader(*file, snapshot));
        }
    }
    for (EditionSeen& edition : survey.editions)
    {
        std::vector<const LoaderSeen*> candidates;
        for (LoaderSeen& loader : survey.loaders)
        {
            if (editionRuns(*edition.edition, {loader.file, loader.kind, loader.image}))
            {
                loader.loadedBy.push_back(edition.edition);
                candidates.push_back(&loader);
            }
        }
        edition.loader = loaderOf(candidates);
    }
    survey.battlEye = seeBattlEye(snapshot);
    seeSettingsFiles(survey);
    seeSumsFiles(survey);
    survey.copies = seeCopies(survey);
    survey.host = seeHost(snapshot, survey.copies);
    for (const auto& [loader, folders] : readers(survey))
    {
        if (!folders.empty())
        {
            survey.pluginHome = folders.front();
            break;
        }
        const auto& settings = loader->reads.settings;
        survey.pluginsOff = settings.empty() ? std::nullopt : std::optional(settings.front());
    }
    if (survey.pluginHome)
    {
        survey.pluginsOff.reset();
    }
    for (const FolderEntry& entry : snapshot.entries())
    {
        if (entry.file && common::asciiLowered(entry.name).ends_with(partSuffix))
        {
            survey.leftovers.push_back(&entry);
        }
    }
    // Of each log, only the lines that tell what its last start did with the plug-in.
    survey.loaderLog = seeLog(survey, loaderLogName, loaderLogStart,
                              {"ASI: Loading", "\" =>", "failed to load"}, loaderEvent);
    survey.hostLog = seeLog(survey, hostLogName, hostLogStart,
                            {"Registering script", "Launching main()", "FATAL:", "INIT: Success",
                             "An exception occurred"},
                            hostEvent);
    survey.cutIn = snapshot.cutIn();
    survey.unlisted = snapshot.unlisted();
    return survey;
}

} // namespace ini

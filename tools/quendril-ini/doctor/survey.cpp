#include "tools/quendril-ini/doctor/survey.h"

#include <algorithm>

#include "common/asciiCase.h"
#include "common/printableText.h"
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

// Why a file cannot be a 64-bit DLL that the game loads, the {why} that begins a finding's
// sentence; empty when it can be one.
std::string whyNoDll(const FolderEntry& file, const std::optional<common::PeFile>& image)
{
    return file.size == 0     ? tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                                       "an empty file"))
           : !image           ? tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                                       "no Windows DLL at all (a web page or text saved under its "
                                                 "name?)"))
           : !image->dll      ? tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                                       "a program, not a DLL"))
           : !image->x64      ? tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                                       "a 32-bit DLL, which the 64-bit game cannot load"))
           : !image->complete ? tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                                       "shorter than its own headers say: cut short"))
                              : "";
}

LoaderSeen seeLoader(const FolderEntry& file, const FolderSnapshot& snapshot)
{
    const Loader loader = identifyLoader(file, snapshot);
    LoaderSeen seen{&file, loader.kind, loader.image, whyNoDll(file, loader.image), {}, {}};
    if (seen.cannotLoad.empty() && loader.kind == LoaderKind::unknown && loader.image->version)
    {
        if (const auto own = windowsOwnDll(loader.image->version->description))
        {
            seen.cannotLoad = tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                                     "Windows' {dll}, not an ASI loader"),
                                 {{"dll", tr(*own)}});
        }
    }
    if (seen.cannotLoad.empty())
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
        if (loader->cannotLoad.empty() &&
            (chosen == nullptr ||
             (chosen->kind == LoaderKind::unknown && loader->kind != LoaderKind::unknown)))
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
    if (!host.cannotWork.empty())
    {
        return host;
    }
    // What the plug-in needs of its host is what it imports from it, as its own file says.
    for (const PluginSeen& copy : copies)
    {
        const auto plugin = copy.cannotLoad.empty() ? snapshot.peFile(*copy.file) : std::nullopt;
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
                    host.cannotWork =
                        tr(msg("doctor: {why} a file cannot be the host, beginning a finding",
                               "does not export the script host's functions (not {function}): "
                               "another DLL under its name"),
                           {{"function", common::printable(function)}});
                    return host;
                }
            }
        }
        return host;
    }
    return host;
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
        if (copy.cannotLoad.empty() && !ours)
        {
            copy.cannotLoad = tr(msg("doctor: {why} a file cannot be loaded, beginning a finding",
                                     "a DLL, but not Quendril: another file renamed"));
        }
        const std::string_view folder = parentKey(entry.key);
        for (const auto& [loader, folders] : reading)
        {
            if (!copy.loaded && std::find(folders.begin(), folders.end(), folder) != folders.end())
            {
                copy.loader = loader;
                copy.loaded = copy.cannotLoad.empty();
            }
        }
        // The plug-in reads its settings from its current folder while it loads: the game
        // folder under the zip's loaders, its own under Ultimate ASI Loader.
        copy.settingsFolder =
            copy.loader && copy.loader->kind == LoaderKind::ultimate ? std::string(folder) : "";
        copy.settings = rootFile(snapshot, keyIn(copy.settingsFolder, settingsName));
        copy.sums = rootFile(snapshot, keyIn(folder, sumsName));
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

LogSeen seeLog(const Survey& survey, std::string_view name, std::string_view start,
               const std::vector<std::string_view>& wanted)
{
    const FolderSnapshot& snapshot = *survey.snapshot;
    LogSeen seen;
    seen.file = snapshot.find(name);
    if (seen.file == nullptr)
    {
        return seen;
    }
    seen.log = readStartLog(snapshot, *seen.file, start, wanted);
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
    for (const FolderEntry* file : seenBy)
    {
        const auto logTime = seen.file->written;
        const auto fileTime = file ? cameHere(*file) : std::nullopt;
        if (seen.olderThan == nullptr && logTime && fileTime && *logTime < *fileTime)
        {
            seen.olderThan = file;
        }
    }
    return seen;
}

} // namespace

Survey surveyFolder(const FolderSnapshot& snapshot)
{
    Survey survey{&snapshot, {}, {}, {}, {}, {}, {}, {}, {}, {}};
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
    survey.copies = seeCopies(survey);
    survey.host = seeHost(snapshot, survey.copies);
    for (const auto& [loader, folders] : readers(survey))
    {
        if (!folders.empty())
        {
            survey.pluginHome = folders.front();
            break;
        }
        survey.pluginHomeNote = loader->reads.settingsNote;
    }
    if (survey.pluginHome)
    {
        survey.pluginHomeNote.clear();
    }
    for (const FolderEntry& entry : snapshot.entries())
    {
        if (entry.file && common::asciiLowered(entry.name).ends_with(partSuffix))
        {
            survey.leftovers.push_back(&entry);
        }
    }
    // Of each log, only the lines that tell what its last start did with the plug-in.
    survey.loaderLog =
        seeLog(survey, loaderLogName, loaderLogStart, {"ASI: Loading", "\" =>", "failed to load"});
    survey.hostLog = seeLog(survey, hostLogName, hostLogStart,
                            {"Registering script", "Launching main()", "FATAL:", "INIT: Success",
                             "An exception occurred"});
    return survey;
}

} // namespace ini

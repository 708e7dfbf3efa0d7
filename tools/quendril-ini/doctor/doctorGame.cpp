// The doctor's rules for the game itself and the ASI loaders beside it.
#include <algorithm>
#include <sstream>

#include "common/asciiCase.h"
#include "tools/quendril-ini/commandLine/platform.h"
#include "tools/quendril-ini/doctor/doctorRules.h"

namespace fs = std::filesystem;

namespace ini
{

void Doctor::lookAtGame()
{
    for (const Edition& edition : editions())
    {
        if (const FolderEntry* exe = rootFile(edition.executable))
        {
            const auto image = snapshot_.peFile(*exe);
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

void Doctor::lookAtBattlEye()
{
    for (std::string_view name : {"commandline.txt", "args.txt"})
    {
        const FolderEntry* file = rootFile(name);
        if (file == nullptr)
        {
            continue;
        }
        // Launch arguments are a line or two; the start of a larger file is enough.
        std::istringstream in(snapshot_.bytes(*file, 1 << 16).value_or(""));
        int number = 0;
        for (std::string line; std::getline(in, line);)
        {
            ++number;
            if (common::asciiLowered(line).find("-nobattleye") != std::string::npos)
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
std::string Doctor::zipLoaderFor(const EditionFound& found)
{
    return found.edition ? std::string(found.edition->zipLoader)
                         : "dinput8.dll (for Legacy) or xinput1_4.dll (for Enhanced)";
}

std::string Doctor::forEdition(const EditionFound& found)
{
    return found.edition ? " " + std::string(found.edition->name) : "";
}

bool Doctor::runs(const EditionFound& found, const Loader& loader) const
{
    if (found.edition)
    {
        return editionRuns(*found.edition, loader);
    }
    return true;
}

void Doctor::lookAtLoaders()
{
    for (std::string_view name : allLoaderNames())
    {
        if (const FolderEntry* file = rootFile(name))
        {
            loaders_.push_back(identifyLoader(*file, snapshot_));
        }
    }
    for (const Loader& loader : loaders_)
    {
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
        const auto known = std::stable_partition(running.begin(), running.end(),
                                                 [](const Loader* loader)
                                                 { return loader->kind != LoaderKind::unknown; });
        found.loader = running.empty() ? nullptr : running.front();
        const bool anyKnown =
            std::any_of(loaders_.begin(), loaders_.end(),
                        [](const Loader& loader) { return loader.kind != LoaderKind::unknown; });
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
            add("loader-conflict", warning, rootFile("dsound.dll")->shown, 0,
                "an obsolete dsound.dll loader is beside dinput8.dll, so plug-ins may load "
                "twice.",
                {{"keep", rootFile("dinput8.dll")->shown},
                 {"remove", rootFile("dsound.dll")->shown}});
        }
    }
}

void Doctor::lookAtWine()
{
    if (!underWine_)
    {
        return;
    }
    // One finding for each loader name, with the editions it serves.
    std::vector<std::pair<std::string, std::string>> loaders;
    for (const EditionFound& found : found_)
    {
        const std::string loader =
            found.loader ? found.loader->file->shown
                         : std::string(found.edition ? found.edition->zipLoader : "dinput8.dll");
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
        const std::string name = loader.substr(loader.find_last_of("\\/") + 1);
        const std::string stem = common::asciiLowered(name.substr(0, name.rfind('.')));
        add("wine-override", info, loader, 0,
            "under Wine or Proton the game uses Wine's own " + name +
                " unless told otherwise, and then no plug-in loads" +
                (served.empty() ? "" : " into " + served) + ".",
            {{"override", stem + "=n,b"}});
    }
}

// Whether a loader of the editions here reads a folder, and which: none when an edition has
// no loader yet, and the folder is one its loader from the ScriptHookV zip would read.
std::optional<const Loader*> Doctor::readerOf(std::string_view folderKey) const
{
    for (const EditionFound& found : found_)
    {
        const std::vector<std::string> folders = found.loader
                                                     ? foldersRead(*found.loader, snapshot_).folders
                                                     : std::vector<std::string>{""};
        if (std::find(folders.begin(), folders.end(), folderKey) != folders.end())
        {
            return found.loader;
        }
    }
    return std::nullopt;
}

} // namespace ini

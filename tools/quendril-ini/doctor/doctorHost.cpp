// The doctor's rules for the script host: where ScriptHookV.dll is, and whether it knows the game.
#include <algorithm>
#include <tuple>

#include "common/printableText.h"
#include "tools/quendril-ini/doctor/doctorRules.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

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

} // namespace

void Doctor::lookAtHost()
{
    if (const FolderEntry* host = rootFile(hostName))
    {
        const auto image = snapshot_.peFile(*host);
        hostVersion_ = image ? image->version : std::nullopt;
        add("host-found", ok, host->shown, 0,
            "the script host, version " +
                (hostVersion_ ? hostVersion_->fileVersion : std::string("unknown")) + ".");
    }
    else if (const auto below = std::find_if(snapshot_.entries().begin(), snapshot_.entries().end(),
                                             [](const FolderEntry& entry) {
                                                 return entry.file && entry.depth > 0 &&
                                                        sameName(entry.name, hostName);
                                             });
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
std::string Doctor::loadersNeeded() const
{
    std::string needed;
    for (const EditionFound& found : found_)
    {
        if (found.loader == nullptr)
        {
            needed += " and " + (found.edition ? std::string(found.edition->zipLoader) + " (for " +
                                                     std::string(found.edition->name) + ")"
                                               : zipLoaderFor(found));
        }
    }
    return needed;
}

void Doctor::lookAtHostVersion()
{
    const std::string madeFor = hostMadeFor(hostLog_.log.header);
    bool success = false;
    for (const LogLine& line : hostLog_.log.lines)
    {
        success = success || line.text.find("INIT: Success") != std::string::npos;
        if (line.text.find("FATAL: Unknown game version") != std::string::npos)
        {
            addFromLog(hostLog_, "host-outdated", problem, line.number,
                       lastStart(hostLog_) + " the script host did not know the game's version" +
                           (madeFor.empty() ? std::string("") : ": it was made for " + madeFor) +
                           gameVersions() +
                           ". Until it is updated, no script plug-in runs, Quendril included.");
            return;
        }
    }
    const auto legacy =
        std::find_if(found_.begin(), found_.end(),
                     [](const EditionFound& f) { return f.edition && f.edition->id == "legacy"; });
    if ((success && hostLog_.staleSince.empty()) || legacy == found_.end() || !legacy->version ||
        !hostVersion_)
    {
        return;
    }
    // The host's file version names the Legacy build it was made for; Enhanced's build is
    // only in its log.
    const auto& host = hostVersion_->number;
    const auto& game = legacy->version->number;
    if (host[0] == 1 && host[1] == 0 && std::tie(host[2], host[3]) < std::tie(game[2], game[3]))
    {
        add("host-outdated", warning, rootFile(hostName)->shown, 0,
            "the script host's version, " + hostVersion_->fileVersion +
                ", is older than GTA5.exe's, " + legacy->version->fileVersion +
                ", so it may not know this game version (no current log says yet).");
    }
}

std::string Doctor::gameVersions() const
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

} // namespace ini

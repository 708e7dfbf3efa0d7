// The doctor's judge of the script host: where ScriptHookV.dll is, whether it can be the host,
// and whether it knows the game.
#include <algorithm>
#include <tuple>

#include "common/printableText.h"
#include "tools/quendril-ini/doctor/judges.h"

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

std::string buildText(const GameBuild& build)
{
    std::string text = std::string(build.edition->name) + " ";
    for (std::size_t i = 0; i < build.number.size(); ++i)
    {
        text += (i == 0 ? "" : ".") + std::to_string(build.number[i]);
    }
    return text;
}

std::string buildsText(const std::vector<GameBuild>& builds)
{
    std::string text;
    for (const GameBuild& build : builds)
    {
        text += (text.empty() ? "" : " and ") + buildText(build);
    }
    return text;
}

// The zip's loaders that the editions here still lack, to copy with the host: " and
// xinput1_4.dll (for Enhanced)", or empty.
std::string loadersNeeded(const Survey& survey)
{
    std::string needed;
    for (const EditionSeen& seen : survey.editions)
    {
        if (seen.loader == nullptr)
        {
            needed += " and " + std::string(seen.edition->zipLoader) + " (for " +
                      std::string(seen.edition->name) + ")";
        }
    }
    if (survey.editions.empty() && survey.loaders.empty())
    {
        needed = " and dinput8.dll (for Legacy) or xinput1_4.dll (for Enhanced)";
    }
    return needed;
}

std::string gameVersions(const Survey& survey)
{
    std::string text;
    for (const EditionSeen& seen : survey.editions)
    {
        if (seen.version)
        {
            text += (text.empty() ? ", and " : " and ") + seen.executable->shown + " is " +
                    seen.version->fileVersion;
        }
    }
    return text;
}

// Why the host may not know an edition's build, from the builds its version names; empty when
// it names one as new as the game's.
std::string outdatedFor(const HostSeen& host, const EditionSeen& seen)
{
    const auto named =
        std::find_if(host.supports.begin(), host.supports.end(),
                     [&](const GameBuild& build) { return build.edition == seen.edition; });
    const std::string shown = seen.executable->shown;
    if (named == host.supports.end())
    {
        return "the script host's version, " + host.version->fileVersion + ", names " +
               buildText(host.supports.front()) + " alone: it is from before " +
               std::string(seen.edition->name) + ", and does not know " + shown;
    }
    const auto& game = seen.version->number;
    if (std::tie(named->number[2], named->number[3]) < std::tie(game[2], game[3]))
    {
        return "the script host's version, " + host.version->fileVersion + ", is older than " +
               shown + "'s, " + seen.version->fileVersion +
               ", so it may not know this game version";
    }
    return "";
}

void judgeHostVersion(Judging& judging)
{
    const Survey& survey = judging.survey;
    const LogSeen& log = survey.hostLog;
    const std::string madeFor = hostMadeFor(log.log.header);
    bool launched = false;
    for (const LogLine& line : log.log.lines)
    {
        launched = launched || (line.text.find("Launching main()") != std::string::npos &&
                                namesPlugin(survey, quotedAfter(line.text, 0, '\'')));
        if (line.text.find("FATAL: Unknown game version") != std::string::npos)
        {
            judging.addFromLog(
                log, FindingId::hostOutdated, problem, line.number,
                lastStart(log) + " the script host did not know the game's version" +
                    (madeFor.empty() ? std::string("") : ": it was made for " + madeFor) +
                    gameVersions(survey) +
                    ". Until it is updated, no script plug-in runs, Quendril "
                    "included.");
            return;
        }
    }
    // A current log that launched Quendril shows that the host knows the game.
    if ((launched && !log.olderThan) || !survey.host.file || !survey.host.version ||
        !survey.host.cannotWork.empty())
    {
        return;
    }
    for (const EditionSeen& seen : survey.editions)
    {
        const std::string why = seen.version ? outdatedFor(survey.host, seen) : "";
        if (!why.empty())
        {
            judging.add(FindingId::hostOutdated, warning, survey.host.file->shown, 0,
                        why + " (no current log says yet).");
        }
    }
}

} // namespace

void judgeHost(Judging& judging)
{
    const HostSeen& host = judging.survey.host;
    if (host.file && !host.cannotWork.empty())
    {
        judging.add(FindingId::hostNotLoadable, problem, host.file->shown, 0,
                    host.cannotWork +
                        ", so it cannot be the script host, and Quendril.asi does not load.");
    }
    else if (host.file)
    {
        judging.add(FindingId::hostFound, ok, host.file->shown, 0,
                    "the script host, version " +
                        (host.version ? host.version->fileVersion : std::string("unknown")) +
                        (host.supports.empty() ? "" : ", for " + buildsText(host.supports)) + ".");
    }
    else if (host.inSubfolder)
    {
        const std::string folder = judging.folderName(parentKey(host.inSubfolder->key));
        judging.add(FindingId::hostInSubfolder, problem, host.inSubfolder->shown, 0,
                    "the script host is only in " + folder +
                        ", where nothing loads it; without it in the game folder Quendril.asi "
                        "does not load.",
                    {{"folder", folder}, {"loader", loadersNeeded(judging.survey)}});
    }
    else
    {
        judging.add(FindingId::hostMissing, problem, std::string(hostName), 0,
                    "the script host is not in the game folder; without it Quendril.asi does not "
                    "load.");
    }
    judgeHostVersion(judging);
}

} // namespace ini

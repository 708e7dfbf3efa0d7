// The doctor's rules for the logs of the ASI loader and the script host: what their last start
// did, and whether that start came after the files were put there.
#include <algorithm>
#include <ctime>

#include "common/printableText.h"
#include "tools/quendril-ini/doctor/doctorRules.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

using Clock = std::chrono::system_clock;

std::string timeText(const std::optional<Clock::time_point>& time)
{
    if (!time)
    {
        return "";
    }
    const std::time_t seconds = Clock::to_time_t(*time);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The name between the quotes after at, such as "Quendril.asi" in `"Quendril.asi" => 00...`.
std::string quotedAfter(const std::string& text, std::size_t at, char quote)
{
    const std::size_t open = text.find(quote, at);
    const std::size_t close = open == std::string::npos ? open : text.find(quote, open + 1);
    return close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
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
    std::string name = line.substr(at + 4, line.find_first_of(" \t", at) - at - 4);
    const bool enhanced = name.starts_with("EN_");
    name.erase(0, enhanced ? 3 : 0);
    std::replace(name.begin(), name.end(), '_', '.');
    return std::string(enhanced ? "Enhanced " : "Legacy ") + common::printable(name);
}

} // namespace

LogRead Doctor::readLog(std::string_view name, std::string_view start,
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
    read.log = readStartLog(snapshot_, *read.file, start, wanted);
    // A log older than a file it should have seen was written before that file was put
    // there: the game has not been started since, or the loader did not run.
    std::vector<const FolderEntry*> seen;
    for (const PluginCopy& copy : copies_)
    {
        seen.push_back(copy.file);
    }
    for (const EditionFound& found : found_)
    {
        seen.push_back(found.loader ? found.loader->file : nullptr);
    }
    seen.push_back(rootFile(hostName));
    for (const FolderEntry* file : seen)
    {
        if (read.staleSince.empty() && file && file->written && read.file->written &&
            *read.file->written < *file->written)
        {
            read.staleSince = file->shown;
        }
    }
    return read;
}

// How a log's findings begin: its last start, or the last one before a file changed.
std::string Doctor::lastStart(const LogRead& log)
{
    return log.staleSince.empty()
               ? "at its last start"
               : "at its last start, before " + log.staleSince + " was put there,";
}

// Whether a log can be read, and records a start; the finding when not.
bool Doctor::logUsable(const LogRead& log, std::string_view missing, std::string_view unreadable,
                       std::string_view mark)
{
    if (log.file == nullptr)
    {
        add(missing, info, log.shown, 0,
            "there is no " + log.shown + " in the game folder; not every version writes one.");
        return false;
    }
    if (!log.log.readable)
    {
        // Of the log itself, however old it is, not of what it records.
        add(unreadable, warning, log.shown, 0,
            "is there but cannot be read, so what the last start did cannot be seen.")
            .written = log.written;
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
        add(std::string(missing.substr(0, missing.rfind('-'))) + "-stale", warning, log.shown, 0,
            "is older than " + log.staleSince +
                ", so it records a start from before that was put there; what it says "
                "below is of that start.")
            .written = log.written;
    }
    return true;
}

void Doctor::lookAtLoaderLog()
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
            const std::string name = path.substr(path.find_last_of("\\/") + 1);
            tried = namesPlugin(name) ? std::optional(line) : tried;
            continue;
        }
        const std::string name = quotedAfter(line.text, 0, '"');
        if (!namesPlugin(name))
        {
            continue;
        }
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
    addFromLog(log, "loader-log-not-tried", warning, *log.log.start,
               lastStart(log) + " the ASI loader did not try Quendril.asi: it was not where "
                                "the loader reads then, or the game has not been started "
                                "since.");
}

void Doctor::lookAtHostLog()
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
    if (launched)
    {
        addFromLog(log, "host-log-launched", ok, launched->number,
                   lastStart(log) + " the script host started Quendril's script" +
                       (game.empty() ? "" : "; it recognised the game as " + game) + ".");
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

void Doctor::crashed(const LogRead& log, const LogLine& line, const std::string& name)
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

} // namespace ini

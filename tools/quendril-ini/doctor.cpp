#include "tools/quendril-ini/doctor.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "common/peVersion.h"
#include "common/printableText.h"
#include "common/sha256.h"
#include "tools/quendril-ini/checkReport.h"
#include "tools/quendril-ini/settingsFiles.h"
#include "tools/quendril-ini/settingsReading.h"
#include "tools/quendril-ini/settingsText.h"
#include "tools/quendril-ini/startLog.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

using Json = nlohmann::ordered_json;

enum class Severity
{
    problem,
    warning,
    info,
    ok,
};

constexpr std::string_view severityNames[] = {"problem", "warning", "info", "ok"};

struct Finding
{
    std::string id;
    Severity severity;
    std::string file; // the evidence: a file of the game folder, as the folder names it
    int line = 0;     // in a log or the settings; 0: the file as a whole
    std::string message;
    std::string fix; // one sentence; empty where there is nothing to do
};

constexpr std::string_view pluginName = "Quendril.asi";
constexpr std::string_view loaderLogName = "asiloader.log";
constexpr std::string_view hostLogName = "ScriptHookV.log";
// The DLL names under which ASI loaders for this game are found in the game folder.
constexpr std::string_view loaderNames[] = {"dinput8.dll", "version.dll",   "winmm.dll",
                                            "dsound.dll",  "xinput1_3.dll", "xinput1_4.dll",
                                            "winhttp.dll"};
// The folders, below the game folder, whose .asi files some loaders load too.
constexpr std::string_view loaderFolders[] = {"", "scripts", "plugins"};
// How deep and how far a search for a stray copy goes: a game folder holds many thousand files.
constexpr int searchDepth = 3;
constexpr int searchLimit = 50000;

std::string utf8(const fs::path& path)
{
    return common::printable(utf8Path(path));
}

// The names in one folder, found as Windows finds them: in any letter case.
class FolderNames
{
  public:
    explicit FolderNames(const fs::path& folder)
    {
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error))
        {
            names_.emplace(lowered(utf8Path(entry->path().filename())), entry->path());
        }
    }

    std::optional<fs::path> find(std::string_view name) const
    {
        const auto found = names_.find(lowered(std::string(name)));
        return found == names_.end() ? std::nullopt : std::optional(found->second);
    }

    std::vector<fs::path> withExtension(std::string_view extension) const
    {
        std::vector<fs::path> paths;
        for (const auto& [name, path] : names_)
        {
            if (name.ends_with(extension))
            {
                paths.push_back(path);
            }
        }
        return paths;
    }

  private:
    static std::string lowered(std::string text)
    {
        for (char& c : text)
        {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return text;
    }

    std::map<std::string, fs::path> names_;
};

bool isRegularFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

struct PluginCopy
{
    fs::path path;
    std::string shown; // relative to the game folder
    std::optional<common::FileVersion> version;
};

std::optional<std::string> sha256Of(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    common::Sha256 hash;
    std::string block(1 << 16, '\0');
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
    {
        hash.add(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
    }
    return hash.hexDigest();
}

// The checksum that a SHA256SUMS.txt lists for a file name, if it lists one.
std::optional<std::string> listedSum(const fs::path& sums, std::string_view name)
{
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
        if (named != std::string::npos && sameName(std::string_view(line).substr(named), name))
        {
            return line.substr(0, 64);
        }
    }
    return std::nullopt;
}

std::string valuesText(const std::array<std::uint32_t, 3>& values)
{
    return modeMeaning(values[animationSetting]) + "; " + keyMeaning(values[equipKeySetting]) +
           "; " + weaponMeaning(values[strapSetting]);
}

class Doctor
{
  public:
    Doctor(const fs::path& folder, const FolderNames& names) : folder_(folder), names_(names) {}

    std::vector<Finding> run()
    {
        lookAtGame();
        lookAtLoader();
        const StartLog hostLog = readLog(hostLogName, "INIT: Started",
                                         {"Registering script", "Launching main()", "FATAL:"});
        lookAtHost(hostLog);
        lookAtPlugin();
        lookAtLoaderLog();
        lookAtHostLog(hostLog);
        lookAtSettings();
        return findings_;
    }

  private:
    void add(std::string id, Severity severity, std::string file, int line, std::string message,
             std::string fix = "")
    {
        findings_.push_back(
            {std::move(id), severity, std::move(file), line, std::move(message), std::move(fix)});
    }

    std::string shownName(const std::optional<fs::path>& found, std::string_view name) const
    {
        return found ? utf8(found->filename()) : std::string(name);
    }

    void lookAtGame()
    {
        const std::optional<fs::path> game = names_.find("GTA5.exe");
        if (!game || !isRegularFile(*game))
        {
            add("game-missing", Severity::problem, "GTA5.exe", 0,
                "not in this folder, so this is not the game folder.",
                "Copy quendril-ini.exe into the folder that holds GTA5.exe and double-click it "
                "there, drop that folder on quendril-ini.exe, or run: quendril-ini doctor "
                "\"GAME FOLDER\"");
            return;
        }
        gameVersion_ = common::readFileVersion(*game);
        add("game-found", Severity::ok, shownName(game, "GTA5.exe"), 0,
            "the game, version " +
                (gameVersion_ ? gameVersion_->fileVersion : std::string("unknown")) + ".");
    }

    void lookAtLoader()
    {
        for (std::string_view name : loaderNames)
        {
            if (const auto loader = names_.find(name); loader && isRegularFile(*loader))
            {
                add("loader-found", Severity::ok, shownName(loader, name), 0,
                    "an ASI loader, which loads the .asi plug-ins at the game's start.");
                return;
            }
        }
        add("loader-missing", Severity::problem, "dinput8.dll", 0,
            "no ASI loader (dinput8.dll, or another name loaders use) is in the game folder, so "
            "no .asi plug-in is loaded.",
            "Copy dinput8.dll from the ScriptHookV zip into the game folder.");
    }

    void lookAtHost(const StartLog& log)
    {
        const std::optional<fs::path> host = names_.find("ScriptHookV.dll");
        if (!host || !isRegularFile(*host))
        {
            add("host-missing", Severity::problem, "ScriptHookV.dll", 0,
                "the script host is not in the game folder; without it Quendril.asi does not "
                "load.",
                "Install ScriptHookV: copy ScriptHookV.dll from its zip into the game folder.");
        }
        else
        {
            const auto version = common::readFileVersion(*host);
            add("host-found", Severity::ok, shownName(host, "ScriptHookV.dll"), 0,
                "the script host, version " +
                    (version ? version->fileVersion : std::string("unknown")) + ".");
        }
        for (const LogLine& line : log.lines)
        {
            if (line.text.find("FATAL: Unknown game version") != std::string::npos)
            {
                const std::string madeFor = hostMadeFor(log.firstLine);
                add("host-outdated", Severity::problem, hostLogFile(), line.number,
                    "at its last start the script host did not know the game's version" +
                        (madeFor.empty() ? std::string("") : ": it was made for " + madeFor) +
                        (gameVersion_ ? ", and GTA5.exe is " + gameVersion_->fileVersion : "") +
                        ". Until it is updated, no script plug-in runs, Quendril included.",
                    "Install the ScriptHookV made for your game version, then start the game "
                    "again.");
            }
        }
    }

    // "// GTA V SCRIPT HOOK (build Oct 27 2022, v1.0.2699.16)" gives "1.0.2699.16".
    static std::string hostMadeFor(const std::string& firstLine)
    {
        const std::size_t at = firstLine.find(", v");
        if (at == std::string::npos)
        {
            return "";
        }
        const std::size_t end = firstLine.find_first_not_of("0123456789.", at + 3);
        return common::printable(firstLine.substr(at + 3, end - at - 3));
    }

    void lookAtPlugin()
    {
        for (std::string_view sub : loaderFolders)
        {
            const fs::path where = sub.empty() ? folder_ : folder_ / sub;
            const FolderNames inside(where);
            for (const fs::path& asi : inside.withExtension(".asi"))
            {
                const auto version = common::readFileVersion(asi);
                const bool ours = sameName(utf8(asi.filename()), pluginName);
                if (isRegularFile(asi) && (ours || (version && version->namesQuendril)))
                {
                    copies_.push_back({asi, utf8(asi.lexically_relative(folder_)), version});
                }
            }
        }
        if (copies_.empty())
        {
            const std::optional<std::string> stray = strayCopy();
            if (stray)
            {
                add("plugin-in-subfolder", Severity::problem, *stray, 0,
                    "Quendril.asi is in " + *stray +
                        ", a folder the ASI loader does not read, so it is never loaded.",
                    "Move Quendril.asi into the game folder, beside ScriptHookV.dll.");
            }
            else
            {
                add("plugin-missing", Severity::problem, std::string(pluginName), 0,
                    "not in the game folder.",
                    "Copy Quendril.asi from the Quendril zip into the game folder, beside "
                    "ScriptHookV.dll.");
            }
            return;
        }
        const PluginCopy& first = copies_.front();
        add("plugin-found", Severity::ok, first.shown, 0,
            "the plug-in, version " +
                (first.version ? first.version->fileVersion : std::string("unknown")) + ".");
        if (copies_.size() > 1)
        {
            std::string list;
            for (const PluginCopy& copy : copies_)
            {
                list += (list.empty() ? "" : ", ") + copy.shown;
            }
            add("plugin-duplicate", Severity::problem, copies_[1].shown, 0,
                std::to_string(copies_.size()) + " copies of Quendril would be loaded (" + list +
                    "), and each runs the draw, so one press draws and holsters at once.",
                "Keep " + first.shown + " and delete the other copies.");
        }
        for (const PluginCopy& copy : copies_)
        {
            checkSum(copy);
        }
    }

    void checkSum(const PluginCopy& copy)
    {
        const FolderNames beside(copy.path.parent_path());
        const std::optional<fs::path> sums = beside.find("SHA256SUMS.txt");
        if (!sums)
        {
            return;
        }
        const std::optional<std::string> listed = listedSum(*sums, pluginName);
        const std::optional<std::string> actual = sha256Of(copy.path);
        if (listed && actual && *listed != *actual)
        {
            add("plugin-modified", Severity::warning, copy.shown, 0,
                "does not match its checksum in the SHA256SUMS.txt beside it: it was changed, "
                "damaged or comes from another release.",
                "Copy Quendril.asi again from the zip that SHA256SUMS.txt came with, and check "
                "that no antivirus tool changed it.");
        }
    }

    // A copy below the game folder, where the loader does not look; the first found.
    std::optional<std::string> strayCopy() const
    {
        std::error_code error;
        int visited = 0;
        for (fs::recursive_directory_iterator
                 entry(folder_, fs::directory_options::skip_permission_denied, error),
             end;
             !error && entry != end && ++visited < searchLimit; entry.increment(error))
        {
            if (entry.depth() >= searchDepth)
            {
                entry.disable_recursion_pending();
            }
            if (entry.depth() > 0 && sameName(utf8(entry->path().filename()), pluginName) &&
                isRegularFile(entry->path()))
            {
                return utf8(entry->path().parent_path().lexically_relative(folder_));
            }
        }
        return std::nullopt;
    }

    StartLog readLog(std::string_view name, std::string_view start,
                     const std::vector<std::string_view>& wanted)
    {
        const std::optional<fs::path> file = names_.find(name);
        if (!file || !isRegularFile(*file))
        {
            return {};
        }
        return readStartLog(*file, start, wanted);
    }

    std::string hostLogFile() const { return shownName(names_.find(hostLogName), hostLogName); }

    // Whether a name in a log is one of Quendril's copies.
    bool namesPlugin(std::string_view text) const
    {
        if (sameName(text, pluginName))
        {
            return true;
        }
        return std::any_of(copies_.begin(), copies_.end(),
                           [&](const PluginCopy& copy)
                           { return sameName(text, utf8(copy.path.filename())); });
    }

    // The name between the quotes after at, such as "Quendril.asi" in `"Quendril.asi" => 00...`.
    static std::string quotedAfter(const std::string& text, std::size_t at, char quote)
    {
        const std::size_t open = text.find(quote, at);
        const std::size_t close = open == std::string::npos ? open : text.find(quote, open + 1);
        return close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
    }

    void missingLog(std::string id, std::string_view name, const StartLog& log,
                    std::string_view mark)
    {
        add(std::move(id), Severity::info, std::string(name), 0,
            log.readable ? std::string(name) + " records no start (no \"" + std::string(mark) +
                               "\" line); it may be another tool's file, and is left aside."
                         : "there is no " + std::string(name) +
                               " in the game folder; not every version writes one.");
    }

    void lookAtLoaderLog()
    {
        constexpr std::string_view mark = "LOADER: Loading";
        const StartLog log =
            readLog(loaderLogName, mark, {"ASI: Loading", "\" =>", "failed to load"});
        const std::string file = shownName(names_.find(loaderLogName), loaderLogName);
        if (!log.start)
        {
            missingLog("loader-log-missing", file, log, mark);
            return;
        }
        std::optional<LogLine> tried;
        for (const LogLine& line : log.lines)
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
                add("loader-log-failed", Severity::problem, file, line.number,
                    "at its last start the ASI loader tried " + common::printable(name) +
                        " and failed to load it. That usually means Windows could not load a DLL "
                        "it needs: ScriptHookV.dll is missing or too old; or an antivirus tool "
                        "blocked the file, or it is damaged.",
                    "Put the current ScriptHookV.dll beside Quendril.asi, compare Quendril.asi "
                    "with SHA256SUMS.txt and look in your antivirus tool's quarantine.");
                return;
            }
            add("loader-log-loaded", Severity::ok, file, line.number,
                "the ASI loader loaded " + common::printable(name) + " at its last start.");
            return;
        }
        if (tried)
        {
            add("loader-log-failed", Severity::problem, file, tried->number,
                "at its last start the ASI loader began to load Quendril.asi, and its log ends "
                "there: the game stopped while loading it.",
                "Start the game again; if it stops again, take the other .asi files out of the "
                "game folder to find the one at fault.");
            return;
        }
        add("loader-log-not-tried", Severity::warning, file, *log.start,
            "at its last start the ASI loader did not try Quendril.asi: it was not in the game "
            "folder then, or the game has not been started since.",
            "Start the game once with Quendril.asi in the game folder, then look again.");
    }

    void lookAtHostLog(const StartLog& log)
    {
        constexpr std::string_view mark = "INIT: Started";
        if (!log.start)
        {
            missingLog("host-log-missing", hostLogFile(), log, mark);
            return;
        }
        std::optional<LogLine> registered;
        std::optional<LogLine> launched;
        for (const LogLine& line : log.lines)
        {
            if (const std::size_t at = line.text.find("FATAL: Can't find native");
                at != std::string::npos)
            {
                const std::size_t hash = line.text.find("0x", at);
                const std::string native =
                    hash == std::string::npos ? "" : common::printable(line.text.substr(hash, 18));
                add("host-native-missing", Severity::problem, hostLogFile(), line.number,
                    "at its last start the script host stopped, since a script calls native " +
                        native + ", which this game version lacks; no script runs after that.",
                    "Update the script host, and the script plug-ins that are older than the "
                    "game; take them out one by one to find the one that calls it.");
            }
            const std::string name = quotedAfter(line.text, 0, '\'');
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
            add("host-log-launched", Severity::ok, hostLogFile(), launched->number,
                "the script host started Quendril's script at its last start.");
        }
        else if (registered)
        {
            add("host-log-registered", Severity::info, hostLogFile(), registered->number,
                "the script host registered Quendril at its last start, but had not started its "
                "script yet: it does once story mode has loaded.",
                "Play until story mode has loaded, then hold the hotkey.");
        }
        else
        {
            add("host-log-not-registered", Severity::problem, hostLogFile(), *log.start,
                "at its last start the script host did not register Quendril: the ASI loader did "
                "not load it, or the host stopped before (see above).",
                "Fix what the findings above point at, start the game, then look again.");
        }
    }

    void lookAtSettings()
    {
        const std::string name = findSettingsFile(folder_);
        const SettingsFileBytes file = readSettingsFile(folder_ / fs::u8path(name), name);
        if (file.missing)
        {
            add("settings-missing", Severity::info, "Quendril.ini", 0,
                "there is no Quendril.ini, so the defaults apply: " +
                    valuesText(valuesOf({name, std::nullopt, {}, std::nullopt})) + ".");
            return;
        }
        if (!file.bytes)
        {
            add("settings-warning", Severity::warning, name, 0, common::printable(file.problem),
                "Write a new one with: quendril-ini new --force");
            return;
        }
        const CheckResult result = checkBytes(name, *file.bytes);
        for (const Warning& warning : result.warnings)
        {
            add("settings-warning", Severity::warning, name, warning.line,
                common::printable(warning.message));
        }
        if (result.warnings.empty())
        {
            add("settings-ok", Severity::ok, name, 0,
                "the settings are fine: " + valuesText(valuesOf(result)) + ".");
        }
    }

    const fs::path& folder_;
    const FolderNames& names_;
    std::optional<common::FileVersion> gameVersion_;
    std::vector<PluginCopy> copies_;
    std::vector<Finding> findings_;
};

Answer report(const std::string& shownFolder, const std::vector<Finding>& findings)
{
    Answer answer;
    answer.json["folder"] = shownFolder;
    answer.json["findings"] = Json::array();
    answer.text = "Game folder " + shownFolder + ":\n";
    int problems = 0;
    int warnings = 0;
    for (const Finding& finding : findings)
    {
        const std::string_view severity = severityNames[static_cast<int>(finding.severity)];
        problems += finding.severity == Severity::problem;
        warnings += finding.severity == Severity::warning;
        const std::string evidence =
            finding.file + (finding.line > 0 ? ":" + std::to_string(finding.line) : "");
        std::string line = std::string(severity) + ":";
        line.resize(std::max<std::size_t>(line.size() + 1, 9), ' ');
        answer.text += "  " + line + evidence + ": " + finding.message +
                       (finding.fix.empty() ? "" : " " + finding.fix) + " [" + finding.id + "]\n";
        answer.json["findings"].push_back(
            {{"id", finding.id},
             {"severity", severity},
             {"file", finding.file},
             {"line", finding.line > 0 ? Json(finding.line) : Json(nullptr)},
             {"message", finding.message},
             {"fix", finding.fix.empty() ? Json(nullptr) : Json(finding.fix)}});
    }
    answer.status = problems + warnings > 0 ? 1 : 0;
    const auto count = [](int n, std::string_view what)
    { return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s"); };
    answer.text += problems + warnings == 0
                       ? "Nothing stands in the way: hold the hotkey on foot, with the weapon.\n"
                       : count(problems, "problem") + " and " + count(warnings, "warning") +
                             ": fix them from the top.\n";
    return answer;
}

} // namespace

bool isGameFolder(const fs::path& folder)
{
    const std::optional<fs::path> game = FolderNames(folder).find("GTA5.exe");
    return game && isRegularFile(*game);
}

Answer doctorAnswer(const fs::path& folder, const std::string& shownFolder)
{
    const Json named = {{"folder", common::printable(shownFolder)}};
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (status.type() == fs::file_type::not_found)
    {
        return refusal(common::printable(shownFolder) + ": no such folder.", named);
    }
    if (status.type() != fs::file_type::directory)
    {
        return refusal(common::printable(shownFolder) +
                           ": not a folder. Give the game folder, the one that holds GTA5.exe; "
                           "for a settings file, use: quendril-ini check FILE",
                       named);
    }
    fs::directory_iterator probe(folder, error);
    if (error)
    {
        return refusal(
            common::printable(shownFolder) + ": cannot be read: " + error.message() + ".", named);
    }
    const FolderNames names(folder);
    return report(common::printable(shownFolder), Doctor(folder, names).run());
}

} // namespace ini

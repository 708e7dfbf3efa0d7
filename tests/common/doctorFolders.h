#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

// The doctor's test folders: stand-ins of both editions' games, the script host and the ASI
// loaders with their version resources, the built Quendril.asi, and logs written as players post
// them; each case with the findings the doctor must give, each with its severity and whether it
// has a fix. The Wine tests run both builds on them,
// the page's test runs the page.
struct GameFolder
{
    std::filesystem::path path;

    // A stand-in of stand-ins/KIND, under its own name or another.
    GameFolder& standIn(const std::string& kind, const std::string& as = "");
    GameFolder& working();  // Legacy with the zip's loader, the host and Quendril.asi
    GameFolder& enhanced(); // the same for Enhanced
    GameFolder& plugin(const std::string& where);
    GameFolder& copy(const std::filesystem::path& from, const std::string& where);
    GameFolder& file(const std::string& name, const std::string& bytes);
    GameFolder& logs(const std::string& loader, const std::string& host);
    GameFolder& workingLogs();
    // Sets a file's time this many hours before now.
    GameFolder& age(const std::string& name, int hours);
};

// A game folder at path, made anew: empty.
GameFolder emptyGameFolder(const std::filesystem::path& path);

struct DoctorCase
{
    std::string name;
    std::function<void(GameFolder&)> make;
    int status;
    // In the order given, as findingsOf writes them: "id: severity", or "id: severity, fix".
    std::vector<std::string> findings;
    std::string says = "";     // in one finding's message or fix, with its evidence file:line
    std::string alsoSays = ""; // and in another's
};

// A stand-in's bytes, and those of a DLL made out as one for 32-bit x86.
std::string standInBytes(const std::string& kind);
std::string as32Bits(std::string dll);

// The built Quendril.asi with another version in its version resource, as another release of it
// would have.
std::string pluginOfVersion(std::uint16_t major, std::uint16_t minor, std::uint16_t patch);

// The Windows tree's build folder, with the stand-ins and Quendril.asi.
extern const std::filesystem::path windowsBuild;

const std::vector<DoctorCase>& doctorCases();

// A case by its name, as test output names it.
void PrintTo(const DoctorCase& c, std::ostream* out);

// The findings of a working install, with the one of an id replaced ("settings-ok" by
// "settings-missing: info"), taken out (to "") or another added after it ("+id: severity").
std::vector<std::string> allWellBut(std::vector<std::pair<std::string, std::string>> changes = {});

// A report's findings, from its JSON (ordered as the doctor makes it, or as parsed), as a case
// gives them.
template <class Json> std::vector<std::string> findingsOf(const Json& report)
{
    std::vector<std::string> findings;
    for (const Json& finding : report.at("findings"))
    {
        findings.push_back(finding.at("id").template get<std::string>() + ": " +
                           finding.at("severity").template get<std::string>() +
                           (finding.at("fix").is_null() ? "" : ", fix"));
    }
    return findings;
}

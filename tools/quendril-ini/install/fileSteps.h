#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/doctor/survey.h"
#include "tools/quendril-ini/install/diskFacts.h"
#include "tools/quendril-ini/language/messages.h"

// What install and uninstall do to each file of a game folder, as one list of steps: checked
// before anything changes, carried out, and told, the text and the JSON alike.
namespace ini
{

// Ends every refusal given before anything changed.
constexpr Message nothingChanged = msg("install: after a refusal", "Nothing was changed.");
// The refusal, then that nothing was changed.
std::string withNothingChanged(const std::string& refusal);

// One file that install or uninstall writes, removes or leaves as it is, and what became of it:
// the one list that both the text and the JSON tell.
struct FileStep
{
    enum class Action
    {
        write,
        remove,
        keep,
        skip,
    };
    Action action;
    std::filesystem::path path;
    std::string shown; // relative to the game folder: "scripts\Quendril.asi"
    std::string says;  // how it is told once done: "written, in place of Quendril 2.0.5 (newer)"
    std::string bytes = {};
    std::optional<std::string> failed = {};
    // The file a removal takes away, so that another the name may lead to then is not taken
    // for it.
    std::optional<FileIdentity> identity = std::nullopt;
};

// Why nothing is done to a file that a link or junction leads to: what is given ("X is a link or
// junction"), then why and what to do.
std::string linkRefusal(const std::string& what, std::string_view command);

// The refusal for a file that another program holds, naming the game that most likely does.
std::string heldRefusal(const std::string& file, const Survey& survey, std::string_view command);

// Why nothing may be done, found before anything is: a link or junction on the way to a file
// that a step writes or removes (what is written or removed there would change a file
// elsewhere), or such a file that another program holds.
std::vector<std::string> refusalsOf(const std::vector<FileStep>& steps, const Survey& survey,
                                    const DiskFacts& facts, std::string_view command);

// Writes or removes the step's file, and checks it; notes the reason when it fails.
void carryOut(FileStep& step);

// What became of each file, a line each, and the same in the JSON by what became of it.
std::string told(const std::vector<FileStep>& steps, nlohmann::ordered_json& json);

bool anyFailed(const std::vector<FileStep>& steps);

} // namespace ini

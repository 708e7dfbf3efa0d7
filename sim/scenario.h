#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/nativeTable.h"

namespace sim
{

// A scenario file that cannot be read; what() names the file and, where there is one, the line.
// What is wrong with a scenario, for a caller that acts on it; the message says it to a person,
// with the file and line.
enum class ScenarioFault
{
    malformed,        // a line not in its directive's form, or a word that is not what it needs
    outOfRange,       // a number beyond what its field holds
    unknownNative,    // a native the simulated game does not know
    unscriptable,     // a native whose answer the game does not let a scenario set
    repeated,         // a directive that may be given once, given again
    unknownDirective, // a line that begins with no directive
    notAFile,         // cannot be opened or read, or no regular file
    tooLarge,         // a file too large to be a scenario
    notText,          // a file with a NUL byte
};

class ScenarioError : public std::runtime_error
{
  public:
    ScenarioError(ScenarioFault fault, const std::string& message)
        : std::runtime_error(message), fault_(fault)
    {
    }
    ScenarioFault fault() const { return fault_; }

  private:
    ScenarioFault fault_;
};

// From timeMs on, the game answers native with these values, one per call, the last one repeated.
// For IS_PED_ARMED, mask limits the change to one mask; without it, it applies to every mask.
struct AnswerChange
{
    std::uint64_t timeMs;
    const NativeInfo* native;
    bool hasMask;
    std::int32_t mask;
    std::vector<std::int32_t> values;
};

// From timeMs on, GetAsyncKeyState(virtualKey) answers state.
struct KeyChange
{
    std::uint64_t timeMs;
    std::int32_t virtualKey;
    std::int16_t state;
};

enum class RunLimit
{
    Milliseconds,
    Iterations,
};

struct Scenario
{
    std::vector<AnswerChange> answers; // in file order, which breaks ties at one time
    std::vector<KeyChange> keys;
    std::uint32_t resultUpperBytes = 0; // what the game leaves above each 32-bit answer
    RunLimit limitKind = RunLimit::Milliseconds;
    std::uint64_t limit = 10000;
    // The game folder's Quendril.ini, byte for byte, for the runners whose host answers the
    // settings reader (the native build's, the emulator's); none: there is no such file.
    std::optional<std::string> settingsFile;
};

// A scenario is a few lines; larger files are refused before they are read.
constexpr std::uint64_t maxScenarioBytes = std::uint64_t{64} << 20;

Scenario parseScenario(std::string_view text, const std::string& fileName);
// Throws when a file of that many bytes is too large to read as a scenario.
void checkScenarioSize(std::uint64_t bytes, const std::string& fileName);
// A whole file's contents, which must be text.
Scenario parseScenarioFile(const std::string& contents, const std::string& fileName);

} // namespace sim

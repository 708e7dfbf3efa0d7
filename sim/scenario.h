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
class ScenarioError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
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

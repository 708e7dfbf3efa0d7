#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sim
{

// One thing the plug-in did through the host or the platform, or one step of the loader.
enum class Op
{
    Load,        // value: the plug-in's module handle
    Notify,      // number: the notification reason; value: what DllMain returned
    Register,    // value: the module handle given to scriptRegister
    Wait,        // value: milliseconds
    NativeInit,  // value: the native's hash
    NativePush,  // value: the slot; text: the string it points to, for a string argument
    NativeCall,  // value: the whole result slot
    KeyPoll,     // number: the virtual key; value: the 16-bit answer
    ProfileRead, // text, key, file: section, key and path; number: default; value: the answer
    End,         // text: why the run ended; number: 1 when the plug-in misbehaved
};

struct HostEvent
{
    Op op;
    std::uint64_t timeMs = 0;
    std::uint64_t value = 0;
    std::int64_t number = 0;
    std::string text;
    std::string key;
    std::string file;
};

// A trace line that is not one of ours; what() names the source and line.
class TraceError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// The operation's name in traces: the host or platform function, or the loader's step.
const char* opName(Op op);

// One JSON object per line.
std::string toJson(const HostEvent& event);
std::vector<HostEvent> parseTrace(std::string_view jsonLines, const std::string& sourceName);

} // namespace sim

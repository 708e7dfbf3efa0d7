#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sim
{

// What each kind of operation carries: one type per operation, so that no field changes meaning
// from one to the next. Each is described once: its name in traces, and its fields with their
// names and forms in the trace's JSON, which both the writer and the reader go through, so a new
// operation is a new type here and in Payload.
namespace hostOp
{
struct Load // a step of the loader: the plug-in's module handle
{
    static constexpr std::string_view name = "load";
    std::uint64_t module;
    template <class Self, class Fields> static void fields(Self& self, Fields& f)
    {
        f.hex("module", self.module, 16);
    }
};
struct Notify // DllMain's notification and what it returned
{
    static constexpr std::string_view name = "DllMain";
    std::int64_t reason;
    std::int32_t result;
    template <class Self, class Fields> static void fields(Self& self, Fields& f)
    {
        f.number("reason", self.reason);
        f.number("result", self.result);
    }
};
struct Register
{
    static constexpr std::string_view name = "scriptRegister";
    std::uint64_t module;
    template <class Self, class Fields> static void fields(Self& self, Fields& f)
    {
        f.hex("module", self.module, 16);
    }
};
struct Wait
{
    static constexpr std::string_view name = "scriptWait";
    std::uint64_t ms;
    template <class Self, class Fields> static void fields(Self& self, Fields& f)
    {
        f.number("ms", self.ms);
    }
};
struct NativeInit
{
    static constexpr std::string_view name = "nativeInit";
    std::uint64_t hash;
    template <class Self, class Fields> static void fields(Self& self, Fields& f)
    {
        f.hex("hash", self.hash, 16);
        f.nativeName("native", self.hash); // for a reader of the trace; read back from the hash
    }
};
struct NativePush // text: the string the slot points to, for a string argument
{
    static constexpr std::string_view name = "nativePush64";
    std::uint64_t slot;
    std::string text;
    template <class Self, class Fields> static void fields(Self& self, Fields& f)
    {
        f.hex("slot", self.slot, 16);
        f.optionalText("text", self.text);
    }
};
struct NativeCall // the whole result slot
{
    static constexpr std::string_view name = "nativeCall";
    std::uint64_t result;
    template <class Self, class Fields> static void fields(Self& self, Fields& f)
    {
        f.hex("result", self.result, 16);
    }
};
struct KeyPoll // result: the 16-bit answer
{
    static constexpr std::string_view name = "GetAsyncKeyState";
    std::int64_t key;
    std::uint64_t result;
    template <class Self, class Fields> static void fields(Self& self, Fields& f)
    {
        f.number("key", self.key);
        f.hex("result", self.result, 4);
    }
};
struct ProfileRead
{
    static constexpr std::string_view name = "GetPrivateProfileIntA";
    std::string section;
    std::string key;
    std::int64_t defaultValue;
    std::string file;
    std::uint64_t result;
    template <class Self, class Fields> static void fields(Self& self, Fields& f)
    {
        f.text("section", self.section);
        f.text("key", self.key);
        f.number("default", self.defaultValue);
        f.text("file", self.file);
        f.number("result", self.result);
    }
};
struct End // why the run ended
{
    static constexpr std::string_view name = "end";
    std::string reason;
    bool misbehaved;
    template <class Self, class Fields> static void fields(Self& self, Fields& f)
    {
        f.text("reason", self.reason);
        f.flag("misbehaved", self.misbehaved);
    }
};
} // namespace hostOp

// One thing the plug-in did through the host or the platform, or one step of the loader.
using Payload = std::variant<hostOp::Load, hostOp::Notify, hostOp::Register, hostOp::Wait,
                             hostOp::NativeInit, hostOp::NativePush, hostOp::NativeCall,
                             hostOp::KeyPoll, hostOp::ProfileRead, hostOp::End>;

struct HostEvent
{
    std::uint64_t timeMs = 0;
    Payload payload;

    // The payload when the operation is of that kind, or nullptr.
    template <class Kind> const Kind* as() const { return std::get_if<Kind>(&payload); }
};

// A trace line that is not one of ours; what() names the source and line.
class TraceError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// The operation's name in traces: the host or platform function, or the loader's step.
std::string_view opName(const HostEvent& event);

// One JSON object per line, with no line end.
std::string toJson(const HostEvent& event);
void appendJson(std::string& out, const HostEvent& event);
// The whole trace as JSON lines, handed to write in blocks of about a MiB: a long run has millions.
void writeJsonLines(const std::vector<HostEvent>& events,
                    const std::function<void(std::string_view block)>& write);
std::vector<HostEvent> parseTrace(std::string_view jsonLines, const std::string& sourceName);

} // namespace sim

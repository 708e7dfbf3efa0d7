#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace sim
{

// What each kind of operation carries: one type per operation, so that no field changes meaning
// from one to the next.
namespace hostOp
{
struct Load // a step of the loader: the plug-in's module handle
{
    std::uint64_t module;
};
struct Notify // DllMain's notification and what it returned
{
    std::int64_t reason;
    std::int32_t result;
};
struct Register
{
    std::uint64_t module;
};
struct Wait
{
    std::uint64_t ms;
};
struct NativeInit
{
    std::uint64_t hash;
};
struct NativePush // text: the string the slot points to, for a string argument
{
    std::uint64_t slot;
    std::string text;
};
struct NativeCall // the whole result slot
{
    std::uint64_t result;
};
struct KeyPoll // result: the 16-bit answer
{
    std::int64_t key;
    std::uint64_t result;
};
struct ProfileRead
{
    std::string section;
    std::string key;
    std::int64_t defaultValue;
    std::string file;
    std::uint64_t result;
};
struct End // why the run ended
{
    std::string reason;
    bool misbehaved;
};
} // namespace hostOp

// One thing the plug-in did through the host or the platform, or one step of the loader; the
// order of Payload's alternatives.
enum class Op
{
    Load,
    Notify,
    Register,
    Wait,
    NativeInit,
    NativePush,
    NativeCall,
    KeyPoll,
    ProfileRead,
    End,
};

using Payload = std::variant<hostOp::Load, hostOp::Notify, hostOp::Register, hostOp::Wait,
                             hostOp::NativeInit, hostOp::NativePush, hostOp::NativeCall,
                             hostOp::KeyPoll, hostOp::ProfileRead, hostOp::End>;

// Op names Payload's alternatives in their order.
template <Op op, class Kind>
constexpr bool opCarries =
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(op), Payload>, Kind>;
static_assert(opCarries<Op::Load, hostOp::Load> && opCarries<Op::Notify, hostOp::Notify> &&
              opCarries<Op::Register, hostOp::Register> && opCarries<Op::Wait, hostOp::Wait> &&
              opCarries<Op::NativeInit, hostOp::NativeInit> &&
              opCarries<Op::NativePush, hostOp::NativePush> &&
              opCarries<Op::NativeCall, hostOp::NativeCall> &&
              opCarries<Op::KeyPoll, hostOp::KeyPoll> &&
              opCarries<Op::ProfileRead, hostOp::ProfileRead> && opCarries<Op::End, hostOp::End> &&
              std::variant_size_v<Payload> == static_cast<std::size_t>(Op::End) + 1);

struct HostEvent
{
    std::uint64_t timeMs = 0;
    Payload payload;

    Op op() const { return static_cast<Op>(payload.index()); }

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
const char* opName(Op op);

// One JSON object per line, with no line end.
std::string toJson(const HostEvent& event);
void appendJson(std::string& out, const HostEvent& event);
// The whole trace as JSON lines, handed to write in blocks of about a MiB: a long run has millions.
void writeJsonLines(const std::vector<HostEvent>& events,
                    const std::function<void(std::string_view block)>& write);
std::vector<HostEvent> parseTrace(std::string_view jsonLines, const std::string& sourceName);

} // namespace sim

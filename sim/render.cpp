/*
 * Turns a run into readable timeline lines and a short verdict on its breaches. renderOperations
 * walks the model's operations in order and words each by its kind; a native call goes to
 * describeCall, which finds the signature by hash and has each pushed slot decoded by the argument
 * kind at the same index. The functions share no state, so what they print depends on the run and
 * the native table alone. renderCalls builds a short-lived model from raw events and keeps just
 * the text.
 */
#include "sim/render.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/numberText.h"
#include "gamedata/weapons.h"
#include "sim/nativeTable.h"

namespace sim
{

using common::hex;

namespace
{

std::string decodeFloat(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // The longest text is the lowest finite float under "%.1f": a sign, 39 digits, ".0" and the
    // terminator, 43 characters.
    char text[48];
    // Whole values keep one decimal so that a float 1 prints as 1.0 and can't be taken for an
    // integer argument. Infinity and NaN go to "%g".
    const bool whole = std::isfinite(value) && value == std::trunc(value);
    std::snprintf(text, sizeof text, whole ? "%.1f" : "%g", static_cast<double>(value));
    return text;
}

std::string decodeArgument(ArgumentKind kind, const hostOp::NativePush& push)
{
    if (kind == ArgumentKind::String)
    {
        return "\"" + push.text + "\"";
    }
    // Must come before the cast to 32 bits: a slot of 0x100000005 would otherwise print as a plain
    // 5 and hide its upper half.
    if (push.slot >> 32 != 0)
    {
        return hex(push.slot, 16);
    }
    const auto low = static_cast<std::uint32_t>(push.slot);
    switch (kind)
    {
    case ArgumentKind::Weapon:
        if (const std::optional<std::string_view> name = gamedata::weaponName(low))
        {
            return std::string(*name);
        }
        return hex(low, 8);
    case ArgumentKind::Float:
        return decodeFloat(low);
    default:
        return std::to_string(static_cast<std::int32_t>(low));
    }
}

std::string describeProfileRead(const hostOp::ProfileRead& read)
{
    return "GetPrivateProfileIntA(\"" + read.section + "\", \"" + read.key + "\", " +
           std::to_string(read.defaultValue) + ", \"" + read.file + "\") -> " +
           std::to_string(read.result);
}

} // namespace

std::string describeWeapon(std::uint64_t slot)
{
    // The text stays empty because the Weapon kind reads the slot alone.
    return decodeArgument(ArgumentKind::Weapon, {slot, ""});
}

std::string describeArgument(const NativeCallRecord& call, std::size_t index)
{
    if (index >= call.pushes.size())
    {
        return "?";
    }
    const NativeInfo* native = findNative(call.hash);
    // An unknown native, or a push beyond the signature's length, has no kind to decode by and
    // shows its whole slot.
    return native != nullptr && index < native->arguments.size()
               ? decodeArgument(native->arguments[index], call.pushes[index])
               : hex(call.pushes[index].slot, 16);
}

std::string describeCall(const NativeCallRecord& call)
{
    const NativeInfo* native = findNative(call.hash);
    std::string line = native != nullptr ? std::string(native->name) : hex(call.hash, 16);
    line += "(";
    for (std::size_t i = 0; i < call.pushes.size(); ++i)
    {
        line += (i == 0 ? "" : ", ") + describeArgument(call, i);
    }
    line += ")";
    // An unknown native may or may not answer, so its result is printed rather than lost.
    if (native == nullptr || native->answers)
    {
        line += " -> " + std::to_string(static_cast<std::int32_t>(call.result));
    }
    if (native != nullptr && call.pushes.size() != native->arguments.size())
    {
        line += " !! " + std::to_string(call.pushes.size()) + " arguments, the native takes " +
                std::to_string(native->arguments.size());
    }
    return line;
}

std::string misbehaviour(const RunModel& run)
{
    std::size_t breaches = 0;
    for (const Operation& operation : run.operations())
    {
        breaches += operation.breach.empty() ? 0 : 1;
    }
    if (breaches == 0)
    {
        return "";
    }
    // At least one breach was counted and each operation comes from an event, so back() has an
    // element. A trace that doesn't finish with an End gives the count without a reason.
    const auto* end = run.events().back().as<hostOp::End>();
    return (end != nullptr && end->misbehaved ? end->reason + "; " : std::string()) +
           std::to_string(breaches) + " line(s) of the timeline are marked !!";
}

std::vector<RenderedLine> renderOperations(const RunModel& run)
{
    std::vector<RenderedLine> lines;
    for (const Operation& operation : run.operations())
    {
        const HostEvent& event = *operation.event;
        const bool loadStep = !operation.call && operation.breach.empty() &&
                              (event.as<hostOp::Notify>() || event.as<hostOp::Register>() ||
                               event.as<hostOp::ProfileRead>());
        // Null for a breach or a native call, so that neither can be taken for the end of an
        // iteration; a wait of 1500 ms passes here but fails the zero test below.
        const auto* frameWait =
            operation.call || !operation.breach.empty() ? nullptr : event.as<hostOp::Wait>();
        std::string text;
        // The breach goes first because its event can also match a branch below. A wait inside a
        // native call makes two operations in the model, so it prints the breach line and then its
        // own scriptWait line.
        if (!operation.breach.empty())
        {
            text = "!! " + operation.breach;
        }
        else if (operation.call)
        {
            text = describeCall(*operation.call);
        }
        else if (const auto* notify = event.as<hostOp::Notify>())
        {
            text = "DllMain(" + std::to_string(notify->reason) + ") -> " +
                   std::to_string(notify->result);
        }
        else if (const auto* registered = event.as<hostOp::Register>())
        {
            // The handle can be compared even though registration precedes the load event, because
            // the model has read the whole trace by now.
            text = "scriptRegister(" +
                   (registered->module == run.pluginModule() ? std::string("plug-in module")
                                                             : hex(registered->module, 16)) +
                   ")";
        }
        else if (const auto* wait = event.as<hostOp::Wait>())
        {
            text = "scriptWait(" + std::to_string(wait->ms) + ")";
        }
        else if (const auto* poll = event.as<hostOp::KeyPoll>())
        {
            text = "GetAsyncKeyState(" + std::to_string(poll->key) + ") -> " +
                   hex(poll->result, 4) + ((poll->result & 0x8000) != 0 ? " down" : " up");
        }
        else if (const auto* read = event.as<hostOp::ProfileRead>())
        {
            text = describeProfileRead(*read);
        }
        else
        {
            // Events without a wording, such as the load itself, leave no line.
            continue;
        }
        lines.push_back({operation.timeMs, std::move(text), loadStep,
                         frameWait != nullptr && frameWait->ms == 0});
    }
    return lines;
}

std::vector<std::string> renderCalls(const std::vector<HostEvent>& events)
{
    std::vector<std::string> lines;
    // The temporary model may be gone before the first pass of the loop, but the returned lines
    // own their text and don't point into it.
    for (RenderedLine& line : renderOperations(RunModel(events)))
    {
        lines.push_back(std::move(line.text));
    }
    return lines;
}

} // namespace sim

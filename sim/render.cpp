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
    char text[48];
    const bool whole = std::isfinite(value) && value == std::trunc(value);
    std::snprintf(text, sizeof text, whole ? "%.1f" : "%g", static_cast<double>(value));
    return text;
}

std::string decodeArgument(ArgumentKind kind, const HostEvent& push)
{
    if (kind == ArgumentKind::String)
    {
        return "\"" + push.text + "\"";
    }
    if (push.value >> 32 != 0)
    {
        return hex(push.value, 16);
    }
    const auto low = static_cast<std::uint32_t>(push.value);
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

std::string describeProfileRead(const HostEvent& event)
{
    return "GetPrivateProfileIntA(\"" + event.text + "\", \"" + event.key + "\", " +
           std::to_string(event.number) + ", \"" + event.file + "\") -> " +
           std::to_string(event.value);
}

} // namespace

std::string describeArgument(const NativeCallRecord& call, std::size_t index)
{
    if (index >= call.pushes.size())
    {
        return "?";
    }
    const NativeInfo* native = findNative(call.hash);
    return native != nullptr && index < native->arguments.size()
               ? decodeArgument(native->arguments[index], call.pushes[index])
               : hex(call.pushes[index].value, 16);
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

std::vector<Operation> foldOperations(const std::vector<HostEvent>& events)
{
    std::vector<Operation> operations;
    std::optional<NativeCallRecord> open;
    for (const HostEvent& event : events)
    {
        const auto breach = [&](const std::string& what) {
            operations.push_back({event.timeMs, &event, std::nullopt, what});
        };
        const bool callStep =
            event.op == Op::NativeInit || event.op == Op::NativePush || event.op == Op::NativeCall;
        if (open && !callStep && event.op != Op::End)
        {
            breach(std::string(opName(event.op)) + " inside a native call");
        }
        switch (event.op)
        {
        case Op::NativeInit:
            if (open)
            {
                breach("nativeInit inside a native call");
            }
            open = NativeCallRecord{event.timeMs, event.value, {}, 0};
            break;
        case Op::NativePush:
            if (!open)
            {
                breach("nativePush64(" + hex(event.value, 16) + ") outside a native call");
                break;
            }
            open->pushes.push_back(event);
            break;
        case Op::NativeCall:
            if (!open)
            {
                breach("nativeCall without nativeInit");
                break;
            }
            open->result = event.value;
            operations.push_back({open->timeMs, &event, open, ""});
            open.reset();
            break;
        case Op::End:
            if (event.number != 0)
            {
                breach(event.text);
            }
            break;
        default:
            operations.push_back({event.timeMs, &event, std::nullopt, ""});
            break;
        }
    }
    return operations;
}

std::string misbehaviour(const std::vector<HostEvent>& events)
{
    std::size_t breaches = 0;
    for (const Operation& operation : foldOperations(events))
    {
        breaches += operation.breach.empty() ? 0 : 1;
    }
    if (breaches == 0)
    {
        return "";
    }
    const bool endedByPlugin = events.back().op == Op::End && events.back().number != 0;
    return (endedByPlugin ? events.back().text + "; " : std::string()) + std::to_string(breaches) +
           " line(s) of the timeline are marked !!";
}

std::vector<RenderedLine> renderOperations(const std::vector<HostEvent>& events)
{
    // The plug-in registers while it loads, before the loader knows its handle.
    std::uint64_t pluginModule = 0;
    for (const HostEvent& event : events)
    {
        if (event.op == Op::Load)
        {
            pluginModule = event.value;
        }
    }
    std::vector<RenderedLine> lines;
    for (const Operation& operation : foldOperations(events))
    {
        const HostEvent& event = *operation.event;
        std::string text;
        if (!operation.breach.empty())
        {
            text = "!! " + operation.breach;
        }
        else if (operation.call)
        {
            text = describeCall(*operation.call);
        }
        else if (event.op == Op::Notify)
        {
            text = "DllMain(" + std::to_string(event.number) + ") -> " +
                   std::to_string(static_cast<std::int32_t>(event.value));
        }
        else if (event.op == Op::Register)
        {
            text = "scriptRegister(" +
                   (event.value == pluginModule ? std::string("plug-in module")
                                                : hex(event.value, 16)) +
                   ")";
        }
        else if (event.op == Op::Wait)
        {
            text = "scriptWait(" + std::to_string(event.value) + ")";
        }
        else if (event.op == Op::KeyPoll)
        {
            text = "GetAsyncKeyState(" + std::to_string(event.number) + ") -> " +
                   hex(event.value, 4) + ((event.value & 0x8000) != 0 ? " down" : " up");
        }
        else if (event.op == Op::ProfileRead)
        {
            text = describeProfileRead(event);
        }
        else
        {
            continue;
        }
        lines.push_back({operation.timeMs, std::move(text)});
    }
    return lines;
}

std::vector<std::string> renderCalls(const std::vector<HostEvent>& events)
{
    std::vector<std::string> lines;
    for (RenderedLine& line : renderOperations(events))
    {
        lines.push_back(std::move(line.text));
    }
    return lines;
}

} // namespace sim

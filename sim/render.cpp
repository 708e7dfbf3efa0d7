#include "sim/render.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "sim/nativeTable.h"

namespace sim
{

namespace
{

std::string hex(std::uint64_t value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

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
        if (const std::optional<std::string_view> name = weaponName(low))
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

std::string describeCall(const NativeCallRecord& call)
{
    const NativeInfo* native = findNative(call.hash);
    std::string line = native != nullptr ? std::string(native->name) : hex(call.hash, 16);
    line += "(";
    for (std::size_t i = 0; i < call.pushes.size(); ++i)
    {
        line += i == 0 ? "" : ", ";
        line += native != nullptr && i < native->arguments.size()
                    ? decodeArgument(native->arguments[i], call.pushes[i])
                    : hex(call.pushes[i].value, 16);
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

std::vector<std::string> renderCalls(const std::vector<HostEvent>& events)
{
    std::vector<std::string> lines;
    std::uint64_t pluginModule = 0;
    std::optional<NativeCallRecord> open;
    const auto insideCall = [&](const std::string& what)
    {
        if (open)
        {
            lines.push_back("!! " + what + " inside a native call");
        }
    };
    for (const HostEvent& event : events)
    {
        switch (event.op)
        {
        case Op::Load:
            pluginModule = event.value;
            break;
        case Op::Notify:
            lines.push_back("DllMain(" + std::to_string(event.number) + ") -> " +
                            std::to_string(static_cast<std::int32_t>(event.value)));
            break;
        case Op::Register:
            lines.push_back("scriptRegister(" +
                            (event.value == pluginModule ? std::string("plug-in module")
                                                         : hex(event.value, 16)) +
                            ")");
            break;
        case Op::Wait:
            insideCall("scriptWait");
            lines.push_back("scriptWait(" + std::to_string(event.value) + ")");
            break;
        case Op::KeyPoll:
            insideCall("GetAsyncKeyState");
            lines.push_back("GetAsyncKeyState(" + std::to_string(event.number) + ") -> " +
                            hex(event.value, 4));
            break;
        case Op::ProfileRead:
            lines.push_back(describeProfileRead(event));
            break;
        case Op::NativeInit:
            insideCall("nativeInit");
            open = NativeCallRecord{event.timeMs, event.value, {}, 0};
            break;
        case Op::NativePush:
            if (!open)
            {
                lines.push_back("!! nativePush64(" + hex(event.value, 16) +
                                ") outside a native call");
                break;
            }
            open->pushes.push_back(event);
            break;
        case Op::NativeCall:
            if (!open)
            {
                lines.push_back("!! nativeCall without nativeInit");
                break;
            }
            open->result = event.value;
            lines.push_back(describeCall(*open));
            open.reset();
            break;
        case Op::End:
            if (event.number != 0)
            {
                lines.push_back("!! " + event.text);
            }
            break;
        }
    }
    return lines;
}

} // namespace sim

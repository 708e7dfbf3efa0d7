#include "sim/trace.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "common/numberText.h"
#include "sim/nativeTable.h"

namespace sim
{

using common::hex;
using common::ParsedInteger;
using common::parseInteger;

namespace
{

struct OpName
{
    Op op;
    const char* name;
};

constexpr OpName opNames[] = {
    {Op::Load, "load"},
    {Op::Notify, "DllMain"},
    {Op::Register, "scriptRegister"},
    {Op::Wait, "scriptWait"},
    {Op::NativeInit, "nativeInit"},
    {Op::NativePush, "nativePush64"},
    {Op::NativeCall, "nativeCall"},
    {Op::KeyPoll, "GetAsyncKeyState"},
    {Op::ProfileRead, "GetPrivateProfileIntA"},
    {Op::End, "end"},
};

using Json = nlohmann::ordered_json;

// One line's object, read with the line's place for messages.
class TraceLine
{
  public:
    TraceLine(std::string_view line, std::string where) : where_(std::move(where))
    {
        try
        {
            object_ = Json::parse(line);
        }
        catch (const Json::parse_error& error)
        {
            fail(std::string("not JSON: ") + error.what());
        }
        if (!object_.is_object())
        {
            fail("not a JSON object");
        }
    }

    bool has(const char* name) const { return object_.contains(name); }

    std::string text(const char* name) const
    {
        const Json& field = get(name);
        if (!field.is_string())
        {
            fail(std::string("field \"") + name + "\" is not a string");
        }
        return field.get<std::string>();
    }

    // A number, or a "0x..." string.
    std::int64_t number(const char* name) const
    {
        const Json& field = get(name);
        if (field.is_number_integer())
        {
            return field.get<std::int64_t>();
        }
        const std::optional<ParsedInteger> parsed =
            field.is_string() ? parseInteger(field.get<std::string>()) : std::nullopt;
        if (!parsed)
        {
            fail(std::string("field \"") + name + "\" is not a number");
        }
        return static_cast<std::int64_t>(parsed->negative ? 0 - parsed->magnitude
                                                          : parsed->magnitude);
    }

    std::uint64_t unsignedNumber(const char* name) const
    {
        return static_cast<std::uint64_t>(number(name));
    }

    [[noreturn]] void fail(const std::string& message) const
    {
        throw TraceError(where_ + ": " + message);
    }

  private:
    const Json& get(const char* name) const
    {
        const auto found = object_.find(name);
        if (found == object_.end())
        {
            fail(std::string("no field \"") + name + "\"");
        }
        return *found;
    }

    std::string where_;
    Json object_;
};

} // namespace

const char* opName(Op op)
{
    for (const OpName& entry : opNames)
    {
        if (entry.op == op)
        {
            return entry.name;
        }
    }
    return "?";
}

std::string toJson(const HostEvent& event)
{
    Json out = {{"t", event.timeMs}, {"op", opName(event.op)}};
    switch (event.op)
    {
    case Op::Load:
    case Op::Register:
        out["module"] = hex(event.value, 16);
        break;
    case Op::Notify:
        out["reason"] = event.number;
        out["result"] = static_cast<std::int32_t>(event.value);
        break;
    case Op::Wait:
        out["ms"] = event.value;
        break;
    case Op::NativeInit:
        out["hash"] = hex(event.value, 16);
        if (const NativeInfo* native = findNative(event.value))
        {
            out["native"] = native->name;
        }
        break;
    case Op::NativePush:
        out["slot"] = hex(event.value, 16);
        if (!event.text.empty())
        {
            out["text"] = event.text;
        }
        break;
    case Op::NativeCall:
        out["result"] = hex(event.value, 16);
        break;
    case Op::KeyPoll:
        out["key"] = event.number;
        out["result"] = hex(event.value, 4);
        break;
    case Op::ProfileRead:
        out["section"] = event.text;
        out["key"] = event.key;
        out["default"] = event.number;
        out["file"] = event.file;
        out["result"] = event.value;
        break;
    case Op::End:
        out["reason"] = event.text;
        out["misbehaved"] = event.number != 0 ? 1 : 0;
        break;
    }
    // ASCII only; what the plug-in passed as a string need not be valid UTF-8.
    return out.dump(-1, ' ', true, Json::error_handler_t::replace);
}

std::vector<HostEvent> parseTrace(std::string_view jsonLines, const std::string& sourceName)
{
    std::vector<HostEvent> events;
    int lineNumber = 0;
    while (!jsonLines.empty())
    {
        ++lineNumber;
        const std::size_t end = std::min(jsonLines.find('\n'), jsonLines.size());
        const std::string_view line = jsonLines.substr(0, end);
        jsonLines.remove_prefix(std::min(end + 1, jsonLines.size()));
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
        {
            continue;
        }
        const TraceLine object(line, sourceName + ":" + std::to_string(lineNumber));
        HostEvent event{Op::End};
        const std::string& op = object.text("op");
        bool known = false;
        for (const OpName& entry : opNames)
        {
            if (op == entry.name)
            {
                event.op = entry.op;
                known = true;
            }
        }
        if (!known)
        {
            object.fail("unknown op \"" + op + "\"");
        }
        event.timeMs = object.unsignedNumber("t");
        switch (event.op)
        {
        case Op::Load:
        case Op::Register:
            event.value = object.unsignedNumber("module");
            break;
        case Op::Notify:
            event.number = object.number("reason");
            event.value = static_cast<std::uint64_t>(object.number("result"));
            break;
        case Op::Wait:
            event.value = object.unsignedNumber("ms");
            break;
        case Op::NativeInit:
            event.value = object.unsignedNumber("hash");
            break;
        case Op::NativePush:
            event.value = object.unsignedNumber("slot");
            event.text = object.has("text") ? object.text("text") : "";
            break;
        case Op::NativeCall:
        case Op::KeyPoll:
            event.value = object.unsignedNumber("result");
            event.number = event.op == Op::KeyPoll ? object.number("key") : 0;
            break;
        case Op::ProfileRead:
            event.text = object.text("section");
            event.key = object.text("key");
            event.file = object.text("file");
            event.number = object.number("default");
            event.value = object.unsignedNumber("result");
            break;
        case Op::End:
            event.text = object.text("reason");
            event.number = object.number("misbehaved");
            break;
        }
        events.push_back(event);
    }
    return events;
}

} // namespace sim

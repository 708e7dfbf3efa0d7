#include "sim/trace.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "common/numberText.h"
#include "sim/nativeTable.h"

namespace sim
{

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

namespace
{

template <class... Visitors> struct Overloaded : Visitors...
{
    using Visitors::operator()...;
};
template <class... Visitors> Overloaded(Visitors...) -> Overloaded<Visitors...>;

// One object's fields in order, written straight into the line: a run may have millions.
class JsonLine
{
  public:
    explicit JsonLine(std::string& out) : out_(out) {}
    ~JsonLine() { out_ += '}'; }
    JsonLine(const JsonLine&) = delete;
    JsonLine& operator=(const JsonLine&) = delete;

    void number(const char* name, std::int64_t value) { digits(field(name), value); }
    void unsignedNumber(const char* name, std::uint64_t value) { digits(field(name), value); }
    void hexNumber(const char* name, std::uint64_t value, int width)
    {
        char text[20];
        char* end = std::end(text);
        char* at = end;
        for (int i = 0; i < width || value != 0; ++i, value >>= 4)
        {
            *--at = "0123456789ABCDEF"[value & 0xF];
        }
        field(name).append("\"0x").append(at, end).push_back('"');
    }
    // One of our own names: ASCII that needs no escaping.
    void name(const char* name, std::string_view value)
    {
        field(name).append(1, '"').append(value).push_back('"');
    }
    // ASCII only; what the plug-in passed as a string need not be valid UTF-8.
    void text(const char* name, std::string_view value)
    {
        field(name) += Json(value).dump(-1, ' ', true, Json::error_handler_t::replace);
    }

  private:
    template <class Integer> static void digits(std::string& out, Integer value)
    {
        char text[24];
        out.append(text, std::to_chars(std::begin(text), std::end(text), value).ptr);
    }

    std::string& field(const char* name)
    {
        out_ += first_ ? "{\"" : ",\"";
        first_ = false;
        return out_.append(name).append("\":");
    }

    std::string& out_;
    bool first_ = true;
};

} // namespace

void appendJson(std::string& out, const HostEvent& event)
{
    JsonLine line(out);
    line.unsignedNumber("t", event.timeMs);
    line.name("op", opName(event.op()));
    std::visit(
        Overloaded{
            [&](const hostOp::Load& load) { line.hexNumber("module", load.module, 16); },
            [&](const hostOp::Register& registered)
            { line.hexNumber("module", registered.module, 16); },
            [&](const hostOp::Notify& notify)
            {
                line.number("reason", notify.reason);
                line.number("result", notify.result);
            },
            [&](const hostOp::Wait& wait) { line.unsignedNumber("ms", wait.ms); },
            [&](const hostOp::NativeInit& init)
            {
                line.hexNumber("hash", init.hash, 16);
                if (const NativeInfo* native = findNative(init.hash))
                {
                    line.name("native", native->name);
                }
            },
            [&](const hostOp::NativePush& push)
            {
                line.hexNumber("slot", push.slot, 16);
                if (!push.text.empty())
                {
                    line.text("text", push.text);
                }
            },
            [&](const hostOp::NativeCall& call) { line.hexNumber("result", call.result, 16); },
            [&](const hostOp::KeyPoll& poll)
            {
                line.number("key", poll.key);
                line.hexNumber("result", poll.result, 4);
            },
            [&](const hostOp::ProfileRead& read)
            {
                line.text("section", read.section);
                line.text("key", read.key);
                line.number("default", read.defaultValue);
                line.text("file", read.file);
                line.unsignedNumber("result", read.result);
            },
            [&](const hostOp::End& end)
            {
                line.text("reason", end.reason);
                line.number("misbehaved", end.misbehaved ? 1 : 0);
            },
        },
        event.payload);
}

void writeJsonLines(const std::vector<HostEvent>& events,
                    const std::function<void(std::string_view block)>& write)
{
    std::string block;
    for (const HostEvent& event : events)
    {
        appendJson(block, event);
        block += '\n';
        if (block.size() >= (1 << 20))
        {
            write(block);
            block.clear();
        }
    }
    write(block);
}

std::string toJson(const HostEvent& event)
{
    std::string out;
    appendJson(out, event);
    return out;
}

namespace
{

Payload readPayload(Op op, const TraceLine& object)
{
    switch (op)
    {
    case Op::Load:
        return hostOp::Load{object.unsignedNumber("module")};
    case Op::Register:
        return hostOp::Register{object.unsignedNumber("module")};
    case Op::Notify:
        return hostOp::Notify{object.number("reason"),
                              static_cast<std::int32_t>(object.number("result"))};
    case Op::Wait:
        return hostOp::Wait{object.unsignedNumber("ms")};
    case Op::NativeInit:
        return hostOp::NativeInit{object.unsignedNumber("hash")};
    case Op::NativePush:
        return hostOp::NativePush{object.unsignedNumber("slot"),
                                  object.has("text") ? object.text("text") : ""};
    case Op::NativeCall:
        return hostOp::NativeCall{object.unsignedNumber("result")};
    case Op::KeyPoll:
        return hostOp::KeyPoll{object.number("key"), object.unsignedNumber("result")};
    case Op::ProfileRead:
        return hostOp::ProfileRead{object.text("section"), object.text("key"),
                                   object.number("default"), object.text("file"),
                                   object.unsignedNumber("result")};
    case Op::End:
        break;
    }
    return hostOp::End{object.text("reason"), object.number("misbehaved") != 0};
}

} // namespace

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
        const std::string& op = object.text("op");
        const auto known = std::find_if(std::begin(opNames), std::end(opNames),
                                        [&](const OpName& entry) { return op == entry.name; });
        if (known == std::end(opNames))
        {
            object.fail("unknown op \"" + op + "\"");
        }
        events.push_back({object.unsignedNumber("t"), readPayload(known->op, object)});
    }
    return events;
}

} // namespace sim

#include "sim/trace.h"

#include <cstdio>
#include <map>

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

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += c;
        }
        else if (byte < 0x20 || byte >= 0x7F)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        }
        else
        {
            out += c;
        }
    }
    return out + "\"";
}

std::string quotedHex(std::uint64_t value, int digits)
{
    // Appended in steps: GCC 12 at -O3 warns falsely about the one-expression form.
    std::string text = "\"";
    text += hex(value, digits);
    text += '"';
    return text;
}

// The fields of one flat JSON object: strings kept as text, numbers as their digits.
class FlatObject
{
  public:
    FlatObject(std::string_view line, const std::string& where) : where_(where)
    {
        std::size_t at = skip(line, 0);
        expect(line, at, '{');
        at = skip(line, at);
        while (at < line.size() && line[at] != '}')
        {
            const std::string name = string(line, at);
            at = skip(line, at);
            expect(line, at, ':');
            at = skip(line, at);
            fields_[name] = line[at] == '"' ? string(line, at) : digits(line, at);
            at = skip(line, at);
            if (at < line.size() && line[at] == ',')
            {
                at = skip(line, at + 1);
            }
        }
        expect(line, at, '}');
        if (skip(line, at) != line.size())
        {
            fail("text after the object");
        }
    }

    bool has(const std::string& name) const { return fields_.count(name) != 0; }

    const std::string& text(const std::string& name) const
    {
        const auto found = fields_.find(name);
        if (found == fields_.end())
        {
            fail("no field \"" + name + "\"");
        }
        return found->second;
    }

    // Decimal, or a "0x..." string.
    std::uint64_t unsignedNumber(const std::string& name) const
    {
        return static_cast<std::uint64_t>(number(name));
    }

    std::int64_t number(const std::string& name) const
    {
        const std::optional<ParsedInteger> parsed = parseInteger(text(name));
        if (!parsed)
        {
            fail("field \"" + name + "\" is not a number");
        }
        return parsed->negative ? -static_cast<std::int64_t>(parsed->magnitude)
                                : static_cast<std::int64_t>(parsed->magnitude);
    }

    [[noreturn]] void fail(const std::string& message) const
    {
        throw TraceError(where_ + ": " + message);
    }

  private:
    static std::size_t skip(std::string_view line, std::size_t at)
    {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
        {
            ++at;
        }
        return at;
    }

    void expect(std::string_view line, std::size_t& at, char c) const
    {
        if (at >= line.size() || line[at] != c)
        {
            fail(std::string("expected '") + c + "'");
        }
        ++at;
    }

    std::string string(std::string_view line, std::size_t& at) const
    {
        expect(line, at, '"');
        std::string out;
        while (at < line.size() && line[at] != '"')
        {
            if (line[at] == '\\' && at + 1 < line.size())
            {
                ++at;
                if (line[at] == 'u' && at + 4 < line.size())
                {
                    out += static_cast<char>(
                        std::stoi(std::string(line.substr(at + 1, 4)), nullptr, 16));
                    at += 4;
                }
                else
                {
                    out += line[at];
                }
            }
            else
            {
                out += line[at];
            }
            ++at;
        }
        expect(line, at, '"');
        return out;
    }

    std::string digits(std::string_view line, std::size_t& at) const
    {
        const std::size_t start = at;
        while (at < line.size() && (line[at] == '-' || (line[at] >= '0' && line[at] <= '9')))
        {
            ++at;
        }
        if (at == start)
        {
            fail("expected a string or a number");
        }
        return std::string(line.substr(start, at - start));
    }

    std::string where_;
    std::map<std::string, std::string> fields_;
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
    std::string out =
        "{\"t\":" + std::to_string(event.timeMs) + ",\"op\":" + quoted(opName(event.op));
    switch (event.op)
    {
    case Op::Load:
    case Op::Register:
        out += ",\"module\":" + quotedHex(event.value, 16);
        break;
    case Op::Notify:
        out += ",\"reason\":" + std::to_string(event.number) +
               ",\"result\":" + std::to_string(static_cast<std::int32_t>(event.value));
        break;
    case Op::Wait:
        out += ",\"ms\":" + std::to_string(event.value);
        break;
    case Op::NativeInit:
        out += ",\"hash\":" + quotedHex(event.value, 16);
        if (const NativeInfo* native = findNative(event.value))
        {
            out += ",\"native\":" + quoted(native->name);
        }
        break;
    case Op::NativePush:
        out += ",\"slot\":" + quotedHex(event.value, 16);
        if (!event.text.empty())
        {
            out += ",\"text\":" + quoted(event.text);
        }
        break;
    case Op::NativeCall:
        out += ",\"result\":" + quotedHex(event.value, 16);
        break;
    case Op::KeyPoll:
        out +=
            ",\"key\":" + std::to_string(event.number) + ",\"result\":" + quotedHex(event.value, 4);
        break;
    case Op::ProfileRead:
        out += ",\"section\":" + quoted(event.text) + ",\"key\":" + quoted(event.key) +
               ",\"default\":" + std::to_string(event.number) + ",\"file\":" + quoted(event.file) +
               ",\"result\":" + std::to_string(event.value);
        break;
    case Op::End:
        out += ",\"reason\":" + quoted(event.text) +
               ",\"misbehaved\":" + std::string(event.number != 0 ? "1" : "0");
        break;
    }
    return out + "}";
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
        const FlatObject object(line, sourceName + ":" + std::to_string(lineNumber));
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

/*
 * Writes host events as JSON, one object per line, and reads such lines back into events. Each
 * operation type describes its fields once, in a fields function that gets either a JsonLine,
 * which writes them, or a FieldReader, which fills them in. The two classes must therefore offer
 * the same methods, and a field added to an operation goes both ways. TraceLine parses one line
 * for the reader and throws a TraceError that names the place of the fault.
 */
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

using Json = nlohmann::ordered_json;

// One line's object, read with the line's place for messages.
class TraceLine
{
  public:
    // where_ has to be set before anything is parsed, as fail() puts it into the message.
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
        // Whole numbers only; 1.5 is no integer and no string, so it fails below. An unsigned
        // number above the signed 64-bit range keeps its bits here.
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

    // The cast undoes the signed detour of number(), so a value with its top bit set, such as
    // "0xFFFFFFFFFFFFFFFF", comes back unchanged.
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

std::string_view opName(const HostEvent& event)
{
    // Every payload type has to have a name, or the visitor does not compile.
    return std::visit([](const auto& op) { return op.name; }, event.payload);
}

namespace
{

// One object's fields in order, written straight into the line: a run may have millions.
class JsonLine
{
  public:
    explicit JsonLine(std::string& out) : out_(out) {}
    // Closes the object, so the line is complete only once the JsonLine has gone out of scope.
    // Copying is forbidden because each copy would add a brace of its own.
    ~JsonLine() { out_ += '}'; }
    JsonLine(const JsonLine&) = delete;
    JsonLine& operator=(const JsonLine&) = delete;

    // Written as bare digits, whereas hex() writes a quoted string; TraceLine::number reads both.
    template <class Integer> void number(const char* name, Integer value)
    {
        digits(field(name), value);
    }
    void flag(const char* name, bool value) { number(name, value ? 1 : 0); }
    void hex(const char* name, std::uint64_t value, int width)
    {
        char text[20];
        char* end = std::end(text);
        char* at = end;
        // Fills the buffer from its end, lowest digit first, with at least width digits and more
        // if the value needs them: 0x1F at width 4 becomes "0x001F". A width above 20 would run
        // past the buffer.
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
        // Bytes that are not UTF-8 become the replacement character, where the default of dump
        // would throw. Such a string therefore does not read back as the bytes it had.
        field(name) += Json(value).dump(-1, ' ', true, Json::error_handler_t::replace);
    }
    void optionalText(const char* name, std::string_view value)
    {
        // An empty text leaves its field out, and FieldReader reads a missing field as empty, so
        // the two agree.
        if (!value.empty())
        {
            text(name, value);
        }
    }
    void nativeName(const char* name, std::uint64_t hash)
    {
        // An extra for people reading the trace: a hash without a known native gets no name, and
        // FieldReader ignores the field.
        if (const NativeInfo* native = findNative(hash))
        {
            // The parameter hides the method of the same name, hence this->.
            this->name(name, native->name);
        }
    }

  private:
    template <class Integer> static void digits(std::string& out, Integer value)
    {
        char text[24];
        out.append(text, std::to_chars(std::begin(text), std::end(text), value).ptr);
    }

    // Writes the brace or comma and the quoted name, then returns the line; the caller must append
    // exactly one value to it.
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
    // Ends with this function, which is what appends the closing brace before the caller adds a
    // line break.
    JsonLine line(out);
    line.number("t", event.timeMs);
    std::visit(
        [&](const auto& op)
        {
            line.name("op", op.name);
            op.fields(op, line);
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
        // Hands over blocks of about 1 MiB instead of single lines. A block ends after a whole
        // event, so it may be a little larger and no line is split between two.
        if (block.size() >= (1 << 20))
        {
            write(block);
            block.clear();
        }
    }
    // Whatever is left. This call is made even when the block is empty, so write must accept an
    // empty view.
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

// The fields of one operation, read from its line as the operation describes them.
class FieldReader
{
  public:
    explicit FieldReader(const TraceLine& line) : line_(line) {}

    // Narrows without a range check: a number too large for the field loses its upper bits.
    template <class Integer> void number(const char* name, Integer& value)
    {
        value = static_cast<Integer>(line_.number(name));
    }
    void hex(const char* name, std::uint64_t& value, int) { number(name, value); }
    void flag(const char* name, bool& value) { value = line_.number(name) != 0; }
    void text(const char* name, std::string& value) { value = line_.text(name); }
    void optionalText(const char* name, std::string& value)
    {
        value = line_.has(name) ? line_.text(name) : "";
    }
    // Nothing to read, as the name follows from the hash, which has a field of its own.
    void nativeName(const char*, std::uint64_t) {}

  private:
    const TraceLine& line_;
};

// The operation of that name, read from its line; none when no operation has the name.
template <std::size_t kind = 0>
std::optional<Payload> readPayload(std::string_view name, const TraceLine& line)
{
    // Ends the recursion, which tries the alternatives of Payload in order. It must be decided at
    // compile time, since there is no alternative with this index.
    if constexpr (kind == std::variant_size_v<Payload>)
    {
        return std::nullopt;
    }
    else
    {
        using Kind = std::variant_alternative_t<kind, Payload>;
        if (name != Kind::name)
        {
            return readPayload<kind + 1>(name, line);
        }
        // Value-initialized, so a member that fields does not mention is not left with a random
        // value.
        Kind op{};
        FieldReader reader(line);
        Kind::fields(op, reader);
        return Payload(std::move(op));
    }
}

} // namespace

std::vector<HostEvent> parseTrace(std::string_view jsonLines, const std::string& sourceName)
{
    std::vector<HostEvent> events;
    int lineNumber = 0;
    while (!jsonLines.empty())
    {
        ++lineNumber;
        // A last line without a line break reaches to the end of the text; the second min below
        // then keeps the removal from going past it.
        const std::size_t end = std::min(jsonLines.find('\n'), jsonLines.size());
        const std::string_view line = jsonLines.substr(0, end);
        jsonLines.remove_prefix(std::min(end + 1, jsonLines.size()));
        // Blank lines are skipped but have been counted, so messages still give the right line.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
        {
            continue;
        }
        const TraceLine object(line, sourceName + ":" + std::to_string(lineNumber));
        const std::string op = object.text("op");
        // The name decides which fields are needed, so "op" is read first. Fields that the
        // operation does not ask for are ignored; a missing one throws.
        std::optional<Payload> payload = readPayload(op, object);
        if (!payload)
        {
            object.fail("unknown op \"" + op + "\"");
        }
        events.push_back({object.unsignedNumber("t"), std::move(*payload)});
    }
    return events;
}

} // namespace sim

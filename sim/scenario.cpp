/*
 * Turns scenario text into a Scenario and throws a ScenarioError at the first fault, so a caller
 * gets a whole scenario or none. parseScenarioFile refuses NUL bytes and hands the text to
 * parseScenario, which takes it line by line, splits each line into words and passes these to
 * parseLine. That picks the directive by the first word and fills the shared Scenario, with a
 * LineParser that checks numbers and puts file and line into its messages. The size check stands
 * apart: nothing here calls it, so a caller has to.
 */
#include "sim/scenario.h"

#include <algorithm>
#include <limits>

#include "common/numberText.h"
#include "common/printableText.h"
#include "common/textLines.h"

namespace sim
{

using common::ParsedInteger;
using common::parseInteger;

namespace
{

// A token or line as a message shows it: control bytes and what is not UTF-8 written \xNN, so
// that no message clears a terminal or turns invalid; long ones cut, at a character's start.
std::string shown(std::string_view raw)
{
    // Escaping comes before measuring because it lengthens the text: 12 control bytes become 48
    // characters and are cut at 40, while the message still says 12 bytes, the size of the raw
    // text.
    const std::string printable = common::printable(raw);
    const std::string_view text = printable;
    constexpr std::size_t longest = 40;
    if (text.size() <= longest)
    {
        return std::string(text);
    }
    std::size_t cut = longest;
    // text[cut] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut would split a character, so it moves back: a two-byte character at 39 and 40 is dropped
    // whole and 39 bytes stay.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(raw.size()) + " bytes)";
}

// Whether lowest <= value <= highest, for any 64-bit value and bounds.
bool inRange(ParsedInteger value, std::int64_t lowest, std::int64_t highest)
{
    // The distance from zero of a bound, exact even for the lowest 64-bit value.
    const auto below = [](std::int64_t bound) { return 0 - static_cast<std::uint64_t>(bound); };
    // "-0" has a sign but no magnitude; it counts as plain zero and goes on to the test further
    // down.
    if (value.negative && value.magnitude != 0)
    {
        // Below zero a larger magnitude is a lower value, so the comparisons turn round: -5 lies
        // within -10 to -3 because 5 <= 10 and 5 >= 3.
        return lowest < 0 && value.magnitude <= below(lowest) &&
               (highest < 0 ? value.magnitude >= below(highest) : true);
    }
    return highest >= 0 && value.magnitude <= static_cast<std::uint64_t>(highest) &&
           (lowest <= 0 || value.magnitude >= static_cast<std::uint64_t>(lowest));
}

// Splits at blanks; a '#' ends the line even inside a word, so "run 5 ms#x" gives run, 5 and ms. A
// blank or comment line gives no words. The words are views into the line and hold only as long as
// its text does.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < line.size())
    {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos || line[start] == '#')
        {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t\r#", start), line.size());
        result.push_back(line.substr(start, end - start));
        at = end;
    }
    return result;
}

class LineParser
{
  public:
    LineParser(const std::string& fileName, int lineNumber)
        : fileName_(fileName), lineNumber_(lineNumber)
    {
    }

    // Does not return, so callers go on after it without an else, as number() does when it
    // dereferences parsed.
    [[noreturn]] void fail(ScenarioFault fault, const std::string& message) const
    {
        throw ScenarioError(fault, fileName_ + ":" + std::to_string(lineNumber_) + ": " + message);
    }

    int lineNumber() const { return lineNumber_; }

    // Decimal or 0x-prefixed hexadecimal, optionally negative, within [lowest, highest].
    std::int64_t number(std::string_view word, std::int64_t lowest, std::int64_t highest,
                        const char* what) const
    {
        const std::optional<ParsedInteger> parsed = parseInteger(word);
        if (!parsed)
        {
            fail(ScenarioFault::malformed,
                 std::string("expected ") + what + ", found '" + shown(word) + "'");
        }
        if (!inRange(*parsed, lowest, highest))
        {
            fail(ScenarioFault::outOfRange, std::string(what) + " '" + shown(word) +
                                                "' is out of range (" + std::to_string(lowest) +
                                                " to " + std::to_string(highest) + ")");
        }
        // Two's complement: the one conversion that also holds the lowest 64-bit value.
        return static_cast<std::int64_t>(parsed->negative ? 0 - parsed->magnitude
                                                          : parsed->magnitude);
    }

    // A 32-bit answer: signed, or a bit pattern such as a hash written unsigned.
    std::int32_t answer(std::string_view word) const
    {
        // The range joins the signed and the unsigned 32-bit one, so "-1" and "0xFFFFFFFF" are
        // both taken, and the casts turn both into -1.
        const std::int64_t value =
            number(word, std::numeric_limits<std::int32_t>::min(),
                   std::numeric_limits<std::uint32_t>::max(), "a 32-bit answer");
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

  private:
    // A reference, not a copy: the name has to outlive the parser, which parseScenario makes anew
    // for each line that has words.
    const std::string& fileName_;
    int lineNumber_;
};

// 2^40 ms, nearly 35 years of virtual time; the bound itself is still allowed.
constexpr std::int64_t maxTime = std::int64_t{1} << 40;

void parseKey(const LineParser& parser, const std::vector<std::string_view>& w,
              std::uint64_t timeMs, Scenario& scenario)
{
    if (w.size() != 5)
    {
        parser.fail(ScenarioFault::malformed, "expected 'at TIME key CODE down|up|STATE'");
    }
    KeyChange change{timeMs, static_cast<std::int32_t>(parser.number(w[3], 0, 255, "a key code")),
                     0};
    if (w[4] == "down")
    {
        // The top bit is the one GetAsyncKeyState sets for a key held down. As a signed 16-bit
        // value it is negative; "up" keeps the 0 set above.
        change.state = static_cast<std::int16_t>(0x8000);
    }
    else if (w[4] != "up")
    {
        change.state = static_cast<std::int16_t>(parser.number(w[4], 0, 0xFFFF, "a key state"));
    }
    scenario.keys.push_back(change);
}

void parseAnswer(const LineParser& parser, const std::vector<std::string_view>& w,
                 std::uint64_t timeMs, Scenario& scenario)
{
    // Names the native by its table entry: the AnswerChange keeps this pointer, so the entry has
    // to outlive the scenario. The caller has made sure that w[2] exists.
    const NativeInfo* native = findNative(w[2]);
    if (native == nullptr)
    {
        parser.fail(ScenarioFault::unknownNative, "unknown native '" + shown(w[2]) + "'");
    }
    if (!native->answers)
    {
        parser.fail(ScenarioFault::unscriptable,
                    "the game gives no answer to " + std::string(w[2]) + " to script");
    }
    AnswerChange change{timeMs, native, false, 0, {}};
    std::size_t at = 3;
    // Only this native takes a word before the "=". In "at 500 IS_PED_ARMED 7 = 1 0" the 7 becomes
    // the mask, at moves on to the "=" and the values are 1 and 0. For other natives such a word
    // fails the form check below.
    if (native->name == "IS_PED_ARMED" && at < w.size() && w[at] != "=")
    {
        change.hasMask = true;
        change.mask = parser.answer(w[at++]);
    }
    // The order matters: w[at] may be read only once at is known to be in range. The last test
    // refuses an "=" with nothing after it, so values is never empty.
    if (at >= w.size() || w[at] != "=" || at + 1 == w.size())
    {
        parser.fail(ScenarioFault::malformed,
                    "expected 'at TIME " + std::string(w[2]) +
                        (native->name == "IS_PED_ARMED" ? " [MASK]" : "") + " = VALUE...'");
    }
    for (++at; at < w.size(); ++at)
    {
        change.values.push_back(parser.answer(w[at]));
    }
    scenario.answers.push_back(change);
}

// Where each directive that may be given once was given, 0 for not yet.
struct OnceOnlyLines
{
    int run = 0;
    int resultUpperBytes = 0;
};

// Line numbers start at 1, which leaves 0 free to mean "not yet given". The caller's own counter
// is updated, one for each such directive.
void takeOnce(const LineParser& parser, std::string_view directive, int& givenAt)
{
    if (givenAt != 0)
    {
        parser.fail(ScenarioFault::repeated, "'" + std::string(directive) +
                                                 "' is given a second time (first on line " +
                                                 std::to_string(givenAt) + ")");
    }
    givenAt = parser.lineNumber();
}

// Needs at least one word, as w[0] is read unchecked; parseScenario skips lines without words.
void parseLine(const LineParser& parser, const std::vector<std::string_view>& w, Scenario& scenario,
               OnceOnlyLines& once)
{
    if (w[0] == "run")
    {
        takeOnce(parser, w[0], once.run);
        if (w.size() != 3 || (w[2] != "ms" && w[2] != "iterations"))
        {
            parser.fail(ScenarioFault::malformed, "expected 'run N ms' or 'run N iterations'");
        }
        // Bounded so that a run always ends within seconds of real time.
        const bool milliseconds = w[2] == "ms";
        // A limit of 0 is refused in either unit. Without a run line the defaults of Scenario
        // stay: 10000 ms.
        scenario.limitKind = milliseconds ? RunLimit::Milliseconds : RunLimit::Iterations;
        scenario.limit = static_cast<std::uint64_t>(
            parser.number(w[1], 1, milliseconds ? 600000 : 40000,
                          milliseconds ? "a run time in ms" : "an iteration count"));
    }
    else if (w[0] == "result-upper-bytes")
    {
        takeOnce(parser, w[0], once.resultUpperBytes);
        if (w.size() != 2)
        {
            parser.fail(ScenarioFault::malformed, "expected 'result-upper-bytes VALUE'");
        }
        scenario.resultUpperBytes =
            static_cast<std::uint32_t>(parser.number(w[1], 0, 0xFFFFFFFF, "a 32-bit value"));
    }
    else if (w[0] == "at")
    {
        // Only the three words read here are checked; parseKey and parseAnswer check the rest of
        // their forms.
        if (w.size() < 3)
        {
            parser.fail(ScenarioFault::malformed,
                        "expected 'at TIME key ...' or 'at TIME NATIVE = VALUE'");
        }
        const auto timeMs =
            static_cast<std::uint64_t>(parser.number(w[1], 0, maxTime, "a time in ms"));
        if (w[2] == "key")
        {
            parseKey(parser, w, timeMs, scenario);
        }
        else
        {
            parseAnswer(parser, w, timeMs, scenario);
        }
    }
    else
    {
        parser.fail(ScenarioFault::unknownDirective,
                    "unknown directive '" + shown(w[0]) +
                        "' (expected 'run', 'result-upper-bytes' or 'at')");
    }
}

} // namespace

Scenario parseScenario(std::string_view text, const std::string& fileName)
{
    // Editors that save "UTF-8 with BOM" put an invisible mark first.
    if (text.starts_with("\xEF\xBB\xBF"))
    {
        text.remove_prefix(3);
    }
    Scenario scenario;
    OnceOnlyLines once;
    int lineNumber = 0;
    // takeLine shortens text, which ends the loop. Lines without words are counted too, so that
    // messages give the line an editor shows. Empty text gives a Scenario of defaults.
    while (!text.empty())
    {
        ++lineNumber;
        const std::vector<std::string_view> w = words(common::takeLine(text));
        if (!w.empty())
        {
            parseLine(LineParser(fileName, lineNumber), w, scenario, once);
        }
    }
    return scenario;
}

void checkScenarioSize(std::uint64_t bytes, const std::string& fileName)
{
    // A file of exactly the limit, 67108864 bytes, still passes.
    if (bytes > maxScenarioBytes)
    {
        throw ScenarioError(ScenarioFault::tooLarge,
                            fileName + ": " + std::to_string(bytes) +
                                " bytes is too large for a scenario file (at most " +
                                std::to_string(maxScenarioBytes) + ")");
    }
}

Scenario parseScenarioFile(const std::string& contents, const std::string& fileName)
{
    // Looked for in the whole contents before any line is parsed, so a binary file is reported as
    // such and not as an unknown directive.
    if (const std::size_t nul = contents.find('\0'); nul != std::string::npos)
    {
        throw ScenarioError(ScenarioFault::notText,
                            fileName + ":" + std::to_string(common::lineNumberAt(contents, nul)) +
                                ": a NUL byte, so not a text file");
    }
    return parseScenario(contents, fileName);
}

} // namespace sim

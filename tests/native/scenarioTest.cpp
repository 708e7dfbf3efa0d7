// Scenario files: every numeric field within its own range, line ends from any editor, and
// messages that name the file and line.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include "sim/scenario.h"

using namespace sim;

namespace
{

// A scenario refused: what is wrong, and the message; none when it is accepted.
struct Refusal
{
    ScenarioFault fault;
    std::string message;
};

// Turns the parser's exception into a value, so a test can compare fault and message together.
// Only ScenarioError is caught; another exception escapes and fails the test. The name "s" given
// here is the "s:" at the start of the expected messages.
std::optional<Refusal> refusalOf(const std::string& text)
{
    try
    {
        parseScenario(text, "s");
        return std::nullopt;
    }
    catch (const ScenarioError& error)
    {
        return Refusal{error.fault(), error.what()};
    }
}

// The message a scenario is refused with, or "accepted".
std::string refusal(const std::string& text)
{
    const std::optional<Refusal> why = refusalOf(text);
    return why ? why->message : "accepted";
}

} // namespace

TEST(Scenario, BadLinesAreReportedWithFileAndLine)
{
    // Built once and used both as input and, cut to 40 bytes, in the expected message.
    const std::string longWord(10'000'000, 'x');
    struct BadLine
    {
        std::string text;
        ScenarioFault fault;
        std::string message;
    };
    const std::vector<BadLine> cases = {
        {"run 5 seconds", ScenarioFault::malformed,
         "s:1: expected 'run N ms' or 'run N iterations'"},
        {"# fine\n\nat 100 IS_PED_FLYING = 1", ScenarioFault::unknownNative,
         "s:3: unknown native 'IS_PED_FLYING'"},
        {"at soon key 73 down", ScenarioFault::malformed,
         "s:1: expected a time in ms, found 'soon'"},
        {"at 0 key 300 down", ScenarioFault::outOfRange,
         "s:1: a key code '300' is out of range (0 to 255)"},
        {"at 0 key 73 sideways", ScenarioFault::malformed,
         "s:1: expected a key state, found 'sideways'"},
        {"at 0 IS_PED_ARMED 4 1", ScenarioFault::malformed,
         "s:1: expected 'at TIME IS_PED_ARMED [MASK] = VALUE...'"},
        {"at 0 HAS_PED_GOT_WEAPON =", ScenarioFault::malformed,
         "s:1: expected 'at TIME HAS_PED_GOT_WEAPON = VALUE...'"},
        {"at 0 PLAYER_PED_ID = 4294967296", ScenarioFault::outOfRange,
         "s:1: a 32-bit answer '4294967296' is out of range (-2147483648 to 4294967295)"},
        {"at 0 TASK_PLAY_ANIM = 1", ScenarioFault::unscriptable,
         "s:1: the game gives no answer to TASK_PLAY_ANIM to script"},
        {"run 600001 ms", ScenarioFault::outOfRange,
         "s:1: a run time in ms '600001' is out of range (1 to 600000)"},
        {"run 10 ms\nfly", ScenarioFault::unknownDirective,
         "s:2: unknown directive 'fly' (expected 'run', 'result-upper-bytes' or 'at')"},
        {"run 10 ms\n# later\nrun 20 ms", ScenarioFault::repeated,
         "s:3: 'run' is given a second time (first on line 1)"},
        {"result-upper-bytes 1\nresult-upper-bytes 1", ScenarioFault::repeated,
         "s:2: 'result-upper-bytes' is given a second time (first on line 1)"},
        // A huge token is shown cut, and a cut never splits a character.
        {"at 0 " + longWord + " = 1", ScenarioFault::unknownNative,
         "s:1: unknown native '" + longWord.substr(0, 40) + "... (10000000 bytes)'"},
        {"at 0 key 73 " + std::string(39, 'x') + "\u00e9\u00e9", ScenarioFault::malformed,
         "s:1: expected a key state, found '" + std::string(39, 'x') + "... (43 bytes)'"},
        // Control bytes and what is not UTF-8 are shown escaped, never passed to a terminal.
        {"at 0 key 73 \x1b[2J", ScenarioFault::malformed,
         "s:1: expected a key state, found '\\x1B[2J'"},
        {"at 0 key 73 \xFFup", ScenarioFault::malformed,
         "s:1: expected a key state, found '\\xFFup'"},
    };
    for (const BadLine& c : cases)
    {
        const std::optional<Refusal> why = refusalOf(c.text);
        // Asserted, since the lines below dereference the refusal. The text is cut to 80
        // characters in each failure message because one case is ten million bytes long.
        ASSERT_TRUE(why) << c.text.substr(0, 80);
        EXPECT_EQ(why->fault, c.fault) << c.text.substr(0, 80);
        EXPECT_EQ(why->message, c.message) << c.text.substr(0, 80);
    }
}

TEST(Scenario, EveryNumberIsCheckedAgainstItsOwnRange)
{
    // One numeric field of the format: the line to put a number in, its limits as the message
    // prints them, and how to read the number back. A new field needs only a new entry in the
    // table below.
    struct Field
    {
        std::string before, after; // the line around the number
        std::int64_t lowest, highest;
        std::string what;
        // Reads the number out of the parsed scenario, so the test sees what was kept and not
        // merely that the line was accepted.
        std::function<std::int64_t(const Scenario&)> stored;
        // A mask applied to both sides of the comparison. With the low 32 bits kept, a stored -1
        // and a written 4294967295 both become 4294967295 and compare equal.
        std::int64_t storedBits; // a 32-bit answer 4294967295 reads back as -1
    };
    // All 64 bits set, so masking with it changes nothing: such a field must read back exactly as
    // written.
    constexpr std::int64_t all = -1;
    constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
    // Serves both as an upper limit and as the mask that keeps the low 32 bits.
    constexpr std::int64_t uint32Max = std::numeric_limits<std::uint32_t>::max();
    // Both forms of "run" are read back from the same member, limit, yet each has its own range:
    // 600000 for milliseconds and 40000 for iterations. The 32-bit answers take signed and
    // unsigned spellings alike, hence the range from -2147483648 to 4294967295.
    const std::vector<Field> fields = {
        {"run ", " ms", 1, 600000, "a run time in ms",
         [](const Scenario& s) { return static_cast<std::int64_t>(s.limit); }, all},
        {"run ", " iterations", 1, 40000, "an iteration count",
         [](const Scenario& s) { return static_cast<std::int64_t>(s.limit); }, all},
        {"at ", " key 73 down", 0, std::int64_t{1} << 40, "a time in ms",
         [](const Scenario& s) { return static_cast<std::int64_t>(s.keys.at(0).timeMs); }, all},
        {"at 0 key ", " down", 0, 255, "a key code",
         [](const Scenario& s) { return std::int64_t{s.keys.at(0).virtualKey}; }, all},
        {"at 0 key 73 ", "", 0, 0xFFFF, "a key state",
         [](const Scenario& s) { return std::int64_t{s.keys.at(0).state}; }, 0xFFFF},
        {"at 0 PLAYER_PED_ID = ", "", int32Min, uint32Max, "a 32-bit answer",
         [](const Scenario& s) { return std::int64_t{s.answers.at(0).values.at(0)}; }, uint32Max},
        {"at 0 IS_PED_ARMED ", " = 1", int32Min, uint32Max, "a 32-bit answer",
         [](const Scenario& s) { return std::int64_t{s.answers.at(0).mask}; }, uint32Max},
        {"result-upper-bytes ", "", 0, uint32Max, "a 32-bit value",
         [](const Scenario& s) { return std::int64_t{s.resultUpperBytes}; }, all},
    };
    for (const Field& field : fields)
    {
        const auto line = [&](const std::string& number)
        { return field.before + number + field.after; };
        // Parses outside refusalOf on purpose: a refusal throws and fails the test, and the trace
        // names the line that was tried.
        const auto accepted = [&](std::int64_t value)
        {
            SCOPED_TRACE(line(std::to_string(value)));
            const Scenario scenario = parseScenario(line(std::to_string(value)), "s");
            EXPECT_EQ(field.stored(scenario) & field.storedBits, value & field.storedBits);
        };
        const auto refused = [&](const std::string& number, const std::string& message)
        { EXPECT_EQ(refusal(line(number)), "s:1: " + message); };
        // The message repeats the number as it was typed. For a key code of 256 it reads: a key
        // code '256' is out of range (0 to 255).
        const auto outOfRange = [&](const std::string& number)
        {
            return field.what + " '" + number + "' is out of range (" +
                   std::to_string(field.lowest) + " to " + std::to_string(field.highest) + ")";
        };
        // Whether 0 and -1 are allowed depends on the field, so each is sorted by the field's own
        // limits: -1 is accepted as an answer of PLAYER_PED_ID and refused as a key code, while 0
        // is a valid key code but no valid run time.
        for (std::int64_t value : {field.lowest, field.highest, std::int64_t{0}, std::int64_t{-1}})
        {
            if (value >= field.lowest && value <= field.highest)
            {
                accepted(value);
            }
            else
            {
                refused(std::to_string(value), outOfRange(std::to_string(value)));
            }
        }
        // One step outside each limit. The limits are held in 64 bits, so even -2147483648 - 1
        // does not overflow.
        refused(std::to_string(field.lowest - 1), outOfRange(std::to_string(field.lowest - 1)));
        refused(std::to_string(field.highest + 1), outOfRange(std::to_string(field.highest + 1)));
        // The lowest signed and the highest unsigned 64-bit numbers are still understood as
        // numbers and get the range message.
        refused("-9223372036854775808", outOfRange("-9223372036854775808"));
        refused("18446744073709551615", outOfRange("18446744073709551615"));
        // The first is one more than the highest unsigned 64-bit number. Neither can be held in 64
        // bits, so the message changes from "out of range" to "expected ..., found ...".
        for (const std::string tooLong : {"18446744073709551616", "-99999999999999999999"})
        {
            refused(tooLong, "expected " + field.what + ", found '" + tooLong + "'");
        }
    }
}

TEST(Scenario, AnyEditorsLineEndsAndMarkReadTheSame)
{
    // The empty line and the trailing comment are there on purpose: both must survive each kind of
    // line end without shifting the count.
    const std::string lines[] = {"at 100 key 73 down", "at 200 key 73 up # released", "",
                                 "run 300 ms"};
    // The second mark is the UTF-8 byte order mark, which some editors put at the start of a file.
    for (const std::string mark : {"", "\xEF\xBB\xBF"})
    {
        for (const std::string end : {"\n", "\r\n", "\r"})
        {
            // Printed with escapes, since the mark and the line ends would be invisible in a
            // failure message.
            SCOPED_TRACE(testing::PrintToString(mark + end));
            std::string text = mark;
            for (const std::string& line : lines)
            {
                text += line + end;
            }
            const Scenario scenario = parseScenario(text, "s");
            ASSERT_EQ(scenario.keys.size(), 2u);
            EXPECT_EQ(scenario.keys[1].timeMs, 200u);
            EXPECT_EQ(scenario.limit, 300u);
            // Line numbers count the same way.
            EXPECT_EQ(
                refusal(text + "fly" + end),
                "s:5: unknown directive 'fly' (expected 'run', 'result-upper-bytes' or 'at')");
        }
    }
}

TEST(Scenario, FilesThatAreNotScenariosAreRefusedBeforeTheyAreRead)
{
    // The limit itself is still accepted; only a larger size is refused.
    EXPECT_NO_THROW(checkScenarioSize(maxScenarioBytes, "big.scenario"));
    try
    {
        // The check takes a size and a name, so no file of 3 GiB is needed. The 64-bit type
        // matters, as 3 << 30 does not fit a 32-bit signed int.
        checkScenarioSize(std::uint64_t{3} << 30, "big.scenario");
        // Reached when nothing was thrown; without it an accepted size would pass the test
        // unnoticed.
        ADD_FAILURE() << "a 3 GiB file was accepted";
    }
    catch (const ScenarioError& error)
    {
        EXPECT_EQ(error.fault(), ScenarioFault::tooLarge);
        EXPECT_STREQ(error.what(), "big.scenario: 3221225472 bytes is too large for a scenario "
                                   "file (at most 67108864)");
    }
    // The NUL's line counted as the lines are read: CR, LF and CRLF each end one.
    for (const std::string& before :
         {std::string("run 10 ms\n"), std::string("# a\rrun 10 ms\r\n")})
    {
        try
        {
            // The length is given because a plain literal "\0" would convert to an empty string,
            // and no NUL would reach the parser.
            parseScenarioFile(before + std::string("\0", 1), "binary.scenario");
            ADD_FAILURE() << "a NUL byte was taken";
        }
        catch (const ScenarioError& error)
        {
            EXPECT_EQ(error.fault(), ScenarioFault::notText);
            const std::string line = before.size() > 10 ? "3" : "2";
            EXPECT_EQ(error.what(), "binary.scenario:" + line + ": a NUL byte, so not a text file");
        }
    }
}

// The simulated game given what a new user gives it: odd file names, bad arguments, runs at once
// and mangled scenarios. It answers right or refuses with a clear message; it never hangs or
// reports a run that the scenario did not ask for.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <random>

#include "sim/scenario.h"
#include "tests/wine/wineRun.h"

namespace fs = std::filesystem;

namespace
{

// The path is absolute where the source folder is, because each run below has its case folder as
// working directory and a relative one would not be found from there.
const fs::path simulateScript = fs::path(QUENDRIL_SOURCE_DIR) / "scripts/simulate.sh";

// Runs the script with these arguments from the folder, so relative names in them are looked up
// there. The log name is joined to the folder, and a test that makes many runs can give each its
// own.
CommandResult simulate(const std::vector<std::string>& arguments, const fs::path& folder,
                       const std::string& log = "log")
{
    // After 120 seconds timeout ends the run with status 124. The tests expect 0 or 2, so a hang
    // shows up as a failed status check.
    std::vector<std::string> command = {"timeout", "120", "bash", simulateScript.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runCommand(command, folder, folder / log);
}

// The JSON library checks the encoding only when it writes a string out: dump() in its default
// strict mode throws type_error at the first bad byte. Building the value alone would accept
// anything.
bool validUtf8(const std::string& text)
{
    try
    {
        (void)nlohmann::json(text).dump();
        return true;
    }
    catch (const nlohmann::json::type_error&)
    {
        return false;
    }
}

// Text that tells of a crash, rather than a message of ours.
bool showsACrash(const std::string& err)
{
    // Matching is by plain substring and case-sensitive. One hit is enough, so a scenario message
    // that held one of these words would count as a crash too.
    for (const char* sign : {"crashed", "Unhandled", "terminate called", "Assertion", "backtrace"})
    {
        if (err.find(sign) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(SimulatorInput, AnyNameLinuxCanOpenRunsAndIsShownAsUtf8)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    const std::string scenario = sourceFile("scenarios/default.scenario");
    // Device names on Windows, names the ANSI code page cannot spell, a blank and a colon.
    const std::vector<std::string> names = {
        "aux.scenario",     "com1.scenario",      "nul.scenario",    "con.scenario",
        "café.scenario",    "Кириллица.scenario", "漢字 z.scenario", "a:b.scenario",
        "ünï/aux.scenario", "sp ace/dir/lpt1"};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        // Some names hold folders of their own. For a plain name the parent is the case folder,
        // which exists already, and create_directories accepts that.
        fs::create_directories((folder / name).parent_path());
        writeFile(folder / name, scenario);
        const CommandResult run = simulate({name}, folder);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(validUtf8(run.out));
        // The line break is part of what is sought, so the name must end the line: one cut short
        // or with something added after it fails.
        EXPECT_NE(run.out.find("on " + windowsPath(folder / name) + "\n"), std::string::npos)
            << run.out.substr(0, 200);
        // Finding the name proves only that the scenario was opened. This animation shows that the
        // game went on to play it.
        EXPECT_NE(run.out.find("animation \"outro\""), std::string::npos);
    }

    // The INI may sit anywhere too: this one asks for the quick draw.
    const fs::path ini = folder / "Ж ini/quick draw.ini";
    fs::create_directories(ini.parent_path());
    writeFile(ini, sourceFile("scenarios/quick-draw.ini"));
    writeFile(folder / "quick.scenario", sourceFile("scenarios/quick-draw.scenario"));
    // The INI is given by its absolute path and the scenario by a relative one, so both ways of
    // naming a file meet in one run.
    const CommandResult quick = simulate({"--ini", ini.string(), "quick.scenario"}, folder);
    EXPECT_EQ(quick.status, 0) << quick.err;
    EXPECT_NE(quick.out.find("animation \"0\""), std::string::npos);

    // What no Windows program can be given is refused at once, naming the file.
    writeFile(folder / "why?.scenario", scenario);
    // The file does exist, so the refusal can only come from the question mark in its name, which
    // Windows reserves.
    const CommandResult refused = simulate({"why?.scenario"}, folder);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("why?.scenario: Windows programs cannot open a path with"),
              std::string::npos)
        << refused.err;
}

// Each case pairs an argument list with a piece of the message it must bring. The files made first
// are good ones wherever a case needs them, so that only the argument under test can be the cause
// of the refusal.
TEST(SimulatorInput, ScriptArgumentErrorsExitTwoWithTheUsageOrTheFile)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    writeFile(folder / "fine.scenario", "run 10 ms\n");
    writeFile(folder / "fine.ini", "[Settings]\r\nAnimation=2\r\n");
    // The link points at itself, so following it fails although the name is in the folder. It
    // needs a message other than the one for a missing file.
    fs::create_symlink("loop.scenario", folder / "loop.scenario");
    fs::create_directories(folder / "a folder");
    // Without the pipe its cases would meet a missing file and test something else, so the test
    // stops here if it cannot be made.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    // 3 GiB that take no room: refused before a byte is read.
    std::ofstream(folder / "huge.scenario").close();
    // resize_file needs an existing file, hence the empty one just made. The cast keeps the shift
    // out of int, which cannot hold 3 << 30 = 3221225472, the number that the message below must
    // show.
    fs::resize_file(folder / "huge.scenario", std::uintmax_t{3} << 30);
    // Where a piece holds a line break, the usage must follow directly after the error. Order in
    // the table does not matter, since each case must be refused and leave the files as they were.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "Usage: scripts/simulate.sh"},
        {{""}, "Usage: scripts/simulate.sh"},
        {{"--ini"}, "--ini needs a file\nUsage:"},
        {{"--ini", "", "fine.scenario"}, "--ini needs a file\nUsage:"},
        {{"fine.scenario", "--ini"}, "Usage:"},
        {{"--fast", "fine.scenario"}, "unknown option --fast\nUsage:"},
        {{"fine.scenario", "fine.scenario"}, "Usage:"},
        {{"missing.scenario"}, "missing.scenario: no such scenario file"},
        {{"a folder"}, "a folder: not a regular file"},
        // A pipe would be read forever.
        {{"pipe"}, "pipe: not a regular file"},
        {{"--ini", "missing.ini", "fine.scenario"}, "missing.ini: no such INI file"},
        {{"huge.scenario"}, "huge.scenario: 3221225472 bytes is too large for a scenario file"},
        {{"--ini", "a folder", "fine.scenario"},
         "a folder: not a regular file, so not an INI file"},
        {{"loop.scenario"}, "loop.scenario: a link that leads nowhere (or to itself)"},
        // An option given twice is refused, not silently replaced.
        {{"--ini", "fine.ini", "--ini", "fine.ini", "fine.scenario"}, "--ini is given twice"},
        {{"--svg", "a.svg", "--svg", "b.svg", "fine.scenario"}, "--svg is given twice"},
        // A picture never overwrites an input, and a device is no place for one.
        {{"--svg", "fine.scenario", "fine.scenario"}, "is the scenario; the picture would"},
        {{"--ini", "fine.ini", "--svg", "./fine.ini", "fine.scenario"}, "is the INI file"},
        {{"--svg", "/dev/full", "fine.scenario"},
         "/dev/full: a device or a system file, so no place"},
        {{"--svg", "pipe", "fine.scenario"}, "pipe: not a regular file, so no place for the"},
        {{"--svg", "/dev/stdout", "fine.scenario"}, "/dev/stdout: a device or a system file"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const auto& [arguments, message] = cases[i];
        SCOPED_TRACE(testing::PrintToString(arguments));
        // The case's index goes into the log name, so the logs of a failed case are not replaced
        // by those of the next.
        const CommandResult run = simulate(arguments, folder, "log" + std::to_string(i));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        // Refusals go to standard error alone. Someone who redirects the output to a file must not
        // find a message in it.
        EXPECT_EQ(run.out, "");
    }
}

// A file that reports its size as 0, as those of /proc do, is read to its end all the same.
TEST(SimulatorInput, AFileReadToItsEndWhateverSizeItReports)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    const CommandResult run = simulate({"/proc/version"}, folder);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("\\proc\\version:1: unknown directive"), std::string::npos) << run.err;
}

// Paths are opened exactly as named: a folder's trailing dot is kept (normalising would drop it
// and open another file), and a working directory past Windows' length limit is no matter.
TEST(SimulatorInput, PathsAreOpenedExactlyAsNamed)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    fs::create_directories(folder / "dot.");
    fs::create_directories(folder / "pics.");
    // The two scenarios differ in their limit, so the reason in the output tells which was opened:
    // "3 iterations done" for the dotted folder, a time in ms for the other.
    writeFile(folder / "dot." / "x.scenario", "run 3 iterations\n");
    writeFile(folder / "dot" / "x.scenario", "run 10 ms\n");
    const CommandResult dotted =
        simulate({"--json", "--svg", "pics./a.svg", "dot./x.scenario"}, folder);
    EXPECT_EQ(dotted.status, 0) << dotted.err;
    EXPECT_NE(dotted.out.find("\"reason\":\"3 iterations done\""), std::string::npos) << dotted.out;
    EXPECT_TRUE(fs::exists(folder / "pics." / "a.svg"));
    // The test never makes this folder. If it is there, the dot was lost on the way to writing the
    // picture.
    EXPECT_FALSE(fs::exists(folder / "pics"));

    // Each name has 15 or 16 characters: 10 * 15 + 20 * 16 = 470, and 30 separators make 500. That
    // is well past the classic Windows limit of 260 for the whole path, while no single name comes
    // near the Linux limit of 255.
    fs::path deep = folder;
    for (int i = 0; i < 30; ++i)
    {
        deep /= "folder-number-" + std::to_string(i);
    }
    fs::create_directories(deep);
    writeFile(deep / "x.scenario", "run 3 iterations\n");
    // The log path climbs one level, so it lies beside the deepest folder and not in the working
    // directory of the run.
    const CommandResult far = simulate({"--json", "x.scenario"}, deep, "../log-deep");
    EXPECT_EQ(far.status, 0) << far.err;
    EXPECT_EQ(far.err, "");
}

// Names that begin with "-" are files, not options, wherever they reach a command.
TEST(SimulatorInput, NamesThatLookLikeOptionsAreFiles)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    writeFile(folder / "-x.scenario", "run 3 iterations\n");
    writeFile(folder / "--help", "[Settings]\r\nAnimation=2\r\n");
    // The words after --ini and --svg are taken as their values whatever they look like. The bare
    // "--" ends the options, which is what lets the scenario's own name start with a dash.
    const CommandResult run =
        simulate({"--ini", "--help", "--svg", "-p.svg", "--", "-x.scenario"}, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("-x.scenario"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(folder / "-p.svg"));
    EXPECT_EQ(run.err, "");
}

// Wine runs under a UTF-8 locale whatever the caller's, so names reach the game unchanged.
TEST(SimulatorInput, NonAsciiNamesSurviveACLocale)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    writeFile(folder / "\xC4\xB0stanbul \xC4\xB1i.scenario", "run 3 iterations\n");
    std::vector<std::string> command = {"bash", simulateScript.string(),
                                        "\xC4\xB0stanbul \xC4\xB1i.scenario"};
    // The command is built here because simulate() passes no environment. LC_ALL outranks LANG and
    // the other LC_ variables, so the script surely starts under the C locale.
    const CommandResult run = runCommand(command, folder, folder / "log", {{"LC_ALL", "C"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\xC4\xB0stanbul \xC4\xB1i.scenario"), std::string::npos) << run.out;
}

// Both kinds of run are first made one after the other for reference, then six are started
// together and each output is compared with its reference byte for byte. Anything shared between
// runs, such as a game folder or an INI, would show as a difference.
TEST(SimulatorInput, RunsAtOnceGiveWhatEachGivesAlone)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    const std::string source = QUENDRIL_SOURCE_DIR;
    const std::vector<std::string> defaultRun = {"--json", source + "/scenarios/default.scenario"};
    const std::vector<std::string> quickRun = {"--json", "--ini",
                                               source + "/scenarios/quick-draw.ini",
                                               source + "/scenarios/default.scenario"};
    const auto alone = [&](const std::vector<std::string>& arguments, const std::string& name)
    {
        std::vector<std::string> command = {"bash", simulateScript.string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return runCommand(command, folder, folder / name).out;
    };
    const std::string expectedDefault = alone(defaultRun, "default");
    const std::string expectedQuick = alone(quickRun, "quick");
    // If the two references were equal, a run that picked up its neighbour's settings would go
    // unseen. Two empty outputs stop the test here as well.
    ASSERT_NE(expectedDefault, expectedQuick);

    // Three of each at once; the paths reach the shell as arguments, never pasted into its text.
    const CommandResult run =
        runCommand({"bash", "-c",
                    "for i in 0 1 2; do bash \"$1\" --json \"$2\" >\"default$i.json\" &"
                    " bash \"$1\" --json --ini \"$3\" \"$2\" >\"quick$i.json\" & done; wait",
                    "bash", simulateScript.string(), source + "/scenarios/default.scenario",
                    source + "/scenarios/quick-draw.ini"},
                   folder, folder / "together");
    // A plain "wait" returns 0 whatever its jobs returned, so this status speaks for the shell
    // alone. A run that failed shows in the comparison of its file below.
    ASSERT_EQ(run.status, 0) << run.err;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(readFile(folder / ("default" + std::to_string(i) + ".json")), expectedDefault);
        EXPECT_EQ(readFile(folder / ("quick" + std::to_string(i) + ".json")), expectedQuick);
    }
}

TEST(SimulatorInput, KeptGameFolderIsNamedAndOthersAreRemoved)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    writeFile(folder / "fine.scenario", "run 10 ms\n");
    const CommandResult kept = simulate({"--keep", "fine.scenario"}, folder);
    ASSERT_EQ(kept.status, 0) << kept.err;
    const std::string said = "simulate.sh: the game folder is kept: ";
    const std::size_t at = kept.err.find(said);
    ASSERT_NE(at, std::string::npos) << kept.err;
    // The path runs from the end of the fixed text to the end of the line. With that text at 0 and
    // 38 characters long, and the line break at 60, it is the 22 characters from 38 on.
    const fs::path game =
        kept.err.substr(at + said.size(), kept.err.find('\n', at) - at - said.size());
    EXPECT_TRUE(fs::is_regular_file(game / "Quendril.asi")) << game;
    // The script left this folder on purpose, so clearing it away falls to the test.
    fs::remove_all(game);

    // A run not asked to keep its folder leaves none behind: the folder it ran in is gone.
    const CommandResult removed = simulate({"fine.scenario"}, folder);
    ASSERT_EQ(removed.status, 0) << removed.err;
    // The drive is part of the sought text, so what follows begins at the root and needs only its
    // slashes turned to be a Linux path.
    const std::string from = "Quendril.asi from Z:";
    const std::size_t header = removed.out.find(from);
    ASSERT_NE(header, std::string::npos) << removed.out;
    std::string ranIn = removed.out.substr(header + from.size(), removed.out.find(", on ", header) -
                                                                     header - from.size());
    std::replace(ranIn.begin(), ranIn.end(), '\\', '/');
    // This guards the next check: a path cut wrongly out of the output would not exist either, and
    // would pass as a removed folder.
    EXPECT_TRUE(ranIn.starts_with(QUENDRIL_SOURCE_DIR "/build/games/")) << ranIn;
    EXPECT_FALSE(fs::exists(ranIn)) << ranIn;
}

// Mutations of the shipped scenarios, seeded so that a failure can be replayed
// (QUENDRIL_FUZZ_SEED, QUENDRIL_FUZZ_RUNS). Each gets the answer that the scenario reader gives
// natively: a run that ends as the scenario says, or status 2 with the reader's message.
TEST(SimulatorInput, MutatedScenariosEndAsTheReaderSays)
{
    const char* seedText = std::getenv("QUENDRIL_FUZZ_SEED");
    const char* runsText = std::getenv("QUENDRIL_FUZZ_RUNS");
    // Unset variables give the fixed seed and 40 runs, so an ordinary run makes the same mutations
    // each time. Text that is no number makes stoull or stoi throw, which fails the test.
    const std::uint64_t seed = seedText ? std::stoull(seedText) : 20261222;
    const int runs = runsText ? std::stoi(runsText) : 40;
    std::cout << "seed " << seed << ", " << runs << " runs\n";
    std::mt19937_64 random(seed);
    // The remainder is taken by hand because the standard fixes what mt19937_64 yields but not how
    // its distributions use it, so a seed gives the same picks with any standard library. A count
    // of 0 is treated as 1 and gives 0.
    const auto pick = [&](std::size_t count)
    { return static_cast<std::size_t>(random() % std::max<std::size_t>(count, 1)); };

    const std::vector<std::string> shipped = {sourceFile("scenarios/default.scenario"),
                                              sourceFile("scenarios/quick-draw.scenario")};
    // Several sit at the edge of an integer type: 4294967296 is one more than 0xFFFFFFFF, the
    // largest 32-bit value, the last is the smallest signed 64-bit one, and the twenty nines fit
    // no 64-bit type. "0x", "1e3" and "--1" only begin like numbers.
    const std::vector<std::string> numbers = {"-1",
                                              "0",
                                              "1",
                                              "600000",
                                              "600001",
                                              "40001",
                                              "255",
                                              "256",
                                              "4294967296",
                                              "0xFFFFFFFF",
                                              "0x",
                                              "1e3",
                                              "--1",
                                              "99999999999999999999",
                                              "-9223372036854775808"};
    // The zero byte is built by count, as a literal would end at it and give an empty string. The
    // three-byte entry is the UTF-8 byte order mark, and 0xFF occurs nowhere in valid UTF-8. The
    // last two are whole lines, which may land in the middle of another.
    const std::vector<std::string> bytes = {"\r",
                                            "\n",
                                            "\r\n",
                                            " ",
                                            "#",
                                            "-",
                                            "x",
                                            "=",
                                            std::string(1, '\0'),
                                            "\xEF\xBB\xBF",
                                            "\xFF",
                                            "7",
                                            "run 5 ms\n",
                                            "result-upper-bytes 1\n"};
    // Works on its own copy and returns it, so the shipped texts stay whole. The position is drawn
    // before the kind of change, and altering the order or number of draws changes what every seed
    // stands for.
    const auto mutate = [&](std::string text)
    {
        // The end of the text counts as a position: inserting there appends and erasing there
        // removes nothing. One further and both would throw.
        const std::size_t at = pick(text.size() + 1);
        switch (pick(5))
        {
        case 0: // a number replaced
        {
            const std::size_t digit = text.find_first_of("0123456789", at);
            if (digit != std::string::npos)
            {
                // In "run 10 ms" with a position of 2, the digit is found at 4 and the end at 6,
                // so "10" is replaced. Hex letters other than x end the number: "0x1F" replaced by
                // "255" becomes "255F".
                const std::size_t end = text.find_first_not_of("0123456789x", digit);
                text.replace(digit, (end == std::string::npos ? text.size() : end) - digit,
                             numbers[pick(numbers.size())]);
            }
            break;
        }
        case 1:
            text.insert(at, bytes[pick(bytes.size())]);
            break;
        case 2:
            text.erase(at, 1 + pick(12));
            break;
        case 3: // a line repeated
        {
            // Finds the line that holds the position. In "a\nbc\n" with 3, the line break before
            // is at 1, the line starts at 2, and "bc\n" is doubled. Position 0 is kept apart,
            // since 0 - 1 would wrap round. A last line without a line break is joined to its own
            // copy.
            const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
            const std::size_t from = start == std::string::npos ? 0 : start + 1;
            const std::size_t end = text.find('\n', from);
            text.insert(from, text.substr(from, end == std::string::npos ? std::string::npos
                                                                         : end - from + 1));
            break;
        }
        default: // every line end changed
            // The search goes on two characters later, past the pair just written. One character
            // later it would find the same line feed again and never end.
            for (std::size_t n = text.find('\n'); n != std::string::npos;
                 n = text.find('\n', n + 2))
            {
                text.replace(n, 1, "\r\n");
            }
            if (pick(2) == 0)
            {
                // Each line end is "\r\n" by now, so this leaves two carriage returns and no line
                // feed in the whole text.
                std::replace(text.begin(), text.end(), '\n', '\r');
            }
            break;
        }
        return text;
    };

    int refused = 0;
    for (int i = 0; i < runs; ++i)
    {
        std::string text = shipped[pick(shipped.size())];
        // One to three changes, each made to the result of the one before.
        for (std::size_t count = 1 + pick(3); count > 0; --count)
        {
            text = mutate(text);
        }
        const std::string name = currentTestName() + "." + std::to_string(i);
        SCOPED_TRACE("run " + std::to_string(i) + " of seed " + std::to_string(seed) + ":\n" +
                     text.substr(0, 400));
        // This must be the very path that runUnderWine hands to the game for this case name,
        // because the reader's messages are compared whole, file name included.
        const std::string shownName =
            windowsPath(fs::path(QUENDRIL_WINE_CASES) / name / "case.scenario");
        std::optional<sim::Scenario> scenario;
        std::string refusal;
        try
        {
            // The reader called natively decides what to expect. Only its own ScenarioError counts
            // as a refusal; any other exception leaves the test and fails it.
            scenario = sim::parseScenarioFile(text, shownName);
        }
        catch (const sim::ScenarioError& error)
        {
            refusal = error.what();
        }

        const WineRun run = runUnderWine({name, text});
        EXPECT_FALSE(showsACrash(run.err)) << run.err;
        if (!scenario)
        {
            EXPECT_EQ(run.status, 2);
            // The whole of standard error must match, so a stray warning beside the right message
            // fails too.
            EXPECT_EQ(run.err, "simulated-game: " + refusal + "\n");
            ++refused;
            continue;
        }
        // These checks stop the test rather than go on: back() needs at least one event, and the
        // reason is read through the pointer that as() gives.
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_FALSE(run.events.empty());
        const sim::HostEvent& end = run.events.back();
        ASSERT_TRUE(end.as<sim::hostOp::End>());
        // For a limit of 10 in milliseconds the reason must be "10 ms done", so a run that stopped
        // early or by another limit is caught.
        EXPECT_EQ(end.as<sim::hostOp::End>()->reason,
                  std::to_string(scenario->limit) +
                      (scenario->limitKind == sim::RunLimit::Milliseconds ? " ms done"
                                                                          : " iterations done"));
    }
    std::cout << runs - refused << " ran as their scenario said, " << refused << " were refused\n";
}

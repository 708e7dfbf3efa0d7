// The picture of a run, drawn by the simulated game under Wine: well-formed, its bars the
// summary's spans, presses that did nothing marked with why, long idle stretches folded, and a
// bad place for it refused.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "tests/wine/wineRun.h"

namespace fs = std::filesystem;

namespace
{

using Attributes = std::map<std::string, std::string>;

// The attributes of every rect that belongs to a lane.
std::vector<Attributes> bars(const std::string& svg)
{
    std::vector<Attributes> found;
    const std::regex rect("<rect ([^>]*)/>");
    const std::regex attribute("([a-z-]+)=\"([^\"]*)\"");
    for (auto r = std::sregex_iterator(svg.begin(), svg.end(), rect); r != std::sregex_iterator();
         ++r)
    {
        Attributes attributes;
        const std::string inside = (*r)[1];
        for (auto a = std::sregex_iterator(inside.begin(), inside.end(), attribute);
             a != std::sregex_iterator(); ++a)
        {
            attributes[(*a)[1]] = (*a)[2];
        }
        if (attributes.count("data-lane"))
        {
            found.push_back(attributes);
        }
    }
    return found;
}

std::vector<Attributes> lane(const std::vector<Attributes>& all, const std::string& name)
{
    std::vector<Attributes> found;
    for (const Attributes& bar : all)
    {
        if (bar.at("data-lane") == name)
        {
            found.push_back(bar);
        }
    }
    return found;
}

struct Drawn
{
    CommandResult run;
    std::string svg;
    fs::path file;
};

Drawn draw(const std::string& name, const std::string& scenario,
           const std::optional<std::string>& ini = std::nullopt)
{
    const fs::path folder = wineCaseFolder(name);
    fs::copy_file(fs::path(QUENDRIL_WINDOWS_BUILD) / "Quendril.asi", folder / "Quendril.asi");
    if (ini)
    {
        writeFile(folder / "Quendril.ini", *ini);
    }
    writeFile(folder / "run.scenario", scenario);
    Drawn drawn{runWine(fs::path(QUENDRIL_WINDOWS_BUILD) / "simulated-game.exe",
                        {"--svg", windowsPath(folder / "run.svg"), windowsPath(folder),
                         windowsPath(folder / "run.scenario")},
                        folder),
                "", folder / "run.svg"};
    drawn.svg = readFile(drawn.file);
    return drawn;
}

// The summary's lines "   TIME  text", by text.
std::multimap<std::string, std::string> summaryLines(const std::string& out)
{
    std::multimap<std::string, std::string> lines;
    const std::regex line(" *([0-9]+)  ([^\n]+)\n");
    const std::string summary = out.substr(out.find("What happened:"));
    for (auto l = std::sregex_iterator(summary.begin(), summary.end(), line);
         l != std::sregex_iterator(); ++l)
    {
        lines.emplace((*l)[2], (*l)[1]);
    }
    return lines;
}

} // namespace

TEST(Picture, ShippedScenariosDrawTheSummarysSpans)
{
    struct Shipped
    {
        const char* scenario;
        std::optional<std::string> ini;
    };
    for (const Shipped& shipped :
         {Shipped{"default.scenario", std::nullopt},
          Shipped{"quick-draw.scenario", sourceFile("scenarios/quick-draw.ini")}})
    {
        SCOPED_TRACE(shipped.scenario);
        const Drawn drawn =
            draw(currentTestName() + "." + shipped.scenario,
                 sourceFile(std::string("scenarios/") + shipped.scenario), shipped.ini);
        ASSERT_EQ(drawn.run.status, 0) << drawn.run.err;
        const CommandResult wellFormed =
            runCommand({"xmllint", "--noout", drawn.file.string()}, drawn.file.parent_path(),
                       drawn.file.parent_path() / "xmllint");
        EXPECT_EQ(wellFormed.status, 0) << wellFormed.err;

        const std::vector<Attributes> all = bars(drawn.svg);
        const auto summary = summaryLines(drawn.run.out);
        // Each animation of the summary starts a sequence bar with its clip.
        std::vector<std::pair<std::string, std::string>> animations, sequences;
        for (const auto& [text, time] : summary)
        {
            std::smatch clip;
            if (std::regex_search(text, clip, std::regex("^animation \"([^\"]*)\"")))
            {
                animations.emplace_back(time, clip[1]);
            }
        }
        for (const Attributes& bar : lane(all, "sequence"))
        {
            sequences.emplace_back(bar.at("data-start"), bar.at("data-clip"));
        }
        std::sort(animations.begin(), animations.end());
        std::sort(sequences.begin(), sequences.end());
        EXPECT_EQ(sequences, animations);
        EXPECT_FALSE(sequences.empty());

        // Each weapon switch of the summary starts an in-hand bar with that weapon.
        std::vector<std::pair<std::string, std::string>> switches, held;
        for (const auto& [text, time] : summary)
        {
            if (text.starts_with("weapon in hand: "))
            {
                switches.emplace_back(time, text.substr(16));
            }
        }
        for (const Attributes& bar : lane(all, "in-hand"))
        {
            held.emplace_back(bar.at("data-start"), bar.at("data-weapon"));
        }
        std::sort(switches.begin(), switches.end());
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, switches);

        // The spans in which weapon select was disabled are the summary's.
        std::string disabledText;
        for (const Attributes& bar : lane(all, "weapon-select"))
        {
            if (bar.at("data-state") == "disabled")
            {
                disabledText +=
                    "          " + bar.at("data-start") + " to " + bar.at("data-end") + " ms\n";
            }
        }
        const std::string out = drawn.run.out;
        EXPECT_EQ(disabledText.empty() ? "Weapon select was never disabled.\n"
                                       : "Weapon select was disabled from:\n" + disabledText,
                  out.substr(out.find("Weapon select was")));
    }
}

TEST(Picture, PressesThatDidNothingAreMarkedWithWhy)
{
    // Held at 500: the draw. A tap during its waits; one between two polls; one in a vehicle;
    // one without the weapon.
    const Drawn drawn = draw(currentTestName(), "at 500 key 73 down\nat 600 key 73 up\n"
                                                "at 1200 key 73 down\nat 1300 key 73 up\n"
                                                "at 4001 key 73 down\nat 4004 key 73 up\n"
                                                "at 5000 IS_PED_IN_ANY_VEHICLE = 1\n"
                                                "at 5500 key 73 down\nat 5700 key 73 up\n"
                                                "at 6000 IS_PED_IN_ANY_VEHICLE = 0\n"
                                                "at 6000 HAS_PED_GOT_WEAPON = 0\n"
                                                "at 6500 key 73 down\nat 6700 key 73 up\n"
                                                "run 8000 ms\n");
    ASSERT_EQ(drawn.run.status, 0) << drawn.run.err;
    std::vector<std::pair<std::string, std::string>> marked;
    for (const Attributes& press : lane(bars(drawn.svg), "hotkey"))
    {
        marked.emplace_back(press.at("data-start"),
                            press.count("data-ignored") ? press.at("data-ignored") : "");
    }
    EXPECT_EQ(marked,
              (std::vector<std::pair<std::string, std::string>>{{"500", ""},
                                                                {"1200", "during a sequence"},
                                                                {"4001", "released before a poll"},
                                                                {"5500", "in a vehicle"},
                                                                {"6500", "no weapon"}}));
    const std::vector<Attributes> vehicle = lane(bars(drawn.svg), "vehicle");
    ASSERT_EQ(vehicle.size(), 1u);
    EXPECT_EQ(vehicle[0].at("data-start") + "-" + vehicle[0].at("data-end"), "5000-6000");
}

// A list of answers moves on from call to call: the lane shows the answer from the call that
// first got it, as the timeline does.
TEST(Picture, AnswerLanesShowWhatEachCallGot)
{
    const Drawn drawn = draw(currentTestName(), "at 0 IS_PED_IN_ANY_VEHICLE = 0 1\n"
                                                "at 0 key 73 down\nrun 4000 ms\n");
    ASSERT_EQ(drawn.run.status, 0) << drawn.run.err;
    std::istringstream timeline(drawn.run.out);
    std::string firstInVehicle;
    for (std::string line; firstInVehicle.empty() && std::getline(timeline, line);)
    {
        std::istringstream words(line);
        std::string time, call;
        if (words >> time >> call && call.starts_with("IS_PED_IN_ANY_VEHICLE(") &&
            line.ends_with("-> 1"))
        {
            firstInVehicle = time;
        }
    }
    ASSERT_FALSE(firstInVehicle.empty()) << drawn.run.out;
    const std::vector<Attributes> vehicle = lane(bars(drawn.svg), "vehicle");
    ASSERT_EQ(vehicle.size(), 1u);
    EXPECT_EQ(vehicle[0].at("data-start"), firstInVehicle);
}

TEST(Picture, LongIdleStretchesAreFolded)
{
    const Drawn drawn = draw(currentTestName(), "at 500 key 73 down\nat 600 key 73 up\n"
                                                "at 590000 key 73 down\nat 590100 key 73 up\n"
                                                "run 600000 ms\n");
    ASSERT_EQ(drawn.run.status, 0) << drawn.run.err;
    const std::vector<Attributes> folds = lane(bars(drawn.svg), "folded");
    ASSERT_EQ(folds.size(), 2u);
    // From a second after the key was last seen up to a second before the next press, and after
    // the holster.
    EXPECT_EQ(folds[0].at("data-start") + "-" + folds[0].at("data-end"), "4028-589000");
    EXPECT_NE(drawn.svg.find("9 min 44 s folded"), std::string::npos);
    EXPECT_EQ(lane(bars(drawn.svg), "sequence").size(), 2u);
}

TEST(Picture, APlaceThatCannotHoldItIsRefusedBeforeTheRun)
{
    const fs::path folder = wineCaseFolder(currentTestName());
    writeFile(folder / "fine.scenario", "run 10 ms\n");
    fs::create_directories(folder / "a folder");
    const fs::path script = fs::path(QUENDRIL_SOURCE_DIR) / "scripts/simulate.sh";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing/run.svg", "missing/run.svg: no such folder for the picture"},
        {"a folder", "a folder: is a folder, not a file for the picture"},
        {"what?.svg", "what?.svg: Windows programs cannot open a path with"},
        // Linux lets no one, root included, make a file here.
        {"/proc/run.svg", "/proc/run.svg: a device or a system file, so no place for the picture"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const auto& [place, message] = cases[i];
        SCOPED_TRACE(place);
        const CommandResult run =
            runCommand({"bash", script.string(), "--svg", place, "fine.scenario"}, folder,
                       folder / ("log" + std::to_string(i)));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(Picture, RunsOfTheSameCycleAreFoldedWithTheirCount)
{
    // The hotkey held: draw and holster in turn in mode 1, a quick draw each time in 2 and 3. A
    // stretch in a vehicle breaks the run, and stays in sight.
    for (const char* mode : {"1", "2", "3"})
    {
        SCOPED_TRACE(std::string("mode ") + mode);
        const auto drawRun = [&](int iterations)
        {
            return draw(currentTestName() + ".mode" + mode + "." + std::to_string(iterations),
                        "at 0 key 73 down\nat 200000 IS_PED_IN_ANY_VEHICLE = 1\n"
                        "at 210000 IS_PED_IN_ANY_VEHICLE = 0\nrun " +
                            std::to_string(iterations) + " iterations\n",
                        std::string("[Settings]\r\nAnimation=") + mode + "\r\n");
        };
        const Drawn shorter = drawRun(1500);
        const Drawn longer = drawRun(3000);
        ASSERT_EQ(shorter.run.status, 0) << shorter.run.err;
        ASSERT_EQ(longer.run.status, 0) << longer.run.err;
        const std::vector<Attributes> all = bars(longer.svg);
        std::uint64_t foldedSequences = 0;
        for (const Attributes& fold : lane(all, "folded"))
        {
            const std::uint64_t start = std::stoull(fold.at("data-start"));
            const std::uint64_t end = std::stoull(fold.at("data-end"));
            EXPECT_FALSE(start < 200000 && 200000 < end) << start << "-" << end;
            EXPECT_FALSE(start < 210000 && 210000 < end) << start << "-" << end;
            if (fold.count("data-repeats"))
            {
                foldedSequences += std::stoull(fold.at("data-sequences"));
                EXPECT_NE(longer.svg.find(fold.at("data-repeats") + " repeats folded"),
                          std::string::npos);
                // A cycle is a draw and a holster in mode 1, one quick draw in the others.
                EXPECT_EQ(std::stoull(fold.at("data-repeats")) * (mode == std::string("1") ? 2 : 1),
                          std::stoull(fold.at("data-sequences")));
            }
        }
        // Every sequence is drawn or counted in a fold, and ten times the run draws no more.
        const auto summary = summaryLines(longer.run.out);
        const auto animations = static_cast<std::uint64_t>(
            std::count_if(summary.begin(), summary.end(),
                          [](const auto& line) { return line.first.starts_with("animation "); }));
        EXPECT_EQ(lane(all, "sequence").size() + foldedSequences, animations);
        EXPECT_GT(foldedSequences, 0u);
        EXPECT_EQ(bars(shorter.svg).size(), all.size());
        EXPECT_LT(longer.svg.size(), 64000u);
    }
}

// A long wait before the hotkey is held: the idle stretch is folded, and so are the repeats
// after it, each fold on its own.
TEST(Picture, AnIdleStretchBeforeRepeatsKeepsItsOwnFold)
{
    const Drawn drawn =
        draw(currentTestName(), "at 120000 key 73 down\nrun 400000 ms\n", std::nullopt);
    ASSERT_EQ(drawn.run.status, 0) << drawn.run.err;
    bool idle = false;
    bool repeats = false;
    for (const Attributes& fold : lane(bars(drawn.svg), "folded"))
    {
        const std::uint64_t start = std::stoull(fold.at("data-start"));
        const std::uint64_t end = std::stoull(fold.at("data-end"));
        idle = idle || (!fold.count("data-repeats") && end <= 120000 && end - start > 60000);
        repeats = repeats || (fold.count("data-repeats") && start >= 120000);
    }
    EXPECT_TRUE(idle) << drawn.svg;
    EXPECT_TRUE(repeats) << drawn.svg;
}

// A run of many different moments folds little: its picture stops where the size allows, says
// where on the picture and on the command line, and draws nothing past it.
TEST(Picture, ARunTooLargeToDrawStopsWhereItFitsAndSaysSo)
{
    // The game's answer changed every few milliseconds, each stretch as long as the one before it
    // or not: nothing to fold, and a bar for every other change.
    std::string scenario;
    std::uint64_t at = 0;
    for (int i = 0; i < 60000; ++i)
    {
        at += 2 + i % 3;
        scenario += "at " + std::to_string(at) +
                    " IS_PED_IN_ANY_VEHICLE = " + std::to_string(1 - i % 2) + "\n";
    }
    scenario += "run " + std::to_string(at / 1000 * 1000 + 2000) + " ms\n";
    const Drawn drawn = draw(currentTestName(), scenario);
    ASSERT_EQ(drawn.run.status, 0) << drawn.run.err;
    EXPECT_LE(drawn.svg.size(), 2000000u);
    std::smatch told;
    ASSERT_TRUE(std::regex_search(drawn.run.err, told,
                                  std::regex("run\\.svg: (Drawn to ([0-9.]+) s of the run's "
                                             "([0-9]+) s: the rest would take the picture past "
                                             "2 MB\\.)\n")))
        << drawn.run.err;
    EXPECT_NE(drawn.svg.find(">" + told[1].str() + "</text>"), std::string::npos);
    EXPECT_GT(std::stoull(told[3]) * 1000, at);
    // As far as fits: most of the picture is bars, none past where it stopped (to its tenth of a
    // second).
    const double stoppedMs = std::stod(told[2]) * 1000;
    const std::string end = "data-end=\"";
    std::size_t ends = 0;
    for (std::size_t bar = drawn.svg.find(end); bar != std::string::npos;
         bar = drawn.svg.find(end, bar + 1), ++ends)
    {
        EXPECT_LE(std::stod(drawn.svg.substr(bar + end.size(), 20)), stoppedMs + 50);
    }
    EXPECT_GT(ends, 12000u);
}

// What one main-loop iteration of the plug-in costs, against its floor: straight-line code that
// makes only the host operations that the behaviour requires, against the same minimal host.
// Time comes from Google Benchmark; instructions, which a noisy machine does not change, from
// callgrind, which runs this program again on each case alone; and the shipped DLL's own
// instructions against its floor's DLL, from the emulated processor of shipped-runner.
// Usage: plugin-bench [--instructions-only] [benchmark flags]
//        plugin-bench --measure CASE plug-in|floor ITERATIONS   (what callgrind runs)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>

#include "bench/floors.h"
#include "bench/minimalHost.h"
#include "common/childProcess.h"
#include "settings/settingsFile.h"

namespace
{

struct Case
{
    const char* name;
    bool idle;
    int mode;
    std::int16_t key;       // the hotkey's state while it is measured
    bool drawn;             // the state the plug-in is in when it starts
    std::uint64_t perRound; // iterations each time round: 2 for a draw and its holster
    const char* floor;      // its function in the floors' module
};

const std::vector<Case> cases = {
    {"idle, mode 1, holstered", true, 1, 0, false, 1, "floorIdleModeOneHolstered"},
    {"idle, mode 1, drawn", true, 1, 0, true, 1, "floorIdleModeOneDrawn"},
    {"idle, mode 2", true, 2, 0, false, 1, "floorIdleQuickDrawMode"},
    {"idle, mode 3", true, 3, 0, false, 1, "floorIdleQuickDrawMode"},
    {"idle, other mode (0)", true, 0, 0, false, 1, "floorIdleOtherMode"},
    {"mode 1, key held: draw, then holster", false, 1, static_cast<std::int16_t>(0x8000), false, 2,
     "floorDrawThenHolster"},
    {"mode 2, key held: quick draw", false, 2, static_cast<std::int16_t>(0x8000), false, 1,
     "floorQuickDrawModeTwo"},
    {"mode 3, key held: quick draw", false, 3, static_cast<std::int16_t>(0x8000), false, 1,
     "floorQuickDrawModeThree"},
};

constexpr double idleLimit = 1.10;
// The shipped DLL's own instructions in an idle iteration may exceed its floor's by this many.
constexpr double shippedIdleMargin = 10;

// Each case's plug-in, loaded from a copy of its own with its settings: nothing is shared.
std::vector<void (*)()> loadedScripts(cases.size());

void (*pluginScript(std::size_t index))()
{
    if (loadedScripts[index] != nullptr)
    {
        return loadedScripts[index];
    }
    const Case& c = cases[index];
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() /
        ("plugin-bench." + std::to_string(getpid()) + "." + std::to_string(index) + ".so");
    std::filesystem::copy_file(QUENDRIL_BENCH_PLUGIN, copy,
                               std::filesystem::copy_options::overwrite_existing);
    bench::settingsMode = c.mode;
    void* module = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    std::filesystem::remove(copy);
    using DllMainFunction = int (*)(void*, unsigned, void*);
    auto dllMain = module ? reinterpret_cast<DllMainFunction>(dlsym(module, "DllMain")) : nullptr;
    if (dllMain == nullptr)
    {
        std::cerr << "plugin-bench: " << QUENDRIL_BENCH_PLUGIN << ": cannot load it: " << dlerror()
                  << "\n";
        std::exit(2);
    }
    bench::registeredScript = nullptr;
    dllMain(module, 1, nullptr);
    loadedScripts[index] = bench::registeredScript;
    if (c.drawn)
    {
        // A held key in mode 1 draws once.
        bench::keyAnswer = static_cast<std::int16_t>(0x8000);
        bench::runIterations(loadedScripts[index], 1);
    }
    return loadedScripts[index];
}

void (*floorOf(std::size_t index))()
{
    static void* floors = dlopen(QUENDRIL_BENCH_FLOORS, RTLD_NOW | RTLD_LOCAL);
    void* floor = floors ? dlsym(floors, cases[index].floor) : nullptr;
    if (floor == nullptr)
    {
        std::cerr << "plugin-bench: " << QUENDRIL_BENCH_FLOORS << ": no " << cases[index].floor
                  << "\n";
        std::exit(2);
    }
    return reinterpret_cast<void (*)()>(floor);
}

void (*entryOf(std::size_t index, bool plugin))()
{
    return plugin ? pluginScript(index) : floorOf(index);
}

void prepare(const Case& c)
{
    bench::keyAnswer = c.key;
}

// What callgrind counts: nothing outside it.
[[gnu::noinline]] void measuredRun(void (*entry)(), std::uint64_t iterations)
{
    bench::runIterations(entry, iterations);
}

// The host operations of some rounds of a case, as the minimal host records them.
std::vector<std::string> hostOperationsOf(std::size_t index, bool plugin)
{
    const Case& c = cases[index];
    void (*entry)() = entryOf(index, plugin);
    prepare(c);
    std::vector<std::string> operations;
    bench::recorded = &operations;
    bench::runIterations(entry, 100 * c.perRound);
    bench::recorded = nullptr;
    return operations;
}

// The plug-in and its floor make the same host operations, one by one; otherwise the floor
// measures something else. Returns the operations per iteration.
double sameHostOperations(std::size_t index)
{
    const std::vector<std::string> plugin = hostOperationsOf(index, true);
    const std::vector<std::string> floor = hostOperationsOf(index, false);
    const auto [differs, _] =
        std::mismatch(plugin.begin(), plugin.end(), floor.begin(), floor.end());
    if (differs != plugin.end() || plugin.size() != floor.size())
    {
        const std::size_t at = static_cast<std::size_t>(differs - plugin.begin());
        std::cerr << "plugin-bench: the floor of '" << cases[index].name
                  << "' makes other host operations than the plug-in: operation " << at + 1
                  << " is " << (at < plugin.size() ? plugin[at] : "none") << " in the plug-in, "
                  << (at < floor.size() ? floor[at] : "none") << " in the floor\n";
        std::exit(2);
    }
    return static_cast<double>(plugin.size()) / static_cast<double>(100 * cases[index].perRound);
}

// Google Benchmark's runs, kept for the table rather than printed.
class KeepRuns : public benchmark::BenchmarkReporter
{
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> nanoseconds; // per benchmark iteration
};

constexpr std::uint64_t batch = 1000; // plug-in iterations per benchmark iteration

std::string benchmarkName(const Case& c, bool plugin)
{
    return std::string(c.name) + (plugin ? " / plug-in" : " / floor");
}

// A place for one case's and side's files, of this run alone.
std::filesystem::path scratchPath(std::size_t index, bool plugin, const char* what)
{
    return std::filesystem::temp_directory_path() /
           ("plugin-bench." + std::to_string(getpid()) + "." + what + std::to_string(index) +
            (plugin ? ".plugin" : ".floor"));
}

// Runs a program without a shell, so any path goes as it is: its output into output, its messages
// discarded when quiet. Exits the benchmark when the program fails.
void runProgram(const std::vector<std::string>& arguments, const std::filesystem::path& output,
                bool quiet)
{
    if (common::runProgram(arguments, {"", output, quiet ? "/dev/null" : "", {}}).status != 0)
    {
        std::cerr << "plugin-bench: this failed:";
        for (const std::string& argument : arguments)
        {
            std::cerr << " " << argument;
        }
        std::cerr << "\n";
        std::exit(2);
    }
}

// Instructions per iteration under callgrind, for one case and side.
double instructionsPerIteration(const char* self, std::size_t index, bool plugin)
{
    constexpr std::uint64_t iterations = 100000;
    const std::filesystem::path out = scratchPath(index, plugin, "callgrind.");
    runProgram({"valgrind", "--tool=callgrind", "--collect-atstart=no",
                "--toggle-collect=*measuredRun*", "--callgrind-out-file=" + out.string(), self,
                "--measure", std::to_string(index), plugin ? "plug-in" : "floor",
                std::to_string(iterations * cases[index].perRound)},
               "/dev/null", true);
    std::ifstream file(out);
    std::string line;
    double instructions = -1;
    while (std::getline(file, line))
    {
        if (line.starts_with("summary: ") || line.starts_with("totals: "))
        {
            instructions = std::stod(line.substr(line.find(' ') + 1));
        }
    }
    std::filesystem::remove(out);
    if (instructions < 0)
    {
        std::cerr << "plugin-bench: " << out << ": no instruction count\n";
        std::exit(2);
    }
    return instructions / static_cast<double>(iterations * cases[index].perRound);
}

// The floors' DLL is told which floor to run by its place in the list.
std::size_t floorIndex(const Case& c)
{
#define QUENDRIL_FLOOR_NAME(name) #name,
    static const std::vector<std::string> names = {QUENDRIL_FLOORS(QUENDRIL_FLOOR_NAME)};
#undef QUENDRIL_FLOOR_NAME
    const auto found = std::find(names.begin(), names.end(), c.floor);
    if (found == names.end())
    {
        std::cerr << "plugin-bench: no floor " << c.floor << " in bench/floors.h\n";
        std::exit(2);
    }
    return static_cast<std::size_t>(found - names.begin());
}

// The shipped DLL's own instructions per iteration, or its floor's, counted by the emulated
// processor on the Windows build's bytes: the mean of the last rounds, once the case's state is
// reached (a draw first, for a drawn case).
double shippedInstructionsPerIteration(std::size_t index, bool plugin)
{
    const Case& c = cases[index];
    const std::filesystem::path folder = scratchPath(index, plugin, "shipped.");
    std::filesystem::create_directories(folder);
    constexpr std::uint64_t measuredRounds = 10;
    const std::uint64_t measured = measuredRounds * c.perRound;
    const std::uint64_t iterations = measured + 2 * c.perRound + 2;
    const std::string keyDown = "at 0 key " + std::to_string(defaultEquipKey) + " down\n";
    std::ofstream(folder / "run.scenario")
        << (c.key != 0 ? keyDown
            : c.drawn  ? keyDown + "at 1 key " + std::to_string(defaultEquipKey) + " up\n"
                       : "")
        << "run " << iterations << " iterations\n";
    std::ofstream(folder / "Quendril.ini", std::ios::binary)
        << (plugin ? std::string("[") + settingsSection + "]\r\n" + animationModeEntry + "=" +
                         std::to_string(c.mode)
                   : std::string("[") + floorSection + "]\r\n" + floorEntry + "=" +
                         std::to_string(floorIndex(c)))
        << "\r\n";
    const std::filesystem::path dll =
        std::filesystem::path(QUENDRIL_WINDOWS_BUILD) / (plugin ? "Quendril.asi" : "floors.dll");
    runProgram({QUENDRIL_SHIPPED_RUNNER, "--instructions", "--ini",
                (folder / "Quendril.ini").string(), dll.string(),
                (folder / "run.scenario").string()},
               folder / "counts.json", false);
    std::ifstream countsFile(folder / "counts.json");
    const nlohmann::json counts = nlohmann::json::parse(countsFile, nullptr, false);
    std::filesystem::remove_all(folder);
    if (!counts.is_object() || counts["iterations"].size() < measured)
    {
        std::cerr << "plugin-bench: " << dll.string() << ": the emulated run counted too little\n";
        std::exit(2);
    }
    const nlohmann::json& perIteration = counts["iterations"];
    double instructions = 0;
    for (std::size_t i = perIteration.size() - measured; i < perIteration.size(); ++i)
    {
        instructions += perIteration[i]["instructions"].get<double>();
    }
    return instructions / static_cast<double>(measured);
}

int measure(char** argv)
{
    const std::size_t index = std::stoul(argv[2]);
    const bool plugin = std::string(argv[3]) == "plug-in";
    void (*entry)() = entryOf(index, plugin);
    prepare(cases.at(index));
    measuredRun(entry, std::stoull(argv[4]));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--measure")
    {
        return measure(argv);
    }
    const bool timed = argc < 2 || std::string(argv[1]) != "--instructions-only";

    KeepRuns times;
    if (timed)
    {
        for (std::size_t i = 0; i < cases.size(); ++i)
        {
            for (const bool plugin : {true, false})
            {
                benchmark::RegisterBenchmark(benchmarkName(cases[i], plugin).c_str(),
                                             [i, plugin](benchmark::State& state)
                                             {
                                                 void (*entry)() = entryOf(i, plugin);
                                                 prepare(cases[i]);
                                                 for (auto _ : state)
                                                 {
                                                     bench::runIterations(
                                                         entry, batch * cases[i].perRound);
                                                 }
                                             });
            }
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(&times);
    }

    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    bool withinLimit = true;
    std::printf("%-38s %9s %9s %6s %9s %9s %6s %9s %11s %11s\n", "per main-loop iteration",
                "floor ns", "ns", "ratio", "floor Ir", "Ir", "ratio", "host ops", "DLL floor",
                "DLL");
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        const double perIteration = static_cast<double>(batch * c.perRound);
        const double pluginNs =
            timed ? times.nanoseconds[benchmarkName(c, true)] / perIteration : 0;
        const double floorNs =
            timed ? times.nanoseconds[benchmarkName(c, false)] / perIteration : 0;
        const double pluginIr = instructionsPerIteration(argv[0], i, true);
        const double floorIr = instructionsPerIteration(argv[0], i, false);
        const double operations = sameHostOperations(i);
        const double shippedIr = shippedInstructionsPerIteration(i, true);
        const double shippedFloorIr = shippedInstructionsPerIteration(i, false);
        const double irRatio = pluginIr / floorIr;
        const bool over =
            c.idle && (irRatio > idleLimit || shippedIr > shippedFloorIr + shippedIdleMargin);
        withinLimit = withinLimit && !over;
        char timeColumns[40] = "        -         -      -";
        if (timed)
        {
            std::snprintf(timeColumns, sizeof timeColumns, "%9.2f %9.2f %6.2f", floorNs, pluginNs,
                          pluginNs / floorNs);
        }
        std::printf("%-38s %s %9.1f %9.1f %6.3f %9.1f %11.1f %11.1f%s\n", c.name, timeColumns,
                    floorIr, pluginIr, irRatio, operations, shippedFloorIr, shippedIr,
                    over ? "  over the limit" : "");
        results.push_back({{"case", c.name},
                           {"idle", c.idle},
                           {"floorNanoseconds", floorNs},
                           {"pluginNanoseconds", pluginNs},
                           {"timeRatio", timed ? pluginNs / floorNs : 0.0},
                           {"floorInstructions", floorIr},
                           {"pluginInstructions", pluginIr},
                           {"instructionRatio", irRatio},
                           {"hostOperations", operations},
                           {"shippedInstructions", shippedIr},
                           {"shippedFloorInstructions", shippedFloorIr}});
    }
    std::cout << results.dump() << "\n";
    if (!withinLimit)
    {
        std::cout << "An idle iteration costs more than " << idleLimit
                  << " times its floor in instructions, or the shipped DLL's more than its "
                     "floor's and "
                  << shippedIdleMargin << ".\n";
        return 1;
    }
    std::cout << "Every idle iteration costs at most " << idleLimit
              << " times its floor in instructions, and the shipped DLL's at most its floor's and "
              << shippedIdleMargin << ".\n";
    return 0;
}

// The shipped Quendril.asi on two independent runtimes: Wine and the emulated processor of
// shipped-runner give the same trace of the same run; the emulated runs also show how the shipped
// loop reaches the host, and a DLL that cannot be loaded is refused.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <random>

#include "common/peFormat.h"
#include "emulator/peImage.h"
#include "sim/trace.h"
#include "tests/wine/wineRun.h"

namespace fs = std::filesystem;

namespace
{

// A DLL of the case's own, from these bytes.
fs::path caseDll(const std::string& name, const std::string& bytes)
{
    const fs::path file = wineCaseFolder(name + ".dll") / "Quendril.asi";
    writeFile(file, bytes);
    return file;
}

// A little-endian field of a file's bytes.
std::uint32_t field(const std::string& bytes, std::size_t at, int size = 4)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
    {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// An operation as both runtimes must agree on it: the module and the strings' addresses differ
// with where each put the DLL, so a module is left out and a string is its text.
std::string comparable(const sim::HostEvent& event)
{
    if (event.as<sim::hostOp::Load>() || event.as<sim::hostOp::Register>())
    {
        return std::to_string(event.timeMs) + " " + std::string(sim::opName(event));
    }
    if (const auto* push = event.as<sim::hostOp::NativePush>(); push && !push->text.empty())
    {
        return std::to_string(event.timeMs) + " nativePush64 \"" + push->text + "\"";
    }
    return sim::toJson(event);
}

// The run of a DLL of the Windows tree, the shipped one unless named.
void expectSameTrace(const std::string& name, const std::string& scenario,
                     const std::optional<std::string>& ini,
                     const std::string& plugin = shippedDll.filename().string())
{
    SCOPED_TRACE(name);
    WineCase c{name, scenario, ini};
    c.plugin = plugin;
    const WineRun wine = runUnderWine(c);
    const EmulatedRun emulated =
        runEmulated(name, scenario, ini, fs::path(QUENDRIL_WINDOWS_BUILD) / plugin);
    ASSERT_EQ(wine.status, 0) << wine.err;
    ASSERT_EQ(emulated.result.status, 0) << emulated.result.err;
    ASSERT_EQ(emulated.events.size(), wine.events.size());
    for (std::size_t i = 0; i < wine.events.size(); ++i)
    {
        ASSERT_EQ(comparable(emulated.events[i]), comparable(wine.events[i])) << "operation " << i;
    }
}

// A short random run: presses, vehicles, weapons and armed masks changing, in any mode.
std::pair<std::string, std::string> randomRun(std::mt19937_64& random)
{
    const auto below = [&](std::uint64_t n) { return random() % n; };
    std::string scenario;
    std::uint64_t at = 0;
    for (int change = 0; change < 24; ++change)
    {
        at += 16 * (1 + below(200));
        switch (below(5))
        {
        case 0:
        case 1:
            scenario += "at " + std::to_string(at) + " key 73 " + (below(2) ? "down" : "up") + "\n";
            break;
        case 2:
            scenario += "at " + std::to_string(at) +
                        " IS_PED_IN_ANY_VEHICLE = " + std::to_string(below(2)) + "\n";
            break;
        case 3:
            scenario += "at " + std::to_string(at) +
                        " HAS_PED_GOT_WEAPON = " + std::to_string(below(3) != 0 ? 1 : 0) + "\n";
            break;
        default:
            scenario += "at " + std::to_string(at) + " IS_PED_ARMED " +
                        std::to_string(4 + below(4)) + " = " + std::to_string(below(2)) + "\n";
        }
    }
    scenario += "run " + std::to_string(200 + below(400)) + " iterations\n";
    const std::string ini = "[Settings]\r\nAnimation=" + std::to_string(below(4)) + "\r\n";
    return {scenario, ini};
}

} // namespace

TEST(ShippedRunner, TracesEqualWinesForTheShippedScenariosAndRandomRuns)
{
    expectSameTrace(currentTestName() + ".default", sourceFile("scenarios/default.scenario"),
                    std::nullopt);
    expectSameTrace(currentTestName() + ".quick-draw", sourceFile("scenarios/quick-draw.scenario"),
                    sourceFile("scenarios/quick-draw.ini"));
    // Empty values, quoted or not, leave the defaults.
    expectSameTrace(currentTestName() + ".empty-values", "at 0 key 73 down\nrun 5 iterations\n",
                    "[Settings]\r\nAnimation=\r\nStrap=\"\"\r\n");
    std::mt19937_64 random(20261222);
    for (int run = 0; run < 8; ++run)
    {
        const auto [scenario, ini] = randomRun(random);
        expectSameTrace(currentTestName() + ".random" + std::to_string(run), scenario, ini);
    }
}

// A DLL that refuses to load, or ends its script, when entered with RSP other than 8 modulo 16,
// loads and waits frame after frame on both: the emulator enters a DLL as Windows does.
TEST(ShippedRunner, BothRuntimesEnterADllWithItsStackAligned)
{
    expectSameTrace(currentTestName(), "run 3 iterations\n", std::nullopt, "stack-probe.asi");
}

TEST(ShippedRunner, IdleIterationsCallNothingOfTheDllsOwnAndReachTheHostThroughItsImports)
{
    // Idle in each mode, holstered and (after one draw) drawn.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", ""}, {"1", ""}, {"1", "at 0 key 73 down\nat 1 key 73 up\n"}, {"2", ""}, {"3", ""}};
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const auto& [mode, keys] = cases[i];
        SCOPED_TRACE("mode " + mode + (keys.empty() ? "" : ", drawn"));
        const EmulatedRun run =
            runEmulated(currentTestName() + "." + std::to_string(i), keys + "run 40 iterations\n",
                        "[Settings]\r\nAnimation=" + mode + "\r\n", shippedDll, {"--instructions"});
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        const nlohmann::json counts = nlohmann::json::parse(run.result.out);
        EXPECT_EQ(counts["importsNotThroughTable"], 0) << run.result.out;
        // After the first iterations (the draw), each is idle.
        const nlohmann::json& iterations = counts["iterations"];
        ASSERT_GT(iterations.size(), 3u);
        for (std::size_t iteration = 3; iteration < iterations.size(); ++iteration)
        {
            EXPECT_EQ(iterations[iteration]["ownCalls"], 0) << "iteration " << iteration;
        }
    }
}

// Where a DLL's relocation blocks lie in its file, and how many bytes they take.
std::pair<std::size_t, std::uint32_t> relocationBlocks(const std::string& dll)
{
    const std::size_t header = field(dll, pe::dosNewHeaderOffset);
    const std::size_t optional = header + pe::optionalHeaderStart;
    const std::size_t directory = optional + pe::optionalDataDirectory64 +
                                  pe::dataDirectorySize * pe::directoryBaseRelocation;
    const std::uint32_t relocations = field(dll, directory);
    const std::size_t table = optional + field(dll, header + pe::fileHeaderSizeOfOptionalHeader, 2);
    for (std::size_t i = 0; i < field(dll, header + pe::fileHeaderNumberOfSections, 2); ++i)
    {
        const std::size_t section = table + pe::sectionHeaderSize * i;
        const std::uint32_t address = field(dll, section + pe::sectionVirtualAddress);
        if (relocations >= address &&
            relocations < address + field(dll, section + pe::sectionVirtualSize))
        {
            return {field(dll, section + pe::sectionPointerToRawData) + (relocations - address),
                    field(dll, directory + 4)};
        }
    }
    return {0, 0};
}

// The shipped DLL with each relocation block's padding entry first instead of last: the loader
// must apply every entry of a block, wherever the padding stands, and the run is the same.
std::string paddingFirst(std::string dll)
{
    auto [at, relocationsSize] = relocationBlocks(dll);
    for (const std::size_t end = at + relocationsSize; at + pe::relocationBlockHeaderSize <= end;)
    {
        const std::uint32_t size = field(dll, at + 4);
        const std::size_t first = at + pe::relocationBlockHeaderSize;
        const std::size_t last = at + size - 2;
        if (size > pe::relocationBlockHeaderSize + 2 &&
            field(dll, last, 2) >> 12 == pe::relocationBasedAbsolute)
        {
            std::rotate(dll.begin() + static_cast<std::ptrdiff_t>(first),
                        dll.begin() + static_cast<std::ptrdiff_t>(last),
                        dll.begin() + static_cast<std::ptrdiff_t>(last + 2));
        }
        at += size;
    }
    return dll;
}

TEST(ShippedRunner, RelocationsApplyWhereverABlocksPaddingStands)
{
    const std::string dll = readFile(shippedDll);
    const std::string moved = paddingFirst(dll);
    ASSERT_NE(moved, dll) << "the shipped DLL's relocation blocks end in padding";
    const std::string scenario = sourceFile("scenarios/default.scenario");
    const EmulatedRun original =
        runEmulated(currentTestName() + ".original", scenario, std::nullopt);
    const EmulatedRun padded = runEmulated(currentTestName() + ".padded", scenario, std::nullopt,
                                           caseDll(currentTestName(), moved));
    ASSERT_EQ(original.result.status, 0) << original.result.err;
    ASSERT_EQ(padded.result.status, 0) << padded.result.err;
    ASSERT_EQ(padded.events.size(), original.events.size());
    for (std::size_t i = 0; i < original.events.size(); ++i)
    {
        ASSERT_EQ(comparable(padded.events[i]), comparable(original.events[i]))
            << "operation " << i;
    }
}

// 40,000 quick draws run about 10,000,000 of the DLL's instructions, calling the host all the
// while: a long run, but no runaway.
TEST(ShippedRunner, ALongRunThatKeepsCallingTheHostEndsWell)
{
    // Counting instructions, not printing the trace, which would be the most of it.
    const EmulatedRun run =
        runEmulated(currentTestName(), "at 0 key 73 down\nrun 40000 iterations\n",
                    sourceFile("scenarios/quick-draw.ini"), shippedDll, {"--instructions"});
    EXPECT_EQ(run.result.status, 0) << run.result.err;
}

TEST(ShippedRunner, ADllItCannotLoadIsRefusedWithWhy)
{
    const std::string dll = readFile(shippedDll);
    const std::size_t header = field(dll, pe::dosNewHeaderOffset);
    std::string badSections = dll;
    badSections[header + pe::fileHeaderNumberOfSections] = 0; // no sections
    badSections[header + pe::fileHeaderNumberOfSections + 1] = 0;
    std::string unbindable = dll;
    const std::size_t imported = unbindable.find("GetAsyncKeyState");
    ASSERT_NE(imported, std::string::npos);
    unbindable[imported + 3] = 'X';
    // The first block's page moved far past the image's end, its first entry a 64-bit address
    // at the page's start.
    std::string relocatedOutside = dll;
    const std::size_t firstBlock = relocationBlocks(dll).first;
    relocatedOutside.replace(firstBlock, 4, std::string("\x00\xF0\xFF\x7F", 4));
    relocatedOutside.replace(firstBlock + pe::relocationBlockHeaderSize, 2,
                             std::string("\x00\xA0", 2));
    using emulator::PeFault;
    struct Refused
    {
        std::string bytes;
        PeFault fault;
        std::string why;
    };
    const std::vector<Refused> cases = {
        {dll.substr(0, 0x200), PeFault::cutShort, "cut short"},
        {dll.substr(0, dll.size() / 2), PeFault::cutShort, "cut short"},
        {badSections, PeFault::badSections, "a bad section table"},
        {unbindable, PeFault::badImports, "cannot bind its import GetXsyncKeyState of USER32.dll"},
        {relocatedOutside, PeFault::badRelocations,
         "a relocation at 2147479552, outside the image of "},
        {"MZ but nothing else", PeFault::cutShort, "cut short"},
        {"plain text\n", PeFault::notWindowsProgram, "not a Windows program"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const auto& [bytes, fault, why] = cases[i];
        SCOPED_TRACE(why);
        // Its reader alone: what is wrong, as a kind; binding is the runner's.
        if (fault != PeFault::badImports)
        {
            try
            {
                emulator::readPe(bytes, "Quendril.asi");
                ADD_FAILURE() << "read";
            }
            catch (const emulator::PeError& error)
            {
                EXPECT_EQ(error.fault(), fault) << error.what();
            }
        }
        const std::string name = currentTestName() + "." + std::to_string(i);
        const fs::path file = caseDll(name, bytes);
        const EmulatedRun run = runEmulated(name, "run 1 iterations\n", std::nullopt, file);
        EXPECT_EQ(run.result.status, 2);
        EXPECT_NE(run.result.err.find(file.string() + ": " + why), std::string::npos)
            << run.result.err;
        EXPECT_EQ(run.result.out, "");
    }
}

TEST(ShippedRunner, WhateverTheDllsCodeDoesItsRunEndsWithAStatus)
{
    const std::string dll = readFile(shippedDll);
    const std::size_t optional = field(dll, pe::dosNewHeaderOffset) + pe::optionalHeaderStart;
    // The entry point's file offset: in .text, whose place in the file is in the first section.
    const std::size_t sections =
        optional +
        field(dll, optional - pe::optionalHeaderStart + pe::fileHeaderSizeOfOptionalHeader, 2);
    const std::size_t entry = field(dll, optional + pe::optionalAddressOfEntryPoint) -
                              field(dll, sections + pe::sectionVirtualAddress) +
                              field(dll, sections + pe::sectionPointerToRawData);
    struct Patch
    {
        const char* what;
        std::string bytes; // at the entry point
        const char* message;
    };
    const std::vector<Patch> patches = {
        {"a loop that calls nothing", "\xEB\xFE", "never lets the game go on"},
        {"an invalid instruction", "\x0F\x0B", "Quendril.asi, while it loaded: "},
        {"a read of address 0", std::string("\x48\x8B\x04\x25\x00\x00\x00\x00", 8),
         "Quendril.asi, while it loaded: "},
        // Its own start, with 8 more bytes of frame: its first call into Windows is misaligned.
        {"a frame that misaligns the stack", "\x57\x56\x53\x48\x83\xEC\x28",
         "the DLL called KERNEL32.dll!GetPrivateProfileIntA with its stack misaligned"},
    };
    for (std::size_t i = 0; i < patches.size(); ++i)
    {
        SCOPED_TRACE(patches[i].what);
        std::string patched = dll;
        patched.replace(entry, patches[i].bytes.size(), patches[i].bytes);
        const std::string name = currentTestName() + "." + std::to_string(i);
        const EmulatedRun run =
            runEmulated(name, "run 3 iterations\n", std::nullopt, caseDll(name, patched));
        EXPECT_EQ(run.result.status, 1);
        EXPECT_NE(run.result.err.find(patches[i].message), std::string::npos) << run.result.err;
    }
    // Random bytes anywhere in the code: each run ends, with a status the README gives.
    std::mt19937_64 random(7);
    for (int mutant = 0; mutant < 40; ++mutant)
    {
        std::string mutated = dll;
        for (int change = 0; change < 3; ++change)
        {
            mutated[0x400 + random() % 0x500] = static_cast<char>(random());
        }
        const std::string name = currentTestName() + ".mutant" + std::to_string(mutant);
        const EmulatedRun run = runEmulated(name, "at 0 key 73 down\nrun 20 iterations\n",
                                            std::nullopt, caseDll(name, mutated));
        EXPECT_TRUE(run.result.status >= 0 && run.result.status <= 2)
            << "mutant " << mutant << ": " << run.result.status << " " << run.result.err;
        EXPECT_EQ(run.result.status == 0, run.result.err.empty()) << "mutant " << mutant;
    }
}

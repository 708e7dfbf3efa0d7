#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "emulator/peImage.h"

struct uc_struct;

namespace emulator
{

// The emulated code did what a processor stops at: an unmapped address, a bad instruction.
class EmulationError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// Thrown by an import's behaviour to end the run where the DLL called it: the emulation stops
// there, and call() returns with ended() true.
struct RunEnded
{
};

// A DLL loaded into an emulated 64-bit x86 processor, away from its preferred base: its imports
// call back into this program. Each emulated address is the same address in this process, so a
// pointer the DLL passes can be read as it is.
class EmulatedDll
{
  public:
    // What an import does when the DLL calls it, from the four register arguments; the result
    // goes back in RAX.
    using ImportCall = std::function<std::uint64_t(const std::uint64_t arguments[4])>;

    // bind gives each import its behaviour, or throws PeError for one it cannot bind.
    EmulatedDll(const PeImage& image, const std::function<ImportCall(const PeImport&)>& bind);
    ~EmulatedDll();
    EmulatedDll(const EmulatedDll&) = delete;
    EmulatedDll& operator=(const EmulatedDll&) = delete;

    std::uint64_t base() const { return base_; }

    // Calls a function of the DLL as the Windows x64 convention does, until it returns or an
    // import ends the run.
    std::uint64_t call(std::uint64_t address, const std::vector<std::uint64_t>& arguments);
    bool ended() const { return ended_; }

    // A place in emulated memory for a value the host hands back by address.
    std::uint64_t* resultSlot() { return resultSlot_; }

    // Text the DLL points at, if the address lies in its memory; at most limit bytes.
    std::optional<std::string> text(std::uint64_t address, std::size_t limit) const;

    // What the DLL's own code did since it was loaded: instructions executed inside its image,
    // calls that reached one of its own functions, and imports reached other than through an
    // indirect call or jump via the import table.
    struct Counts
    {
        std::uint64_t instructions = 0;
        std::uint64_t ownCalls = 0;
        std::uint64_t importsNotThroughTable = 0;
    };
    const Counts& counts() const { return counts_; }

  private:
    struct Region
    {
        std::uint8_t* memory;
        std::uint64_t size;
    };
    Region map(std::uint64_t size, std::uint64_t alignment, std::uint32_t protection);
    void release(); // the processor and the memory mapped for it
    static void onImageInstruction(uc_struct* uc, std::uint64_t address, std::uint32_t size,
                                   void* self);
    static void onImportReached(uc_struct* uc, std::uint64_t address, std::uint32_t size,
                                void* self);
    // Whether the stack is as a call's entry must find it; otherwise says so and stops.
    bool checkAlignment(uc_struct* uc, const std::string& where);

    uc_struct* uc_ = nullptr;
    std::vector<Region> regions_;
    std::uint64_t base_ = 0;
    std::uint64_t imageSize_ = 0;
    std::uint64_t stackTop_ = 0;
    std::uint64_t stubs_ = 0;
    std::uint64_t returnAddress_ = 0;
    std::uint64_t* resultSlot_ = nullptr;
    std::vector<ImportCall> importCalls_;
    std::vector<std::string> importNames_; // "USER32.dll!GetAsyncKeyState", by stub
    Counts counts_;
    std::uint64_t sinceImport_ = 0; // instructions since the DLL last called an import
    bool runaway_ = false;
    bool ended_ = false;
    // Whether the next instruction in the DLL is where a call enters it.
    bool entering_ = false;
    // Where the stack was not 8 modulo 16 at a call's entry, as every call must find it; Unicorn
    // runs an aligned-only instruction on a misaligned stack, which Windows would not.
    std::string misaligned_;
    enum class Transfer
    {
        Other,
        DirectCall,
        IndirectCall,
        IndirectJump,
    } lastTransfer_ = Transfer::Other;
};

} // namespace emulator

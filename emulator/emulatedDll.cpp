#include "emulator/emulatedDll.h"

#include <sys/mman.h>
#include <unicorn/unicorn.h>

#include <cstring>

#include "common/numberText.h"

namespace emulator
{

namespace
{

constexpr std::uint64_t pageSize = 0x1000;
constexpr std::uint64_t stackSize = 1 << 20;
constexpr std::uint8_t ret = 0xC3;
// Far more than any iteration of a script between two host operations: past it, the DLL is in a
// loop that never lets the game go on, and the run ends rather than hang.
constexpr std::uint64_t maxInstructionsWithoutImport = 10'000'000;

std::uint64_t roundUp(std::uint64_t value, std::uint64_t to)
{
    return (value + to - 1) / to * to;
}

void check(uc_err error, const char* what)
{
    if (error != UC_ERR_OK)
    {
        throw EmulationError(std::string(what) + ": " + uc_strerror(error));
    }
}

} // namespace

EmulatedDll::Region EmulatedDll::map(std::uint64_t size, std::uint64_t alignment,
                                     std::uint32_t protection)
{
    // A page more than mapped for the processor, so that reading a string at an edge stays in
    // this process's memory.
    const std::uint64_t reserved = roundUp(size, pageSize) + alignment + pageSize;
    void* block =
        mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
    {
        throw EmulationError("no memory for the emulated DLL");
    }
    regions_.push_back({static_cast<std::uint8_t*>(block), reserved});
    const std::uint64_t address = roundUp(reinterpret_cast<std::uint64_t>(block), alignment);
    check(uc_mem_map_ptr(uc_, address, roundUp(size, pageSize), protection,
                         reinterpret_cast<void*>(address)),
          "mapping memory");
    return {reinterpret_cast<std::uint8_t*>(address), roundUp(size, pageSize)};
}

EmulatedDll::EmulatedDll(const PeImage& image,
                         const std::function<ImportCall(const PeImport&)>& bind)
{
    // A destructor does not run for an object that its constructor left unfinished.
    try
    {
        check(uc_open(UC_ARCH_X86, UC_MODE_64, &uc_), "starting the emulator");
        // A 64 KiB boundary, as Windows places DLLs, and never the preferred base: the relocations
        // must do their work.
        const Region image64 = map(image.imageSize, 0x10000, UC_PROT_ALL);
        base_ = reinterpret_cast<std::uint64_t>(image64.memory);
        imageSize_ = image.imageSize;
        // Code runs only in the image and the import stubs, where it is counted.
        const Region stack = map(stackSize, pageSize, UC_PROT_READ | UC_PROT_WRITE);
        stackTop_ = reinterpret_cast<std::uint64_t>(stack.memory) + stack.size;
        // One ret per import, a place to return to, and the result slot.
        const Region host = map(16 * (image.imports.size() + 2) + 64, pageSize, UC_PROT_ALL);
        std::memset(host.memory, ret, host.size);
        stubs_ = reinterpret_cast<std::uint64_t>(host.memory);
        returnAddress_ = stubs_ + 16 * image.imports.size();
        resultSlot_ = reinterpret_cast<std::uint64_t*>(returnAddress_ + 32);
        std::size_t index = 0;
        layOut(image, image64.memory, base_,
               [&](const PeImport& import)
               {
                   importCalls_.push_back(bind(import));
                   importNames_.push_back(import.dll + "!" + import.function);
                   return stubs_ + 16 * index++;
               });
        uc_hook hook;
        check(uc_hook_add(uc_, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&onImageInstruction),
                          this, base_, base_ + imageSize_ - 1),
              "watching the DLL");
        if (!image.imports.empty())
        {
            check(uc_hook_add(uc_, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&onImportReached),
                              this, stubs_, returnAddress_ - 1),
                  "watching the imports");
        }
    }
    catch (...)
    {
        release();
        throw;
    }
}

EmulatedDll::~EmulatedDll()
{
    release();
}

void EmulatedDll::release()
{
    if (uc_ != nullptr)
    {
        uc_close(uc_);
        uc_ = nullptr;
    }
    for (const Region& region : regions_)
    {
        munmap(region.memory, region.size);
    }
    regions_.clear();
}

void EmulatedDll::onImageInstruction(uc_struct* uc, std::uint64_t address, std::uint32_t size,
                                     void* self)
{
    auto& dll = *static_cast<EmulatedDll*>(self);
    if (dll.entering_)
    {
        dll.entering_ = false;
        dll.checkAlignment(uc,
                           "the DLL was entered at offset " + common::hex(address - dll.base_, 1));
    }
    ++dll.counts_.instructions;
    if (++dll.sinceImport_ > maxInstructionsWithoutImport)
    {
        dll.runaway_ = true;
        uc_emu_stop(uc);
    }
    if (dll.lastTransfer_ == Transfer::DirectCall || dll.lastTransfer_ == Transfer::IndirectCall)
    {
        ++dll.counts_.ownCalls;
    }
    // The kind of this instruction, if it transfers control: e8 is a direct call; ff with 2 or 4
    // in the middle of its ModRM byte, an indirect call or jump; a REX prefix may come first.
    const auto* code = reinterpret_cast<const std::uint8_t*>(address);
    std::uint32_t at = size > 1 && (code[0] & 0xF0) == 0x40 ? 1 : 0;
    dll.lastTransfer_ = Transfer::Other;
    if (code[at] == 0xE8)
    {
        dll.lastTransfer_ = Transfer::DirectCall;
    }
    else if (code[at] == 0xFF && at + 1 < size)
    {
        const int operation = (code[at + 1] >> 3) & 7;
        dll.lastTransfer_ = operation == 2   ? Transfer::IndirectCall
                            : operation == 4 ? Transfer::IndirectJump
                                             : Transfer::Other;
    }
}

void EmulatedDll::onImportReached(uc_struct* uc, std::uint64_t address, std::uint32_t, void* self)
{
    auto& dll = *static_cast<EmulatedDll*>(self);
    if (!dll.checkAlignment(uc, "the DLL called " + dll.importNames_[(address - dll.stubs_) / 16]))
    {
        return;
    }
    if (dll.lastTransfer_ != Transfer::IndirectCall && dll.lastTransfer_ != Transfer::IndirectJump)
    {
        ++dll.counts_.importsNotThroughTable;
    }
    dll.lastTransfer_ = Transfer::Other;
    dll.sinceImport_ = 0;
    std::uint64_t arguments[4];
    const int registers[4] = {UC_X86_REG_RCX, UC_X86_REG_RDX, UC_X86_REG_R8, UC_X86_REG_R9};
    for (int i = 0; i < 4; ++i)
    {
        uc_reg_read(uc, registers[i], &arguments[i]);
    }
    std::uint64_t result = 0;
    try
    {
        result = dll.importCalls_[(address - dll.stubs_) / 16](arguments);
    }
    catch (const RunEnded&)
    {
        dll.ended_ = true;
        uc_emu_stop(uc);
        return;
    }
    uc_reg_write(uc, UC_X86_REG_RAX, &result);
}

bool EmulatedDll::checkAlignment(uc_struct* uc, const std::string& where)
{
    std::uint64_t rsp = 0;
    uc_reg_read(uc, UC_X86_REG_RSP, &rsp);
    if (rsp % 16 == 8)
    {
        return true;
    }
    misaligned_ = where + " with its stack misaligned (RSP " + common::hex(rsp, 1) +
                  ", which must be 8 modulo 16 at a call's entry)";
    uc_emu_stop(uc);
    return false;
}

std::uint64_t EmulatedDll::call(std::uint64_t address, const std::vector<std::uint64_t>& arguments)
{
    // 16-byte aligned before the return address is pushed, with the callee's home space above.
    std::uint64_t stack = stackTop_ - 256 - 8;
    std::memcpy(reinterpret_cast<void*>(stack), &returnAddress_, sizeof returnAddress_);
    uc_reg_write(uc_, UC_X86_REG_RSP, &stack);
    const int registers[4] = {UC_X86_REG_RCX, UC_X86_REG_RDX, UC_X86_REG_R8, UC_X86_REG_R9};
    for (std::size_t i = 0; i < arguments.size() && i < 4; ++i)
    {
        uc_reg_write(uc_, registers[i], &arguments[i]);
    }
    lastTransfer_ = Transfer::Other;
    entering_ = true;
    const uc_err error = uc_emu_start(uc_, address, returnAddress_, 0, 0);
    if (!misaligned_.empty())
    {
        throw EmulationError(misaligned_);
    }
    if (ended_)
    {
        return 0;
    }
    if (error != UC_ERR_OK)
    {
        std::uint64_t rip = 0;
        uc_reg_read(uc_, UC_X86_REG_RIP, &rip);
        const bool inside = rip >= base_ && rip < base_ + imageSize_;
        throw EmulationError(std::string(uc_strerror(error)) + " at " +
                             (inside ? "offset " + common::hex(rip - base_, 1) + " of the DLL"
                                     : "address " + common::hex(rip, 1)));
    }
    if (runaway_)
    {
        throw EmulationError("it ran " + std::to_string(maxInstructionsWithoutImport) +
                             " instructions without calling the host or Windows, a loop that "
                             "never lets the game go on");
    }
    std::uint64_t result = 0;
    uc_reg_read(uc_, UC_X86_REG_RAX, &result);
    return result;
}

std::optional<std::string> EmulatedDll::text(std::uint64_t address, std::size_t limit) const
{
    for (const Region& region : regions_)
    {
        const auto start = reinterpret_cast<std::uint64_t>(region.memory);
        if (address >= start && address < start + region.size)
        {
            const char* at = reinterpret_cast<const char*>(address);
            return std::string(
                at, strnlen(at, std::min<std::uint64_t>(limit, start + region.size - address)));
        }
    }
    return std::nullopt;
}

} // namespace emulator

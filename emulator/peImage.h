#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace emulator
{

// What is wrong with a DLL that cannot be loaded as it is, for a caller that acts on it.
enum class PeFault
{
    notWindowsProgram, // no MZ or PE header
    notFor64Bits,      // another processor, or no PE32+ optional header
    cutShort,          // shorter than its headers say
    badHeaders,        // sizes in the headers that cannot be
    badSections,       // a section table that does not fit the image or the file
    outsideSections,   // a directory or name that no section holds
    badImports,        // an import that cannot be bound
    badRelocations,    // a relocation block, type or place that cannot be
    noEntryPoint,
};

// A DLL that cannot be loaded as it is; what() names the file and what is wrong with it.
class PeError : public std::runtime_error
{
  public:
    PeError(PeFault fault, const std::string& message) : std::runtime_error(message), fault_(fault)
    {
    }
    PeFault fault() const { return fault_; }

  private:
    PeFault fault_;
};

struct PeSection
{
    std::string name;
    std::uint32_t rva;
    std::uint32_t virtualSize;
    std::uint32_t rawOffset;
    std::uint32_t rawSize;
};

struct PeImport
{
    std::string dll;
    std::string function;
    std::uint32_t slotRva; // its slot of the import address table
};

// A 64-bit Windows DLL as its headers describe it, every offset checked against the file.
struct PeImage
{
    std::string name; // for messages
    std::string bytes;
    std::uint64_t preferredBase = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t headersSize = 0;
    std::uint32_t entryRva = 0;
    std::vector<PeSection> sections;
    std::vector<PeImport> imports;
    std::vector<std::uint32_t> relocations; // where a 64-bit address is to be moved with the base
};

PeImage readPe(std::string bytes, const std::string& name);

// Lays the image out in memory (at least imageSize bytes, all zero) as the loader does for a
// base: headers and sections in place, relocations applied, each import's slot set to what bind
// gives for it.
void layOut(const PeImage& image, std::uint8_t* memory, std::uint64_t base,
            const std::function<std::uint64_t(const PeImport&)>& bind);

} // namespace emulator

#pragma once

#include <cstdint>

// The parts of the Windows program format (PE32+) that our readers use, under the format's own
// names: the headers' signatures and the offsets of their fields.
namespace pe
{

constexpr std::uint16_t dosSignature = 0x5A4D;     // "MZ"
constexpr std::uint32_t dosNewHeaderOffset = 0x3C; // e_lfanew: where the PE header begins
constexpr std::uint32_t ntSignature = 0x00004550;  // "PE\0\0", then the file header

// The file header, from the PE header's start (after the 4-byte signature).
constexpr std::uint32_t fileHeaderMachine = 4;
constexpr std::uint32_t fileHeaderNumberOfSections = 6;
constexpr std::uint32_t fileHeaderSizeOfOptionalHeader = 20;
constexpr std::uint32_t fileHeaderCharacteristics = 22;
constexpr std::uint32_t optionalHeaderStart = 24;
constexpr std::uint16_t machineAmd64 = 0x8664;
constexpr std::uint16_t characteristicDll = 0x2000;

// The 64-bit optional header.
constexpr std::uint16_t optionalHeader64Magic = 0x20B;
constexpr std::uint32_t optionalAddressOfEntryPoint = 16;
constexpr std::uint32_t optionalImageBase = 24;
constexpr std::uint32_t optionalSizeOfImage = 56;
constexpr std::uint32_t optionalSizeOfHeaders = 60;
constexpr std::uint32_t optionalDataDirectory64 = 112;
constexpr std::uint32_t optionalDataDirectory32 = 96;
constexpr std::uint32_t optionalHeader64Size = 240; // with all 16 data directories

// The data directories, each an address and a size.
constexpr std::uint32_t dataDirectorySize = 8;
constexpr int directoryExport = 0;
constexpr int directoryImport = 1;
constexpr int directoryResource = 2;
constexpr int directoryBaseRelocation = 5;

// A section header.
constexpr std::uint32_t sectionHeaderSize = 40;
constexpr std::uint32_t sectionVirtualSize = 8;
constexpr std::uint32_t sectionVirtualAddress = 12;
constexpr std::uint32_t sectionSizeOfRawData = 16;
constexpr std::uint32_t sectionPointerToRawData = 20;

// An import descriptor: the names' table, the DLL's name, the slots the loader fills.
constexpr std::uint32_t importDescriptorSize = 20;
constexpr std::uint32_t importOriginalFirstThunk = 0;
constexpr std::uint32_t importName = 12;
constexpr std::uint32_t importFirstThunk = 16;
constexpr std::uint64_t importByOrdinal64 = 1ull << 63;

// A block of base relocations: its page, its size, then 16-bit entries of a type and an offset.
constexpr std::uint32_t relocationBlockHeaderSize = 8;
constexpr int relocationBasedAbsolute = 0; // padding
constexpr int relocationBasedDir64 = 10;   // a 64-bit address

} // namespace pe

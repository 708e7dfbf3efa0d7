/*
 * Turns the bytes of a 64-bit Windows DLL into a PeImage, and later writes that image into memory
 * for a chosen base. readPe checks the headers, then the section table, and only then follows the
 * import and relocation directories: these hold addresses within the image (RVAs), which
 * fileOffset can turn into file positions only once image.sections is filled. Whatever does not
 * fit throws PeError, so a caller never gets a half-read image. layOut leans on those checks: it
 * copies sections and applies relocations without testing their bounds again.
 */
#include "emulator/peImage.h"

#include <cstring>

#include "common/peFormat.h"

namespace emulator
{

namespace
{

// Reads little-endian fields of the file, each checked to lie inside it.
class FileReader
{
  public:
    explicit FileReader(const PeImage& image) : image_(image) {}

    template <class Field> Field at(std::uint64_t offset, const char* what) const
    {
        // The offset is compared first so that the subtraction cannot wrap, whereas offset +
        // sizeof(Field) could overflow. A 4-byte field at 98 in a 100-byte file is refused, since
        // 100 - 98 leaves 2.
        if (offset > image_.bytes.size() || image_.bytes.size() - offset < sizeof(Field))
        {
            fail(PeFault::cutShort, std::string("cut short: no room for ") + what);
        }
        Field value;
        // Copied rather than read through a cast pointer, because a field may lie at an offset
        // that is not aligned for its type.
        std::memcpy(&value, image_.bytes.data() + offset, sizeof value);
        return value;
    }

    [[noreturn]] void fail(PeFault fault, const std::string& why) const
    {
        throw PeError(fault, image_.name + ": " + why);
    }

  private:
    // A reference, so the reader sees the sizes and sections as they are filled in; it must not
    // outlive the image.
    const PeImage& image_;
};

// Where in the file a range of the image is, within one section's raw data.
std::uint64_t fileOffset(const PeImage& image, std::uint32_t rva, std::uint32_t size,
                         const char* what)
{
    for (const PeSection& section : image.sections)
    {
        // The whole range must fit the raw data of one section. With rva 0x1000, rawOffset 0x400
        // and rawSize 0x200, address 0x1010 gives 0x410, but 8 bytes at 0x11FC fail because only 4
        // remain.
        if (rva >= section.rva && rva - section.rva < section.rawSize &&
            section.rawSize - (rva - section.rva) >= size)
        {
            return std::uint64_t{section.rawOffset} + (rva - section.rva);
        }
    }
    // The headers sit at the start of both the file and the image, so there an RVA is already the
    // file offset.
    if (rva < image.headersSize && image.headersSize - rva >= size)
    {
        return rva;
    }
    // This also catches a range in the part of a section beyond rawSize, which exists in memory
    // but has no bytes in the file.
    throw PeError(PeFault::outsideSections,
                  image.name + ": " + what + " lies outside the file's sections");
}

std::string textAt(const PeImage& image, std::uint32_t rva, const char* what)
{
    // The length is not known yet, so just the first byte is asked for; the terminator is then
    // sought up to the end of the file.
    const std::uint64_t offset = fileOffset(image, rva, 1, what);
    const std::size_t end = image.bytes.find('\0', offset);
    if (end == std::string::npos)
    {
        throw PeError(PeFault::cutShort,
                      image.name + ": " + what + " runs past the end of the file");
    }
    return image.bytes.substr(offset, end - offset);
}

void readSections(PeImage& image, const FileReader& file, std::uint64_t table, unsigned count)
{
    // A count of zero is refused as well, so the code after this can rely on at least one section.
    if (count == 0 || count > 96)
    {
        file.fail(PeFault::badSections,
                  "a bad section table: " + std::to_string(count) + " sections");
    }
    for (unsigned i = 0; i < count; ++i)
    {
        const std::uint64_t entry = table + std::uint64_t{pe::sectionHeaderSize} * i;
        // The header field has 8 bytes and no terminator when the name fills it; the ninth byte
        // stays zero and ends the string.
        char name[9] = {};
        for (int c = 0; c < 8; ++c)
        {
            name[c] = file.at<char>(entry + c, "the section table");
        }
        const auto field = [&](std::uint32_t offset)
        { return file.at<std::uint32_t>(entry + offset, "the section table"); };
        PeSection section{name, field(pe::sectionVirtualAddress), field(pe::sectionVirtualSize),
                          field(pe::sectionPointerToRawData), field(pe::sectionSizeOfRawData)};
        // Summed in 64 bits: an rva of 0xFFFFF000 plus 0x2000 would wrap to 0x1000 in 32 bits and
        // pass the check below.
        const std::uint64_t extent =
            std::uint64_t{section.rva} + std::max(section.virtualSize, section.rawSize);
        // Starting at or after headersSize keeps a section from overwriting the headers when
        // layOut copies both.
        if (section.rva < image.headersSize || extent > image.imageSize)
        {
            file.fail(PeFault::badSections,
                      "a bad section table: " + section.name + " lies outside the image");
        }
        // With this, an offset that fileOffset finds in a section lies in the file, and layOut can
        // copy the raw data unchecked.
        if (std::uint64_t{section.rawOffset} + section.rawSize > image.bytes.size())
        {
            file.fail(PeFault::cutShort,
                      "cut short: " + section.name + " ends past the end of the file");
        }
        image.sections.push_back(section);
    }
}

void readImports(PeImage& image, const FileReader& file, std::uint32_t directory)
{
    // The directory's size is not used: the list ends at a descriptor with neither a name nor
    // slots, and running out of section data before that throws.
    for (std::uint32_t entry = directory;; entry += pe::importDescriptorSize)
    {
        const std::uint64_t at =
            fileOffset(image, entry, pe::importDescriptorSize, "the import directory");
        const auto field = [&](std::uint32_t offset)
        { return file.at<std::uint32_t>(at + offset, "the import directory"); };
        const auto names = field(pe::importOriginalFirstThunk);
        const auto dllName = field(pe::importName);
        const auto slots = field(pe::importFirstThunk);
        if (dllName == 0 && slots == 0)
        {
            return;
        }
        const std::string dll = textAt(image, dllName, "an imported DLL's name");
        for (std::uint32_t index = 0;; ++index)
        {
            // The slot is recorded as an RVA in the table at importFirstThunk, even when the names
            // come from the other table. With slots at 0x3000, the import at index 2 gets 0x3010.
            // layOut checks that it lies in the image.
            const std::uint32_t slot = slots + 8 * index;
            // Both tables list the same imports in the same order, so the slot table serves for
            // the names when the separate name table is absent.
            const auto thunk = file.at<std::uint64_t>(
                fileOffset(image, (names != 0 ? names : slots) + 8 * index, 8, "an import"),
                "an import");
            if (thunk == 0)
            {
                break;
            }
            if ((thunk & pe::importByOrdinal64) != 0)
            {
                file.fail(PeFault::badImports, "imports function " +
                                                   std::to_string(thunk & 0xFFFF) + " of " + dll +
                                                   " by number, which cannot be bound");
            }
            // The thunk points to a 2-byte hint followed by the name, hence the + 2.
            image.imports.push_back(
                {dll, textAt(image, static_cast<std::uint32_t>(thunk) + 2, "an import's name"),
                 slot});
        }
    }
}

void readRelocations(PeImage& image, const FileReader& file, std::uint32_t directory,
                     std::uint32_t size)
{
    for (std::uint32_t block = 0; block + pe::relocationBlockHeaderSize <= size;)
    {
        const std::uint64_t at =
            fileOffset(image, directory + block, pe::relocationBlockHeaderSize, "the relocations");
        const auto page = file.at<std::uint32_t>(at, "the relocations");
        const auto blockSize = file.at<std::uint32_t>(at + 4, "the relocations");
        // A block's size includes its header. The lower bound makes the loop advance; the upper
        // one cannot wrap, since the loop condition has shown block to be below size.
        if (blockSize < pe::relocationBlockHeaderSize || blockSize > size - block)
        {
            file.fail(PeFault::badRelocations, "a bad relocation block");
        }
        for (std::uint32_t offset = pe::relocationBlockHeaderSize; offset + 2 <= blockSize;
             offset += 2)
        {
            const auto fixup = file.at<std::uint16_t>(at + offset, "the relocations");
            // The top 4 bits are the type and the low 12 the offset in the page: 0xA123 on page
            // 0x2000 is type 10 at 0x2123.
            const int type = fixup >> 12;
            const std::uint32_t rva = page + (fixup & 0xFFF);
            if (type == pe::relocationBasedAbsolute)
            {
                // Entries of this type are padding that rounds a block up and move nothing.
                continue;
            }
            if (type != pe::relocationBasedDir64)
            {
                file.fail(PeFault::badRelocations, "a relocation of type " + std::to_string(type) +
                                                       ", which a 64-bit DLL does not use");
            }
            // Eight bytes are patched at this address, so all of them must lie in the image, not
            // just the first.
            if (std::uint64_t{rva} + 8 > image.imageSize)
            {
                file.fail(PeFault::badRelocations, "a relocation at " + std::to_string(rva) +
                                                       ", outside the image of " +
                                                       std::to_string(image.imageSize) + " bytes");
            }
            image.relocations.push_back(rva);
        }
        block += blockSize;
    }
}

} // namespace

PeImage readPe(std::string bytes, const std::string& name)
{
    // The bytes are moved in before the reader is made, as it reads them through the image.
    PeImage image{name, std::move(bytes)};
    const FileReader file(image);
    if (file.at<std::uint16_t>(0, "the DOS header") != pe::dosSignature)
    {
        file.fail(PeFault::notWindowsProgram, "not a Windows program: no MZ header");
    }
    const auto header = file.at<std::uint32_t>(pe::dosNewHeaderOffset, "the DOS header");
    if (file.at<std::uint32_t>(header, "the PE header") != pe::ntSignature)
    {
        file.fail(PeFault::notWindowsProgram, "not a Windows program: no PE header");
    }
    if (file.at<std::uint16_t>(header + pe::fileHeaderMachine, "the PE header") != pe::machineAmd64)
    {
        file.fail(PeFault::notFor64Bits, "not a 64-bit x86 program");
    }
    const unsigned sectionCount =
        file.at<std::uint16_t>(header + pe::fileHeaderNumberOfSections, "the PE header");
    const unsigned optionalSize =
        file.at<std::uint16_t>(header + pe::fileHeaderSizeOfOptionalHeader, "the PE header");
    const std::uint64_t optional = header + pe::optionalHeaderStart;
    if (file.at<std::uint16_t>(optional, "the optional header") != pe::optionalHeader64Magic ||
        optionalSize < pe::optionalHeader64Size)
    {
        file.fail(PeFault::notFor64Bits, "not a 64-bit program: no PE32+ optional header");
    }
    const auto field = [&](std::uint32_t offset)
    { return file.at<std::uint32_t>(optional + offset, "the optional header"); };
    image.entryRva = field(pe::optionalAddressOfEntryPoint);
    image.preferredBase =
        file.at<std::uint64_t>(optional + pe::optionalImageBase, "the optional header");
    image.imageSize = field(pe::optionalSizeOfImage);
    image.headersSize = field(pe::optionalSizeOfHeaders);
    if (image.headersSize > image.bytes.size())
    {
        file.fail(PeFault::cutShort, "cut short: the headers end past the end of the file");
    }
    // The image may be at most 64 MiB (67108864 bytes). Headers no larger than the image let
    // layOut copy them into the caller's memory.
    if (image.imageSize == 0 || image.imageSize > (64u << 20) ||
        image.headersSize > image.imageSize)
    {
        file.fail(PeFault::badHeaders, "a bad optional header: image of " +
                                           std::to_string(image.imageSize) + " bytes, headers of " +
                                           std::to_string(image.headersSize));
    }
    // The section table follows the optional header, whose length is the one the file states, not
    // a fixed one.
    readSections(image, file, optional + optionalSize, sectionCount);
    if (image.entryRva == 0 || image.entryRva >= image.imageSize)
    {
        file.fail(PeFault::noEntryPoint, "no entry point inside the image");
    }
    // Each directory's address, then its size.
    const auto directory = [&](int index, std::uint32_t part)
    {
        return file.at<std::uint32_t>(optional + pe::optionalDataDirectory64 +
                                          pe::dataDirectorySize * index + part,
                                      "the data directories");
    };
    const auto importRva = directory(pe::directoryImport, 0);
    if (importRva != 0)
    {
        readImports(image, file, importRva);
    }
    // Unlike the import list, relocation blocks have no end marker, so the size is needed to know
    // where they stop.
    const auto relocationRva = directory(pe::directoryBaseRelocation, 0);
    const auto relocationSize = directory(pe::directoryBaseRelocation, 4);
    if (relocationRva != 0)
    {
        readRelocations(image, file, relocationRva, relocationSize);
    }
    return image;
}

void layOut(const PeImage& image, std::uint8_t* memory, std::uint64_t base,
            const std::function<std::uint64_t(const PeImport&)>& bind)
{
    std::memcpy(memory, image.bytes.data(), image.headersSize);
    for (const PeSection& section : image.sections)
    {
        // Raw data is often padded past the section's real size. With rawSize 0x200 and
        // virtualSize 0x1A0, 0x1A0 bytes are copied; a virtualSize of 0 means rawSize counts.
        const std::uint32_t size = section.virtualSize != 0
                                       ? std::min(section.rawSize, section.virtualSize)
                                       : section.rawSize;
        std::memcpy(memory + section.rva, image.bytes.data() + section.rawOffset, size);
    }
    // Unsigned arithmetic wraps, so a base below the preferred one works too: moving from
    // 0x180000000 to 0x10000000 turns 0x180001000 into 0x10001000.
    const std::uint64_t delta = base - image.preferredBase;
    for (std::uint32_t rva : image.relocations)
    {
        std::uint64_t address;
        std::memcpy(&address, memory + rva, sizeof address);
        address += delta;
        std::memcpy(memory + rva, &address, sizeof address);
    }
    // Imports are bound after the relocations, so an address from bind is stored as given and not
    // shifted by delta.
    for (const PeImport& import : image.imports)
    {
        if (std::uint64_t{import.slotRva} + 8 > image.imageSize)
        {
            throw PeError(PeFault::badImports, image.name + ": the import slot of " +
                                                   import.function + " lies outside the image");
        }
        std::uint64_t address = 0;
        try
        {
            address = bind(import);
        }
        catch (const PeError& error)
        {
            // bind does not know which DLL is being loaded, so its message gains the name here
            // while the fault stays the same.
            throw PeError(error.fault(), image.name + ": " + error.what());
        }
        std::memcpy(memory + import.slotRva, &address, sizeof address);
    }
}

} // namespace emulator

#include "emulator/peImage.h"

#include <cstring>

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
        if (offset > image_.bytes.size() || image_.bytes.size() - offset < sizeof(Field))
        {
            fail(std::string("cut short: no room for ") + what);
        }
        Field value;
        std::memcpy(&value, image_.bytes.data() + offset, sizeof value);
        return value;
    }

    [[noreturn]] void fail(const std::string& why) const
    {
        throw PeError(image_.name + ": " + why);
    }

  private:
    const PeImage& image_;
};

// Where in the file a range of the image is, within one section's raw data.
std::uint64_t fileOffset(const PeImage& image, std::uint32_t rva, std::uint32_t size,
                         const char* what)
{
    for (const PeSection& section : image.sections)
    {
        if (rva >= section.rva && rva - section.rva < section.rawSize &&
            section.rawSize - (rva - section.rva) >= size)
        {
            return std::uint64_t{section.rawOffset} + (rva - section.rva);
        }
    }
    if (rva < image.headersSize && image.headersSize - rva >= size)
    {
        return rva;
    }
    throw PeError(image.name + ": " + what + " lies outside the file's sections");
}

std::string textAt(const PeImage& image, std::uint32_t rva, const char* what)
{
    const std::uint64_t offset = fileOffset(image, rva, 1, what);
    const std::size_t end = image.bytes.find('\0', offset);
    if (end == std::string::npos)
    {
        throw PeError(image.name + ": " + what + " runs past the end of the file");
    }
    return image.bytes.substr(offset, end - offset);
}

void readSections(PeImage& image, const FileReader& file, std::uint64_t table, unsigned count)
{
    if (count == 0 || count > 96)
    {
        file.fail("a bad section table: " + std::to_string(count) + " sections");
    }
    for (unsigned i = 0; i < count; ++i)
    {
        const std::uint64_t entry = table + 40ull * i;
        char name[9] = {};
        for (int c = 0; c < 8; ++c)
        {
            name[c] = file.at<char>(entry + c, "the section table");
        }
        PeSection section{name, file.at<std::uint32_t>(entry + 12, "the section table"),
                          file.at<std::uint32_t>(entry + 8, "the section table"),
                          file.at<std::uint32_t>(entry + 20, "the section table"),
                          file.at<std::uint32_t>(entry + 16, "the section table")};
        const std::uint64_t extent =
            std::uint64_t{section.rva} + std::max(section.virtualSize, section.rawSize);
        if (section.rva < image.headersSize || extent > image.imageSize)
        {
            file.fail("a bad section table: " + section.name + " lies outside the image");
        }
        if (std::uint64_t{section.rawOffset} + section.rawSize > image.bytes.size())
        {
            file.fail("cut short: " + section.name + " ends past the end of the file");
        }
        image.sections.push_back(section);
    }
}

void readImports(PeImage& image, const FileReader& file, std::uint32_t directory)
{
    for (std::uint32_t entry = directory;; entry += 20)
    {
        const std::uint64_t at = fileOffset(image, entry, 20, "the import directory");
        const auto names = file.at<std::uint32_t>(at, "the import directory");
        const auto dllName = file.at<std::uint32_t>(at + 12, "the import directory");
        const auto slots = file.at<std::uint32_t>(at + 16, "the import directory");
        if (dllName == 0 && slots == 0)
        {
            return;
        }
        const std::string dll = textAt(image, dllName, "an imported DLL's name");
        for (std::uint32_t index = 0;; ++index)
        {
            const std::uint32_t slot = slots + 8 * index;
            const auto thunk = file.at<std::uint64_t>(
                fileOffset(image, (names != 0 ? names : slots) + 8 * index, 8, "an import"),
                "an import");
            if (thunk == 0)
            {
                break;
            }
            if ((thunk >> 63) != 0)
            {
                file.fail("imports function " + std::to_string(thunk & 0xFFFF) + " of " + dll +
                          " by number, which cannot be bound");
            }
            image.imports.push_back(
                {dll, textAt(image, static_cast<std::uint32_t>(thunk) + 2, "an import's name"),
                 slot});
        }
    }
}

void readRelocations(PeImage& image, const FileReader& file, std::uint32_t directory,
                     std::uint32_t size)
{
    for (std::uint32_t block = 0; block + 8 <= size;)
    {
        const std::uint64_t at = fileOffset(image, directory + block, 8, "the relocations");
        const auto page = file.at<std::uint32_t>(at, "the relocations");
        const auto blockSize = file.at<std::uint32_t>(at + 4, "the relocations");
        if (blockSize < 8 || blockSize > size - block)
        {
            file.fail("a bad relocation block");
        }
        for (std::uint32_t offset = 8; offset + 2 <= blockSize; offset += 2)
        {
            const auto fixup = file.at<std::uint16_t>(at + offset, "the relocations");
            const int type = fixup >> 12;
            const std::uint32_t rva = page + (fixup & 0xFFF);
            if (type == 10 && std::uint64_t{rva} + 8 <= image.imageSize)
            {
                image.relocations.push_back(rva);
            }
            else if (type != 0)
            {
                file.fail("a relocation of type " + std::to_string(type) +
                          ", which a 64-bit DLL does not use");
            }
        }
        block += blockSize;
    }
}

} // namespace

PeImage readPe(std::string bytes, const std::string& name)
{
    PeImage image{name, std::move(bytes)};
    const FileReader file(image);
    if (file.at<std::uint16_t>(0, "the DOS header") != 0x5A4D)
    {
        file.fail("not a Windows program: no MZ header");
    }
    const auto pe = file.at<std::uint32_t>(0x3C, "the DOS header");
    if (file.at<std::uint32_t>(pe, "the PE header") != 0x00004550)
    {
        file.fail("not a Windows program: no PE header");
    }
    if (file.at<std::uint16_t>(pe + 4, "the PE header") != 0x8664)
    {
        file.fail("not a 64-bit x86 program");
    }
    const unsigned sectionCount = file.at<std::uint16_t>(pe + 6, "the PE header");
    const unsigned optionalSize = file.at<std::uint16_t>(pe + 20, "the PE header");
    const std::uint64_t optional = pe + 24;
    if (file.at<std::uint16_t>(optional, "the optional header") != 0x20B || optionalSize < 240)
    {
        file.fail("not a 64-bit program: no PE32+ optional header");
    }
    image.entryRva = file.at<std::uint32_t>(optional + 16, "the optional header");
    image.preferredBase = file.at<std::uint64_t>(optional + 24, "the optional header");
    image.imageSize = file.at<std::uint32_t>(optional + 56, "the optional header");
    image.headersSize = file.at<std::uint32_t>(optional + 60, "the optional header");
    if (image.headersSize > image.bytes.size())
    {
        file.fail("cut short: the headers end past the end of the file");
    }
    if (image.imageSize == 0 || image.imageSize > (64u << 20) ||
        image.headersSize > image.imageSize)
    {
        file.fail("a bad optional header: image of " + std::to_string(image.imageSize) +
                  " bytes, headers of " + std::to_string(image.headersSize));
    }
    readSections(image, file, optional + optionalSize, sectionCount);
    if (image.entryRva == 0 || image.entryRva >= image.imageSize)
    {
        file.fail("no entry point inside the image");
    }
    const std::uint64_t directories = optional + 112;
    const auto importRva = file.at<std::uint32_t>(directories + 8, "the data directories");
    if (importRva != 0)
    {
        readImports(image, file, importRva);
    }
    const auto relocationRva = file.at<std::uint32_t>(directories + 40, "the data directories");
    const auto relocationSize = file.at<std::uint32_t>(directories + 44, "the data directories");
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
        const std::uint32_t size = section.virtualSize != 0
                                       ? std::min(section.rawSize, section.virtualSize)
                                       : section.rawSize;
        std::memcpy(memory + section.rva, image.bytes.data() + section.rawOffset, size);
    }
    const std::uint64_t delta = base - image.preferredBase;
    for (std::uint32_t rva : image.relocations)
    {
        std::uint64_t address;
        std::memcpy(&address, memory + rva, sizeof address);
        address += delta;
        std::memcpy(memory + rva, &address, sizeof address);
    }
    for (const PeImport& import : image.imports)
    {
        if (std::uint64_t{import.slotRva} + 8 > image.imageSize)
        {
            throw PeError(image.name + ": the import slot of " + import.function +
                          " lies outside the image");
        }
        std::uint64_t address = 0;
        try
        {
            address = bind(import);
        }
        catch (const PeError& error)
        {
            throw PeError(image.name + ": " + error.what());
        }
        std::memcpy(memory + import.slotRva, &address, sizeof address);
    }
}

} // namespace emulator

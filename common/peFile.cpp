#include "common/peFile.h"

#include <algorithm>

#include "common/peFormat.h"
#include "common/utf16Text.h"

namespace common
{

namespace
{

std::uint32_t word16(std::string_view bytes, std::size_t at)
{
    return std::uint32_t(static_cast<unsigned char>(bytes[at])) |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t word32(std::string_view bytes, std::size_t at)
{
    return word16(bytes, at) | word16(bytes, at + 2) << 16;
}

std::string utf16(std::string_view text)
{
    std::string wide;
    for (char c : text)
    {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// The value of one string of a version resource's string table: its key, NUL-terminated and in
// UTF-16, is followed by padding to a 4-byte boundary and then the value.
std::string versionString(std::string_view bytes, std::string_view key)
{
    const std::string wanted = utf16(key) + std::string(2, '\0');
    for (std::size_t at = bytes.find(wanted); at != std::string_view::npos;
         at = bytes.find(wanted, at + 2))
    {
        if (at % 2 != 0)
        {
            continue;
        }
        std::size_t value = (at + wanted.size() + 3) / 4 * 4;
        std::size_t end = value;
        while (end + 1 < bytes.size() && (bytes[end] != 0 || bytes[end + 1] != 0) &&
               end - value < 512)
        {
            end += 2;
        }
        return utf8FromUtf16Le(
            bytes.substr(std::min(value, bytes.size()), end - std::min(value, end)));
    }
    return "";
}

// The file's bytes, read through the caller's reader, never past its end.
class ImageReader
{
  public:
    ImageReader(std::uint64_t size, const ReadRange& read) : size_(size), read_(read) {}

    std::uint64_t size() const { return size_; }

    std::string read(std::uint64_t at, std::size_t size) const
    {
        if (at >= size_)
        {
            return "";
        }
        std::string bytes =
            read_(at, static_cast<std::size_t>(std::min<std::uint64_t>(size, size_ - at)));
        bytes.resize(std::min(bytes.size(), size));
        return bytes;
    }

  private:
    std::uint64_t size_;
    const ReadRange& read_;
};

struct Section
{
    std::uint32_t address; // where it is mapped, relative to the image's base
    std::uint32_t mappedSize;
    std::uint32_t fileOffset;
    std::uint32_t fileSize;
};

// Where in the file a mapped address lies, with the bytes of its section that follow it.
struct FilePlace
{
    std::uint64_t offset;
    std::uint32_t available;
};

std::optional<FilePlace> placeOf(const std::vector<Section>& sections, std::uint32_t address)
{
    for (const Section& section : sections)
    {
        const std::uint32_t into = address - section.address;
        if (address >= section.address && into < std::max(section.mappedSize, section.fileSize) &&
            into < section.fileSize)
        {
            return FilePlace{std::uint64_t(section.fileOffset) + into, section.fileSize - into};
        }
    }
    return std::nullopt;
}

std::vector<std::string> exportNames(const ImageReader& image, const std::vector<Section>& sections,
                                     std::uint32_t directory)
{
    // Enough for any loader; a DLL that claims more is not one we need to read whole.
    constexpr std::uint32_t mostNames = 4096;
    std::vector<std::string> names;
    const auto table = placeOf(sections, directory);
    const std::string head = table ? image.read(table->offset, 40) : "";
    if (head.size() < 40)
    {
        return names;
    }
    const std::uint32_t count = std::min(word32(head, 24), mostNames);
    const auto list = placeOf(sections, word32(head, 32));
    const std::string addresses = list ? image.read(list->offset, 4 * count) : "";
    for (std::size_t i = 0; i + 4 <= addresses.size(); i += 4)
    {
        if (const auto name = placeOf(sections, word32(addresses, i)))
        {
            std::string text =
                image.read(name->offset, std::min<std::uint32_t>(256, name->available));
            names.push_back(text.substr(0, text.find('\0')));
        }
    }
    return names;
}

// A NUL-terminated name at a mapped address, at most 256 bytes of it.
std::string nameAt(const ImageReader& image, const std::vector<Section>& sections,
                   std::uint32_t address)
{
    const auto place = placeOf(sections, address);
    if (!place)
    {
        return "";
    }
    std::string text = image.read(place->offset, std::min<std::uint32_t>(256, place->available));
    return text.substr(0, text.find('\0'));
}

std::vector<std::pair<std::string, std::vector<std::string>>>
importNames(const ImageReader& image, const std::vector<Section>& sections, std::uint32_t directory)
{
    // A plug-in imports from a handful of DLLs, a few hundred functions at most; a table that
    // claims more is damaged and read only that far.
    constexpr std::uint32_t mostDlls = 64;
    constexpr std::uint32_t mostFunctions = 4096;
    std::vector<std::pair<std::string, std::vector<std::string>>> imports;
    const auto table = placeOf(sections, directory);
    const std::string descriptors =
        table ? image.read(table->offset,
                           std::min(table->available, mostDlls * pe::importDescriptorSize))
              : "";
    for (std::size_t at = 0; at + pe::importDescriptorSize <= descriptors.size();
         at += pe::importDescriptorSize)
    {
        const std::uint32_t names = word32(descriptors, at + pe::importOriginalFirstThunk);
        const std::uint32_t slots = word32(descriptors, at + pe::importFirstThunk);
        const std::uint32_t dll = word32(descriptors, at + pe::importName);
        if (dll == 0 && names == 0 && slots == 0)
        {
            break;
        }
        auto& [dllName, functions] =
            imports.emplace_back(nameAt(image, sections, dll), std::vector<std::string>());
        // Before the loader fills them, the slots hold the same entries as the names' table.
        const auto list = placeOf(sections, names != 0 ? names : slots);
        const std::string entries =
            list ? image.read(list->offset, std::min(list->available, 8 * mostFunctions)) : "";
        for (std::size_t entry = 0; entry + 8 <= entries.size(); entry += 8)
        {
            const std::uint64_t value =
                word32(entries, entry) | std::uint64_t(word32(entries, entry + 4)) << 32;
            if (value == 0)
            {
                break;
            }
            if ((value & pe::importByOrdinal64) == 0)
            {
                // A hint of two bytes, then the name.
                functions.push_back(nameAt(image, sections, std::uint32_t(value) + 2));
            }
        }
    }
    return imports;
}

} // namespace

std::optional<FileVersion> findFileVersion(std::string_view bytes)
{
    // The fixed part of a version resource begins with this signature, on a 4-byte boundary;
    // the file version's two halves follow its structure version.
    constexpr std::uint32_t signature = 0xFEEF04BD;
    for (std::size_t at = 0; at + 16 <= bytes.size(); at += 4)
    {
        if (word32(bytes, at) != signature)
        {
            continue;
        }
        const std::uint32_t high = word32(bytes, at + 8);
        const std::uint32_t low = word32(bytes, at + 12);
        FileVersion version;
        version.number = {
            static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high & 0xFFFF),
            static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low & 0xFFFF)};
        for (std::uint16_t part : version.number)
        {
            if (!version.fileVersion.empty())
            {
                version.fileVersion += '.';
            }
            version.fileVersion += std::to_string(part);
        }
        const std::string_view strings = bytes.substr(at);
        version.description = versionString(strings, "FileDescription");
        version.originalFilename = versionString(strings, "OriginalFilename");
        return version;
    }
    return std::nullopt;
}

std::optional<PeFile> readPeFile(std::uint64_t fileSize, const ReadRange& read)
{
    const ImageReader image(fileSize, read);
    const std::string headers = image.read(0, 4096);
    if (headers.size() < 0x40 || word16(headers, 0) != pe::dosSignature)
    {
        return std::nullopt;
    }
    const std::uint32_t header = word32(headers, pe::dosNewHeaderOffset);
    if (header > headers.size() - pe::optionalHeaderStart ||
        word32(headers, header) != pe::ntSignature)
    {
        return std::nullopt;
    }
    PeFile facts;
    facts.x64 = word16(headers, header + pe::fileHeaderMachine) == pe::machineAmd64;
    facts.dll =
        (word16(headers, header + pe::fileHeaderCharacteristics) & pe::characteristicDll) != 0;
    const std::uint32_t optionalSize = word16(headers, header + pe::fileHeaderSizeOfOptionalHeader);
    const std::size_t optional = header + pe::optionalHeaderStart;
    const std::size_t table = optional + optionalSize;
    const std::uint32_t sectionCount = word16(headers, header + pe::fileHeaderNumberOfSections);
    std::vector<Section> sections;
    constexpr std::uint32_t entry = pe::sectionHeaderSize;
    std::uint64_t end = std::min<std::uint64_t>(table + entry * sectionCount, 4096);
    for (std::uint32_t i = 0; i < sectionCount && table + entry * (i + 1) <= headers.size(); ++i)
    {
        const std::size_t at = table + entry * i;
        sections.push_back({word32(headers, at + pe::sectionVirtualAddress),
                            word32(headers, at + pe::sectionVirtualSize),
                            word32(headers, at + pe::sectionPointerToRawData),
                            word32(headers, at + pe::sectionSizeOfRawData)});
        end = std::max(end, std::uint64_t(sections.back().fileOffset) + sections.back().fileSize);
    }
    facts.complete = table + entry * sectionCount <= headers.size() && image.size() >= end;
    // The data directories: exports first, resources third; where they begin depends on whether
    // the optional header is the 64-bit one.
    const bool plus = optionalSize >= 2 && optional + 2 <= headers.size() &&
                      word16(headers, optional) == pe::optionalHeader64Magic;
    const std::size_t directories =
        optional + (plus ? pe::optionalDataDirectory64 : pe::optionalDataDirectory32);
    const auto directory = [&](std::size_t index) -> std::uint32_t
    {
        const std::size_t at = directories + pe::dataDirectorySize * index;
        return at + pe::dataDirectorySize <= table && at + pe::dataDirectorySize <= headers.size()
                   ? word32(headers, at)
                   : 0;
    };
    if (const std::uint32_t exports = directory(pe::directoryExport))
    {
        facts.exports = exportNames(image, sections, exports);
    }
    // 64-bit entries: a 32-bit DLL cannot be the game's anyway.
    if (const std::uint32_t imports = directory(pe::directoryImport); imports != 0 && facts.x64)
    {
        facts.imports = importNames(image, sections, imports);
    }
    if (const auto resources = placeOf(sections, directory(pe::directoryResource)))
    {
        // A version resource is a few kilobytes; icons may make the section larger.
        constexpr std::uint32_t largestRead = 16 << 20;
        facts.version = findFileVersion(
            image.read(resources->offset, std::min(resources->available, largestRead)));
    }
    return facts;
}

} // namespace common

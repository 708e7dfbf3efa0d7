/*
 * Finds a Windows program's version by walking its headers to the resource section and scanning
 * that section for the signature of the fixed version block. readFileVersion does the file access
 * and hands the section's bytes to findFileVersion, which works on memory alone. Both give nullopt
 * for input that is too short or lacks the expected marks.
 */
#include "common/peVersion.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace common
{

namespace
{

std::uint32_t word32(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i)
    { return std::uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// Puts a NUL after each byte, which is UTF-16LE for ASCII text only; version resources store their
// strings in that form.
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
        // Each half packs two 16-bit numbers, the more significant on top: 0x00010000 and
        // 0x0A8B0010 give 1.0.2699.16.
        const std::uint32_t high = word32(bytes, at + 8);
        const std::uint32_t low = word32(bytes, at + 12);
        FileVersion version;
        version.fileVersion = std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) +
                              "." + std::to_string(low >> 16) + "." + std::to_string(low & 0xFFFF);
        version.namesQuendril = bytes.find(utf16("OriginalFilename")) != std::string_view::npos &&
                                bytes.find(utf16("Quendril.asi")) != std::string_view::npos;
        return version;
    }
    return std::nullopt;
}

std::optional<FileVersion> readFileVersion(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const auto read = [&](std::uint64_t at, std::size_t size)
    {
        std::string bytes(size, '\0');
        // A read that hits the end of the file leaves the stream in a failed state, in which later
        // reads would give nothing, so it is cleared first.
        in.clear();
        in.seekg(static_cast<std::streamoff>(at));
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return bytes;
    };
    const std::string headers = read(0, 4096);
    if (headers.size() < 0x40 || !headers.starts_with("MZ"))
    {
        return std::nullopt;
    }
    const std::uint32_t pe = word32(headers, 0x3C);
    // The size check above keeps this subtraction from wrapping. Passing this one puts the whole
    // file header within headers, so the fixed offsets below need no checks.
    if (pe > headers.size() - 24 || headers.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
    {
        return std::nullopt;
    }
    const auto word16 = [&](std::size_t at)
    {
        return std::uint32_t(static_cast<unsigned char>(headers[at])) |
               std::uint32_t(static_cast<unsigned char>(headers[at + 1])) << 8;
    };
    const std::uint32_t sections = word16(pe + 6);
    const std::size_t table = pe + 24 + word16(pe + 20);
    for (std::uint32_t i = 0; i < sections && table + 40 * (i + 1) <= headers.size(); ++i)
    {
        const std::size_t at = table + 40 * i;
        // The sixth byte, NUL, is compared too, so a section named .rsrc1 does not match.
        if (headers.compare(at, 6, std::string(".rsrc\0", 6)) == 0)
        {
            // A version resource is a few kilobytes; icons may make the section larger.
            constexpr std::uint32_t largestRead = 16 << 20;
            return findFileVersion(
                read(word32(headers, at + 20), std::min(word32(headers, at + 16), largestRead)));
        }
    }
    return std::nullopt;
}

} // namespace common

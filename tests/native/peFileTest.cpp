// The reader of programs' headers on what players' folders hold: a real DLL, the same cut at every
// length of its headers, and its header fields garbled. Under the sanitizers a read past what the
// reader was given aborts the test.
#include <gtest/gtest.h>

#include <random>

#include "common/fileBytes.h"
#include "common/peFile.h"

namespace
{

std::optional<common::PeFile> readBytes(const std::string& bytes)
{
    return common::readPeFile(bytes.size(), [&](std::uint64_t offset, std::size_t size)
                              { return offset < bytes.size() ? bytes.substr(offset, size) : ""; });
}

std::uint32_t word32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
    {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

void putWord(std::string& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size && at + i < bytes.size(); ++i)
    {
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    }
}

// The stand-in of Ultimate ASI Loader: a 64-bit DLL with an export and a version resource.
const std::string& loaderDll()
{
    static const std::string bytes = common::readWholeFile(std::string(QUENDRIL_WINDOWS_BUILD) +
                                                           "/stand-ins/ultimate-loader/winmm.dll")
                                         .value_or("");
    return bytes;
}

TEST(PeFile, AWholeDllIsReadWhole)
{
    const std::optional<common::PeFile> facts = readBytes(loaderDll());
    ASSERT_TRUE(facts);
    EXPECT_TRUE(facts->dll);
    EXPECT_TRUE(facts->x64);
    EXPECT_TRUE(facts->complete);
    EXPECT_EQ(facts->exports, std::vector<std::string>{"IsUltimateASILoader"});
    ASSERT_TRUE(facts->version);
    EXPECT_FALSE(facts->version->fileVersion.empty());
}

// Cut at every length through its headers, and at a few past them: never complete, a program
// once its file header is there, and nothing read past the end.
TEST(PeFile, ADllCutShortIsNeverComplete)
{
    const std::string& dll = loaderDll();
    ASSERT_GT(dll.size(), 4096u);
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 1200; ++length)
    {
        lengths.push_back(length);
    }
    // Its sections lie past these.
    for (std::size_t length : {4095, 4096, 4097, 8192})
    {
        lengths.push_back(length);
    }
    // The PE header's signature and file header make it a program at all.
    const std::size_t header = word32At(dll, 0x3C) + 24;
    for (std::size_t length : lengths)
    {
        const std::optional<common::PeFile> facts = readBytes(dll.substr(0, length));
        EXPECT_TRUE(!facts || !facts->complete) << length << " bytes";
        EXPECT_EQ(facts.has_value(), length >= std::max<std::size_t>(header, 0x40))
            << length << " bytes";
    }
}

// Header fields set to values at and past the file's end, across the headers' own edges, on the
// whole file and on its first bytes: whatever they say, the reader stays inside what it has, which
// the sanitizers check.
TEST(PeFile, GarbledHeadersAreReadWithinTheFile)
{
    const std::string& dll = loaderDll();
    ASSERT_GT(dll.size(), 4096u);
    const std::uint32_t header = word32At(dll, 0x3C);
    const std::uint32_t optional = header + 24;
    const std::uint32_t sections = optional + 240;
    struct Field
    {
        const char* name;
        std::uint32_t at;
        int size;
    };
    const Field fields[] = {
        {"e_lfanew", 0x3C, 4},
        {"NumberOfSections", header + 6, 2},
        {"SizeOfOptionalHeader", header + 20, 2},
        {"Magic", optional, 2},
        {"export directory", optional + 112, 4},
        {"resource directory", optional + 112 + 16, 4},
        {"first section's address", sections + 12, 4},
        {"first section's size", sections + 16, 4},
        {"first section's offset", sections + 20, 4},
        {"second section's size", sections + 40 + 16, 4},
    };
    std::mt19937 random(31);
    for (const Field& field : fields)
    {
        std::vector<std::uint32_t> values = {
            0,          1,          2,          23,        24,        64,       0x7FFF,  0xFFFF,
            0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFF0, 4096 - 24, 4096 - 25, 4096 - 1, 4096 + 8};
        for (int i = 0; i < 64; ++i)
        {
            values.push_back(random() % 8192);
            values.push_back(random());
        }
        for (std::uint32_t value : values)
        {
            for (std::size_t length : {std::size_t(88), std::size_t(96), std::size_t(300),
                                       std::size_t(1024), std::size_t(4096), dll.size()})
            {
                std::string garbled = dll.substr(0, length);
                putWord(garbled, field.at, value, field.size);
                readBytes(garbled);
            }
        }
    }
    // The PE header moved (as compact programs have it, right after the DOS header) to where the
    // file ends in its middle.
    for (std::uint32_t at = 0x40; at <= 0x40 + 256; ++at)
    {
        for (std::size_t length = at; length <= at + 300; ++length)
        {
            std::string moved = dll.substr(0, 0x40) + std::string(at - 0x40, '\0') +
                                dll.substr(header, length - at);
            putWord(moved, 0x3C, at, 4);
            readBytes(moved);
        }
    }
    // Random bytes anywhere in the headers, a few at a time.
    for (int i = 0; i < 4000; ++i)
    {
        std::string garbled = dll.substr(0, i % 2 == 0 ? dll.size() : 64 + random() % 1024);
        for (int change = 0; change < 4; ++change)
        {
            garbled[random() % std::min<std::size_t>(garbled.size(), 1024)] =
                static_cast<char>(random());
        }
        readBytes(garbled);
    }
}

} // namespace

/*
 * Reads a file in 64 KiB blocks, as binary, so no byte is translated.
 */
#include "common/fileBytes.h"

#include <fstream>
#include <vector>

namespace common
{

std::optional<std::string> readWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return std::nullopt;
    }
    std::string bytes;
    std::vector<char> block(1 << 16);
    // A short last block fails the read but still counts: 70000 bytes come as 65536, then 4464.
    while (file.read(block.data(), static_cast<std::streamsize>(block.size())) || file.gcount() > 0)
    {
        bytes.append(block.data(), static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad())
    {
        return std::nullopt;
    }
    return bytes;
}

} // namespace common

/*
 * Inflates zlib data in one call into a buffer made for the expected size.
 */
#include "tools/quendril-ini/language/inflated.h"

#include <zlib.h>

namespace ini
{

std::optional<std::vector<unsigned char>> inflated(std::span<const unsigned char> compressed,
                                                   std::size_t size)
{
    std::vector<unsigned char> bytes(size + 1); // one more, to see that they end at size
    uLongf written = static_cast<uLongf>(bytes.size());
    uLong read = static_cast<uLong>(compressed.size());
    // uncompress2 sets read to the bytes it used, so a smaller number means that something follows
    // the compressed data.
    if (uncompress2(bytes.data(), &written, compressed.data(), &read) != Z_OK || written != size ||
        read != compressed.size())
    {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

} // namespace ini

#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace ini
{

// Bytes that zlib compressed, inflated; none unless they inflate to exactly size bytes.
std::optional<std::vector<unsigned char>> inflated(std::span<const unsigned char> compressed,
                                                   std::size_t size);

} // namespace ini

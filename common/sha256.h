#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace common
{

// SHA-256, fed in pieces, for comparing a file with its line in SHA256SUMS.txt.
class Sha256
{
  public:
    void add(std::string_view bytes);
    std::string hexDigest(); // lower-case hex, as sha256sum prints it; ends the hashing

  private:
    void block(const unsigned char* data);

    std::array<std::uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<unsigned char, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};

// The digest of bytes held whole, as hexDigest gives it.
std::string sha256Hex(std::string_view bytes);

} // namespace common

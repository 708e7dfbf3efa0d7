#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sim
{

// How the game reads one argument slot.
enum class ArgumentKind
{
    Integer,
    Weapon,
    Float,
    String,
};

struct NativeInfo
{
    std::string_view name;
    std::uint64_t hash;
    std::vector<ArgumentKind> arguments;
    bool answers; // the game gives a meaningful 32-bit answer
};

// The natives this game knows; any other hash is answered with 0.
const std::vector<NativeInfo>& knownNatives();
const NativeInfo* findNative(std::uint64_t hash);
const NativeInfo* findNative(std::string_view name);

} // namespace sim

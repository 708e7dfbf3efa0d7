/*
 * Keeps the natives the simulated game knows in one constant table and finds an entry by hash or
 * by name with a scan from the front, giving null when none matches.
 */
#include "sim/nativeTable.h"

namespace sim
{

const std::vector<NativeInfo>& knownNatives()
{
    using K = ArgumentKind;
    // Built on the first call and not changed after it, so a pointer to an entry stays valid and
    // can be kept. The argument kinds stand in slot order: TASK_PLAY_ANIM takes eleven.
    static const std::vector<NativeInfo> natives = {
        {"PLAYER_PED_ID", 0xD80958FC74E988A6, {}, true},
        {"IS_PED_IN_ANY_VEHICLE", 0x997ABD671D25CA0B, {K::Integer, K::Integer}, true},
        {"HAS_PED_GOT_WEAPON", 0x8DECB02F88F428BC, {K::Integer, K::Weapon, K::Integer}, true},
        {"IS_PED_ARMED", 0x475768A975D5AD17, {K::Integer, K::Integer}, true},
        {"SET_CURRENT_PED_WEAPON", 0xADF692B254977C0C, {K::Integer, K::Weapon, K::Integer}, false},
        {"TASK_PLAY_ANIM",
         0xEA47FE3719165B94,
         {K::Integer, K::String, K::String, K::Float, K::Float, K::Integer, K::Integer, K::Float,
          K::Integer, K::Integer, K::Integer},
         false},
        {"REQUEST_ANIM_SET", 0x6EA47DAE7FAD0EED, {K::String}, false},
        {"REQUEST_ANIM_DICT", 0xD3BD40951412FEF6, {K::String}, false},
        {"ENABLE_ALL_CONTROL_ACTIONS", 0xA5FFE9B05F199DE7, {K::Integer}, false},
        {"DISABLE_CONTROL_ACTION", 0xFE99B66D079CF6BC, {K::Integer, K::Integer, K::Integer}, false},
    };
    return natives;
}

const NativeInfo* findNative(std::uint64_t hash)
{
    for (const NativeInfo& native : knownNatives())
    {
        if (native.hash == hash)
        {
            return &native;
        }
    }
    return nullptr;
}

// The name must match exactly, case included.
const NativeInfo* findNative(std::string_view name)
{
    for (const NativeInfo& native : knownNatives())
    {
        if (native.name == name)
        {
            return &native;
        }
    }
    return nullptr;
}

} // namespace sim

/*
 * Names the 64-bit hashes that tell beginNative which of the game's natives to run. They are
 * another kind of number than the 32-bit Hash of host/gameTypes.h, and storing one in a Hash would
 * cut off its upper half.
 */
#pragma once

// The game's natives that the plug-in calls, by their 64-bit hashes.
constexpr unsigned long long PLAYER_PED_ID_HASH = 0xD80958FC74E988A6ull;
constexpr unsigned long long IS_PED_IN_ANY_VEHICLE_HASH = 0x997ABD671D25CA0Bull;
constexpr unsigned long long HAS_PED_GOT_WEAPON_HASH = 0x8DECB02F88F428BCull;
constexpr unsigned long long IS_PED_ARMED_HASH = 0x475768A975D5AD17ull;
constexpr unsigned long long SET_CURRENT_PED_WEAPON_HASH = 0xADF692B254977C0Cull;
constexpr unsigned long long TASK_PLAY_ANIM_HASH = 0xEA47FE3719165B94ull;
constexpr unsigned long long REQUEST_ANIM_SET_HASH = 0x6EA47DAE7FAD0EEDull;
constexpr unsigned long long REQUEST_ANIM_DICT_HASH = 0xD3BD40951412FEF6ull;
constexpr unsigned long long ENABLE_ALL_CONTROL_ACTIONS_HASH = 0xA5FFE9B05F199DE7ull;
constexpr unsigned long long DISABLE_CONTROL_ACTION_HASH = 0xFE99B66D079CF6BCull;

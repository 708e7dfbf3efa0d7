#include "tests/wine/settingsSeen.h"

#include <cstdio>

#include "sim/nativeTable.h"

std::string settingsSeen(const std::vector<sim::HostEvent>& events)
{
    std::optional<std::int64_t> key;
    std::string clip;
    std::optional<std::uint64_t> weaponSlot;
    const sim::NativeInfo* current = nullptr;
    std::size_t pushes = 0;
    for (const sim::HostEvent& event : events)
    {
        const auto* push = event.as<sim::hostOp::NativePush>();
        if (const auto* poll = event.as<sim::hostOp::KeyPoll>(); poll != nullptr && !key)
        {
            key = poll->key;
        }
        else if (const auto* init = event.as<sim::hostOp::NativeInit>())
        {
            current = sim::findNative(init->hash);
            pushes = 0;
        }
        else if (push != nullptr && current != nullptr)
        {
            ++pushes;
            if (current->name == "HAS_PED_GOT_WEAPON" && pushes == 2 && !weaponSlot)
            {
                weaponSlot = push->slot;
            }
            if (current->name == "TASK_PLAY_ANIM" && pushes == 3 && clip.empty())
            {
                clip = push->text;
            }
        }
    }
    if (!key)
    {
        return "no mode: hotkey never polled";
    }
    const char* mode = clip == "intro" ? "mode 1"
                       : clip == "0"   ? "mode 2"
                       : clip == "-0"  ? "mode 3"
                                       : "no sequence";
    char weapon[24] = "not asked";
    if (weaponSlot)
    {
        std::snprintf(weapon, sizeof weapon, "0x%016llX",
                      static_cast<unsigned long long>(*weaponSlot));
    }
    return std::string(mode) + ", key " + std::to_string(*key) + ", weapon " + weapon;
}

std::string scenarioHolding(const std::optional<std::int64_t>& key)
{
    std::string text;
    for (std::int64_t code : {std::int64_t{73}, key.value_or(73)})
    {
        if (code >= 0 && code <= 255)
        {
            text += "at 0 key " + std::to_string(code) + " down\n";
        }
    }
    return text + "run 1 iterations\n";
}

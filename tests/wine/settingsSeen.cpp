/*
 * Reduces a run's trace to one line that tests can compare, and writes the scenario for such a
 * run. The trace is walked once, and the first key polled, the first weapon slot asked about and
 * the first non-empty clip are kept; later ones change nothing. Without a poll, the other findings
 * are dropped.
 */
#include "tests/wine/settingsSeen.h"

#include <cstdio>

#include "sim/nativeTable.h"
#include "sim/render.h"

std::string settingsSeen(const std::vector<sim::HostEvent>& events)
{
    std::optional<std::int64_t> key;
    std::string clip;
    std::optional<std::uint64_t> weaponSlot;
    const sim::RunModel run(events);
    for (const sim::Operation& operation : run.operations())
    {
        const auto* poll = operation.event ? operation.event->as<sim::hostOp::KeyPoll>() : nullptr;
        if (poll != nullptr && !key)
        {
            key = poll->key;
        }
        const sim::NativeInfo* native =
            operation.call ? sim::findNative(operation.call->hash) : nullptr;
        if (native == nullptr)
        {
            continue;
        }
        const std::vector<sim::hostOp::NativePush>& pushes = operation.call->pushes;
        if (native->name == "HAS_PED_GOT_WEAPON" && pushes.size() >= 2 && !weaponSlot)
        {
            weaponSlot = pushes[1].slot;
        }
        if (native->name == "TASK_PLAY_ANIM" && pushes.size() >= 3 && clip.empty())
        {
            clip = pushes[2].text;
        }
    }
    if (!key)
    {
        return "no mode: hotkey never polled";
    }
    // No clip and a clip of any other name both end as "no sequence".
    const char* mode = clip == "intro" ? "mode 1"
                       : clip == "0"   ? "mode 2"
                       : clip == "-0"  ? "mode 3"
                                       : "no sequence";
    char weapon[24] = "not asked";
    if (weaponSlot)
    {
        // Prefix, 16 digits and terminator take 19 of the 24 bytes; 453432689 gives
        // 0x000000001B06D571.
        std::snprintf(weapon, sizeof weapon, "0x%016llX",
                      static_cast<unsigned long long>(*weaponSlot));
    }
    return std::string(mode) + ", key " + std::to_string(*key) + ", weapon " + weapon;
}

std::string scenarioHolding(const std::optional<std::int64_t>& key)
{
    std::string text;
    // With 75, both 73 and 75 go down at time 0; with 300 or -1 only 73 does; with no key, 73 is
    // written twice.
    for (std::int64_t code : {std::int64_t{73}, key.value_or(73)})
    {
        if (code >= 0 && code <= 255)
        {
            text += "at 0 key " + std::to_string(code) + " down\n";
        }
    }
    return text + "run 1 iterations\n";
}

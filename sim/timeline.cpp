#include "sim/timeline.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "sim/nativeTable.h"
#include "sim/render.h"

namespace sim
{

namespace
{

std::string timed(std::uint64_t timeMs, const std::string& text)
{
    char time[32];
    std::snprintf(time, sizeof time, "%8llu  ", static_cast<unsigned long long>(timeMs));
    return time + text + "\n";
}

bool madeWhileLoading(const RenderedLine& line)
{
    for (const char* loadStep : {"GetPrivateProfileIntA(", "scriptRegister(", "DllMain("})
    {
        if (line.text.starts_with(loadStep))
        {
            return true;
        }
    }
    return false;
}

// What the DLL did while loading, then the lines up to and including each scriptWait(0): one
// main-loop iteration each.
std::vector<std::vector<RenderedLine>> iterations(const std::vector<RenderedLine>& lines)
{
    std::vector<std::vector<RenderedLine>> groups(1);
    for (const RenderedLine& line : lines)
    {
        if (!groups.back().empty() && madeWhileLoading(groups.back().back()) &&
            !madeWhileLoading(line))
        {
            groups.emplace_back();
        }
        groups.back().push_back(line);
        if (line.text == "scriptWait(0)")
        {
            groups.emplace_back();
        }
    }
    if (groups.back().empty())
    {
        groups.pop_back();
    }
    return groups;
}

} // namespace

std::string renderTimeline(const std::vector<HostEvent>& events)
{
    std::string out = "    t/ms  operation\n";
    const std::vector<std::vector<RenderedLine>> groups = iterations(renderOperations(events));
    for (std::size_t i = 0; i < groups.size();)
    {
        for (const RenderedLine& line : groups[i])
        {
            out += timed(line.timeMs, line.text);
        }
        std::size_t same = i + 1;
        while (same < groups.size() && std::ranges::equal(groups[same], groups[i], {},
                                                          &RenderedLine::text, &RenderedLine::text))
        {
            ++same;
        }
        if (same - i > 1)
        {
            out += timed(groups[i + 1].front().timeMs,
                         "... the same iteration " + std::to_string(same - i - 1) +
                             " more times, up to " +
                             std::to_string(groups[same - 1].back().timeMs) + " ms");
        }
        i = same;
    }
    return out;
}

std::string renderSummary(const std::vector<HostEvent>& events)
{
    std::string out = "What happened:\n";
    std::map<std::int64_t, bool> keyDown;
    std::string inHand;
    enum class Gating
    {
        Unknown,
        Enabled,
        Disabled,
    } gating = Gating::Unknown;
    std::uint64_t disabledSince = 0;
    std::vector<std::string> disabledSpans;

    for (const Operation& operation : foldOperations(events))
    {
        const HostEvent& event = *operation.event;
        if (!operation.breach.empty())
        {
            out += timed(operation.timeMs, "!! " + operation.breach);
        }
        else if (event.op == Op::KeyPoll)
        {
            const bool down = (event.value & 0x8000) != 0;
            if (keyDown[event.number] != down)
            {
                out += timed(operation.timeMs, "hotkey " + std::to_string(event.number) +
                                                   (down ? " seen down" : " seen up"));
            }
            keyDown[event.number] = down;
        }
        else if (operation.call)
        {
            const NativeCallRecord& call = *operation.call;
            const NativeInfo* native = findNative(call.hash);
            const std::string_view name = native != nullptr ? native->name : "";
            if (name == "SET_CURRENT_PED_WEAPON" && describeArgument(call, 1) != inHand)
            {
                inHand = describeArgument(call, 1);
                out += timed(call.timeMs, "weapon in hand: " + inHand);
            }
            else if (name == "TASK_PLAY_ANIM")
            {
                out += timed(call.timeMs, "animation " + describeArgument(call, 2) + " of " +
                                              describeArgument(call, 1) + " for " +
                                              describeArgument(call, 5) + " ms");
            }
            else if (name == "DISABLE_CONTROL_ACTION" && gating != Gating::Disabled)
            {
                out += timed(call.timeMs, "holstered -> drawn: weapon select disabled");
                gating = Gating::Disabled;
                disabledSince = call.timeMs;
            }
            else if (name == "ENABLE_ALL_CONTROL_ACTIONS" && gating != Gating::Enabled)
            {
                if (gating == Gating::Disabled)
                {
                    out += timed(call.timeMs, "drawn -> holstered: weapon select enabled");
                    disabledSpans.push_back(std::to_string(disabledSince) + " to " +
                                            std::to_string(call.timeMs) + " ms");
                }
                gating = Gating::Enabled;
            }
        }
    }
    if (gating == Gating::Disabled)
    {
        disabledSpans.push_back(std::to_string(disabledSince) + " ms to the end of the run, at " +
                                std::to_string(events.back().timeMs) + " ms");
    }
    out += disabledSpans.empty() ? "Weapon select was never disabled.\n"
                                 : "Weapon select was disabled from:\n";
    for (const std::string& span : disabledSpans)
    {
        out += "          " + span + "\n";
    }
    return out;
}

} // namespace sim

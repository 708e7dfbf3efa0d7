#include "sim/runStory.h"

#include <map>

#include "sim/nativeTable.h"
#include "sim/render.h"

namespace sim
{

namespace
{

std::string_view nameOf(const NativeCallRecord& call)
{
    const NativeInfo* native = findNative(call.hash);
    return native != nullptr ? native->name : "";
}

// Why the guard stopped at this answer, or "" when it goes on.
std::string refusalOf(std::string_view native, std::int32_t answer)
{
    if (native == "IS_PED_IN_ANY_VEHICLE" && answer != 0)
    {
        return "in a vehicle";
    }
    if (native == "HAS_PED_GOT_WEAPON" && answer != 1)
    {
        return "no weapon";
    }
    if (native == "IS_PED_ARMED" && answer != 0)
    {
        return "armed";
    }
    return "";
}

std::string kindOfClip(const std::string& clip)
{
    if (clip == "\"intro\"")
    {
        return "draw";
    }
    return clip == "\"outro\"" ? "holster" : "quick draw";
}

} // namespace

RunStory tellRun(const std::vector<HostEvent>& events)
{
    using Kind = RunStory::Kind;
    RunStory story;
    story.endMs = events.empty() ? 0 : events.back().timeMs;
    std::map<std::int64_t, bool> keyDown;
    enum class Gating
    {
        Unknown,
        Enabled,
        Disabled,
    } gating = Gating::Unknown;
    std::uint64_t gatingSince = 0;
    bool sequenceOpen = false;
    bool guardOpen = false; // the last poll found the key down, and the guard goes on

    const auto moment = [&](Kind kind, std::uint64_t timeMs) -> RunStory::Moment& {
        return story.moments.emplace_back(RunStory::Moment{kind, timeMs});
    };
    const auto closeGating = [&](std::uint64_t timeMs)
    {
        if (gating != Gating::Unknown)
        {
            (gating == Gating::Disabled ? story.selectDisabled : story.selectEnabled)
                .push_back({gatingSince, timeMs});
        }
        gatingSince = timeMs;
    };

    for (const Operation& operation : foldOperations(events))
    {
        const HostEvent& event = *operation.event;
        if (!operation.breach.empty())
        {
            moment(Kind::Breach, operation.timeMs).text = operation.breach;
            continue;
        }
        if (event.op == Op::KeyPoll)
        {
            const bool down = (event.value & 0x8000) != 0;
            story.polls.push_back({operation.timeMs, event.number, down, ""});
            guardOpen = down;
            if (keyDown[event.number] != down)
            {
                RunStory::Moment& seen = moment(Kind::KeySeen, operation.timeMs);
                seen.key = event.number;
                seen.down = down;
            }
            keyDown[event.number] = down;
        }
        else if (event.op == Op::Wait)
        {
            guardOpen = false;
            if (event.value == 0)
            {
                sequenceOpen = false;
            }
            else if (sequenceOpen)
            {
                RunStory::Sequence& sequence = story.sequences.back();
                sequence.waits.push_back({event.timeMs, event.timeMs + event.value});
                sequence.span.endMs = event.timeMs + event.value;
            }
        }
        else if (operation.call)
        {
            const NativeCallRecord& call = *operation.call;
            const std::string_view name = nameOf(call);
            const auto answer = static_cast<std::int32_t>(call.result);
            if (guardOpen && !story.polls.empty())
            {
                story.polls.back().refusal = refusalOf(name, answer);
                guardOpen = story.polls.back().refusal.empty();
            }
            if (name == "SET_CURRENT_PED_WEAPON" &&
                (story.inHand.empty() || describeArgument(call, 1) != story.inHand.back().weapon))
            {
                if (!story.inHand.empty())
                {
                    story.inHand.back().span.endMs = call.timeMs;
                }
                story.inHand.push_back({describeArgument(call, 1), {call.timeMs, story.endMs}});
                moment(Kind::WeaponInHand, call.timeMs).text = story.inHand.back().weapon;
            }
            else if (name == "TASK_PLAY_ANIM")
            {
                RunStory::Moment& animation = moment(Kind::Animation, call.timeMs);
                animation.text = describeArgument(call, 2);
                animation.dictionary = describeArgument(call, 1);
                animation.duration = describeArgument(call, 5);
                story.sequences.push_back({kindOfClip(animation.text),
                                           animation.text,
                                           animation.dictionary,
                                           {call.timeMs, call.timeMs},
                                           {}});
                sequenceOpen = true;
            }
            else if (name == "DISABLE_CONTROL_ACTION" && gating != Gating::Disabled)
            {
                moment(Kind::SelectDisabled, call.timeMs);
                closeGating(call.timeMs);
                gating = Gating::Disabled;
            }
            else if (name == "ENABLE_ALL_CONTROL_ACTIONS" && gating != Gating::Enabled)
            {
                if (gating == Gating::Disabled)
                {
                    moment(Kind::SelectEnabled, call.timeMs);
                }
                closeGating(call.timeMs);
                gating = Gating::Enabled;
            }
        }
    }
    closeGating(story.endMs);
    story.disabledAtEnd = gating == Gating::Disabled;
    return story;
}

} // namespace sim

/*
 * Reads a run's operations in order and builds the story: settings, key polls, sequences, the
 * weapon in hand and the spans in which weapon select was off or on. tellRun feeds each operation
 * to a StoryTeller, whose step method passes it to a handler by kind. The handlers share a few
 * flags, since a call means something only in light of what came before: a guard answer belongs to
 * the latest poll, and a wait to the latest animation. finish closes the last weapon select span,
 * so it must come after the final step.
 */
#include "sim/runStory.h"

#include <map>

#include "sim/nativeTable.h"
#include "sim/pluginFacts.h"
#include "sim/render.h"

namespace sim
{

namespace
{

// An unknown hash gives an empty name, which matches none of the names the callers test.
std::string_view nameOf(const NativeCallRecord& call)
{
    const NativeInfo* native = findNative(call.hash);
    return native != nullptr ? native->name : "";
}

RunStory::SequenceKind kindOfClip(std::string_view clip)
{
    using SequenceKind = RunStory::SequenceKind;
    return clip == pluginFacts::drawClip      ? SequenceKind::Draw
           : clip == pluginFacts::holsterClip ? SequenceKind::Holster
                                              : SequenceKind::QuickDraw;
}

// A string argument's text, or "?" for one the call did not push.
std::string textArgument(const NativeCallRecord& call, std::size_t index)
{
    return index < call.pushes.size() ? call.pushes[index].text : "?";
}

void noteSetting(RunStory::Settings& settings, const hostOp::ProfileRead& read)
{
    for (const pluginFacts::SettingName& name : pluginFacts::settingNames)
    {
        if (read.section != name.section || read.key != name.key)
        {
            continue;
        }
        // Kept unsigned for the weapon, whose value is a hash and may exceed the signed range; the
        // mode and key are cast back to signed. A setting read twice keeps the later value.
        const auto value = static_cast<std::uint32_t>(read.result);
        switch (name.setting)
        {
        case pluginFacts::Setting::Mode:
            settings.mode = static_cast<std::int32_t>(value);
            break;
        case pluginFacts::Setting::Key:
            settings.key = static_cast<std::int32_t>(value);
            break;
        case pluginFacts::Setting::Weapon:
            settings.weapon = value;
            break;
        }
    }
}

// Reads the operations one step at a time, keeping what a step needs of the ones before.
class StoryTeller
{
  public:
    // The end is needed before the first step, because weaponSet uses it as the provisional end of
    // a weapon's span.
    explicit StoryTeller(std::uint64_t endMs) { story_.endMs = endMs; }

    void step(const Operation& operation)
    {
        const HostEvent& event = *operation.event;
        if (!operation.breach.empty())
        {
            moment(Kind::Breach, operation.timeMs).text = operation.breach;
        }
        else if (const auto* poll = event.as<hostOp::KeyPoll>())
        {
            keyPolled(operation.timeMs, *poll);
        }
        else if (const auto* wait = event.as<hostOp::Wait>())
        {
            waited(event.timeMs, *wait);
        }
        else if (const auto* read = event.as<hostOp::ProfileRead>())
        {
            noteSetting(story_.settings, *read);
        }
        else if (operation.call)
        {
            called(*operation.call);
        }
    }

    RunStory finish()
    {
        // Runs while gating_ still holds the last state, so the final span reaches the end of the
        // run. The story is moved out below, so finish can be called just once.
        closeGating(story_.endMs);
        story_.disabledAtEnd = gating_ == Gating::Disabled;
        return std::move(story_);
    }

  private:
    using Kind = RunStory::Kind;
    enum class Gating
    {
        // No gating call seen yet; closeGating records no span for this state.
        Unknown,
        Enabled,
        Disabled,
    };

    // The reference is good until the next moment is added, since growing the vector may move its
    // elements.
    RunStory::Moment& moment(Kind kind, std::uint64_t timeMs)
    {
        return story_.moments.emplace_back(RunStory::Moment{kind, timeMs});
    }

    void keyPolled(std::uint64_t timeMs, const hostOp::KeyPoll& poll)
    {
        // The top bit of GetAsyncKeyState's 16-bit result says whether the key is down now; the
        // low bit doesn't count.
        const bool down = (poll.result & 0x8000) != 0;
        story_.polls.push_back({timeMs, poll.key, down, ""});
        guardOpen_ = down;
        // A key not polled before starts as up, so a first poll that finds it up adds no moment.
        // Polls of up, down, down, up give four polls but two moments.
        if (keyDown_[poll.key] != down)
        {
            RunStory::Moment& seen = moment(Kind::KeySeen, timeMs);
            seen.key = poll.key;
            seen.down = down;
        }
        keyDown_[poll.key] = down;
    }

    void waited(std::uint64_t timeMs, const hostOp::Wait& wait)
    {
        // Any wait ends the guard's turn, so answers given after it aren't charged to the earlier
        // poll.
        guardOpen_ = false;
        if (wait.ms == 0)
        {
            // A wait of 0 ends the iteration and with it the sequence; later waits no longer
            // stretch its span.
            sequenceOpen_ = false;
        }
        else if (sequenceOpen_)
        {
            RunStory::Sequence& sequence = story_.sequences.back();
            sequence.waits.push_back({timeMs, timeMs + wait.ms});
            // The span ends with its latest wait: an animation at 1000 ms followed at once by a
            // 1500 ms wait runs from 1000 to 2500.
            sequence.span.endMs = timeMs + wait.ms;
        }
    }

    void called(const NativeCallRecord& call)
    {
        const std::string_view name = nameOf(call);
        // The first refusing answer closes the guard, so later calls can't overwrite the reason.
        // With the key down, HAS_PED_GOT_WEAPON answering 1 leaves it open, and IS_PED_ARMED
        // answering 1 then records "armed".
        if (guardOpen_ && !story_.polls.empty())
        {
            story_.polls.back().refusal =
                pluginFacts::guardRefusal(name, static_cast<std::int32_t>(call.result));
            guardOpen_ = story_.polls.back().refusal.empty();
        }
        // Answers are kept whether or not a poll is awaiting one, because they show what the game
        // said over the whole run.
        if (name == "IS_PED_IN_ANY_VEHICLE" || name == "HAS_PED_GOT_WEAPON" ||
            name == "IS_PED_ARMED")
        {
            const bool masked = name == "IS_PED_ARMED" && call.pushes.size() >= 2;
            story_.answers.push_back({call.timeMs, std::string(name),
                                      masked ? static_cast<std::int32_t>(call.pushes[1].slot) : 0,
                                      static_cast<std::int32_t>(call.result)});
        }
        if (name == "SET_CURRENT_PED_WEAPON")
        {
            if (call.pushes.size() >= 2)
            {
                weaponSet(call.timeMs, call.pushes[1].slot);
            }
        }
        else if (name == "TASK_PLAY_ANIM")
        {
            animationPlayed(call);
        }
        else if (name == "DISABLE_CONTROL_ACTION" && gating_ != Gating::Disabled)
        {
            moment(Kind::SelectDisabled, call.timeMs);
            // Must precede the assignment below, as closeGating files the elapsed span under the
            // old state. Repeated disable calls don't get here, so they don't split the span.
            closeGating(call.timeMs);
            gating_ = Gating::Disabled;
        }
        else if (name == "ENABLE_ALL_CONTROL_ACTIONS" && gating_ != Gating::Enabled)
        {
            // The first enable of a run opens a span but isn't a change from disabled, so it adds
            // no moment.
            if (gating_ == Gating::Disabled)
            {
                moment(Kind::SelectEnabled, call.timeMs);
            }
            closeGating(call.timeMs);
            gating_ = Gating::Enabled;
        }
    }

    void weaponSet(std::uint64_t timeMs, std::uint64_t weapon)
    {
        std::vector<RunStory::Held>& inHand = story_.inHand;
        // Setting the weapon already in hand changes nothing. Otherwise the previous span is cut
        // here: weapons set at 100 and 400 ms in a run ending at 900 give spans of 100 to 400 and
        // 400 to 900.
        if (!inHand.empty() && weapon == inHand.back().weapon)
        {
            return;
        }
        if (!inHand.empty())
        {
            inHand.back().span.endMs = timeMs;
        }
        moment(Kind::WeaponInHand, timeMs).weapon = weapon;
        inHand.push_back({weapon, {timeMs, story_.endMs}});
    }

    void animationPlayed(const NativeCallRecord& call)
    {
        RunStory::Moment& animation = moment(Kind::Animation, call.timeMs);
        animation.text = textArgument(call, 2);
        animation.dictionary = textArgument(call, 1);
        animation.durationMs =
            call.pushes.size() > 5 ? static_cast<std::int32_t>(call.pushes[5].slot) : 0;
        // The span starts with no length and grows in waited, so an animation without a wait keeps
        // equal start and end. Each animation opens a new sequence, even within the same
        // iteration, and later waits go to the newest.
        story_.sequences.push_back({kindOfClip(animation.text),
                                    animation.text,
                                    animation.dictionary,
                                    {call.timeMs, call.timeMs},
                                    {}});
        sequenceOpen_ = true;
    }

    void closeGating(std::uint64_t timeMs)
    {
        if (gating_ != Gating::Unknown)
        {
            (gating_ == Gating::Disabled ? story_.selectDisabled : story_.selectEnabled)
                .push_back({gatingSince_, timeMs});
        }
        // Set in the Unknown state too, so that the first recorded span starts at the first gating
        // call and not at 0.
        gatingSince_ = timeMs;
    }

    RunStory story_;
    std::map<std::int64_t, bool> keyDown_;
    Gating gating_ = Gating::Unknown;
    std::uint64_t gatingSince_ = 0;
    bool sequenceOpen_ = false;
    bool guardOpen_ = false; // the last poll found the key down, and the guard goes on
};

} // namespace

// The story holds copies of what it takes from the operations, so it doesn't depend on the run
// once returned.
RunStory tellRun(const RunModel& run)
{
    StoryTeller teller(run.endMs());
    for (const Operation& operation : run.operations())
    {
        teller.step(operation);
    }
    return teller.finish();
}

std::string_view sequenceKindName(RunStory::SequenceKind kind)
{
    switch (kind)
    {
    case RunStory::SequenceKind::Draw:
        return "draw";
    case RunStory::SequenceKind::Holster:
        return "holster";
    default:
        return "quick draw";
    }
}

} // namespace sim

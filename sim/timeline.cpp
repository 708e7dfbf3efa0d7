/*
 * Renders a run as plain text in two ways. renderTimeline takes the lines from renderOperations,
 * groups them by main-loop iteration and prints each row of equal groups once with a note of the
 * repeats. renderSummary works from a RunStory instead and puts its moments into sentences,
 * followed by the spans in which weapon select was disabled. Both set the time in front of the
 * text through timed, which keeps the columns aligned.
 */
#include "sim/timeline.h"

#include <algorithm>
#include <cstdio>

#include "sim/nativeTable.h"
#include "sim/render.h"

namespace sim
{

namespace
{

// The time takes 8 columns and two blanks follow, which the timeline's heading and the indent of
// the spans in renderSummary match. The buffer has room for the 20 digits of the largest 64-bit
// time.
std::string timed(std::uint64_t timeMs, const std::string& text)
{
    char time[32];
    std::snprintf(time, sizeof time, "%8llu  ", static_cast<unsigned long long>(timeMs));
    return time + text + "\n";
}

// What the DLL did while loading, then the lines up to and including each wait for the next
// frame: one main-loop iteration each.
std::vector<std::vector<RenderedLine>> iterations(const std::vector<RenderedLine>& lines)
{
    std::vector<std::vector<RenderedLine>> groups(1);
    for (const RenderedLine& line : lines)
    {
        // Loading has no wait to close its group, so the first line that is no load step does. The
        // empty() test comes first because back() on a new group would be invalid. Load, load,
        // call, wait, call gives three groups: both loads, call and wait, and the last call.
        if (!groups.back().empty() && groups.back().back().loadStep && !line.loadStep)
        {
            groups.emplace_back();
        }
        groups.back().push_back(line);
        if (line.frameEnd)
        {
            groups.emplace_back();
        }
    }
    // A final wait has opened a group that got no lines. Without this, front() and back() in
    // renderTimeline could meet an empty group; no lines at all give no groups.
    if (groups.back().empty())
    {
        groups.pop_back();
    }
    return groups;
}

} // namespace

std::string renderTimeline(const RunModel& run)
{
    std::string out = "    t/ms  operation\n";
    const std::vector<std::vector<RenderedLine>> groups = iterations(renderOperations(run));
    for (std::size_t i = 0; i < groups.size();)
    {
        for (const RenderedLine& line : groups[i])
        {
            out += timed(line.timeMs, line.text);
        }
        std::size_t same = i + 1;
        // Only the texts are compared, since the times differ from one iteration to the next.
        while (same < groups.size() && std::ranges::equal(groups[same], groups[i], {},
                                                          &RenderedLine::text, &RenderedLine::text))
        {
            ++same;
        }
        if (same - i > 1)
        {
            // For five equal groups from i = 2, same ends at 7 and the note says 4 more times. It
            // carries the time of the first repeat and names that of the last line in the last
            // one.
            out += timed(groups[i + 1].front().timeMs,
                         "... the same iteration " + std::to_string(same - i - 1) +
                             " more times, up to " +
                             std::to_string(groups[same - 1].back().timeMs) + " ms");
        }
        i = same;
    }
    return out;
}

std::string renderSummary(const RunStory& story)
{
    using Kind = RunStory::Kind;
    std::string out = "What happened:\n";
    for (const RunStory::Moment& moment : story.moments)
    {
        switch (moment.kind)
        {
        case Kind::Breach:
            out += timed(moment.timeMs, "!! " + moment.text);
            break;
        case Kind::KeySeen:
            out += timed(moment.timeMs, "hotkey " + std::to_string(moment.key) +
                                            (moment.down ? " seen down" : " seen up"));
            break;
        case Kind::WeaponInHand:
            out += timed(moment.timeMs, "weapon in hand: " + describeWeapon(moment.weapon));
            break;
        case Kind::Animation:
            out +=
                timed(moment.timeMs, "animation \"" + moment.text + "\" of \"" + moment.dictionary +
                                         "\" for " + std::to_string(moment.durationMs) + " ms");
            break;
        case Kind::SelectDisabled:
            out += timed(moment.timeMs, "holstered -> drawn: weapon select disabled");
            break;
        case Kind::SelectEnabled:
            out += timed(moment.timeMs, "drawn -> holstered: weapon select enabled");
            break;
        }
    }
    out += story.selectDisabled.empty() ? "Weapon select was never disabled.\n"
                                        : "Weapon select was disabled from:\n";
    for (std::size_t i = 0; i < story.selectDisabled.size(); ++i)
    {
        const RunStory::Span& span = story.selectDisabled[i];
        // Only the last span can still be open when the run stops; its endMs is then the end of
        // the run and not a moment of enabling.
        const bool toTheEnd = story.disabledAtEnd && i + 1 == story.selectDisabled.size();
        out += "          " + std::to_string(span.startMs) +
               (toTheEnd ? " ms to the end of the run, at " + std::to_string(span.endMs) + " ms\n"
                         : " to " + std::to_string(span.endMs) + " ms\n");
    }
    return out;
}

} // namespace sim

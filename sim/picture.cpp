/*
 * Draws a run as an SVG timeline with seven lanes over a shared time axis. The scenario and the
 * story are first turned into spans of time; the spans decide which stretches the axis folds, and
 * each drawing function then maps times to x through that one axis and appends its elements to a
 * single Svg. Elements drawn later cover earlier ones, so the order of the drawing calls matters.
 * A picture over the size limit is drawn again from a story cut short, and the longest cut found
 * to fit is returned with a note of where it stops.
 */
#include "sim/picture.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "sim/pluginFacts.h"
#include "sim/render.h"
#include "sim/timeAxis.h"

namespace sim
{

namespace
{

using Span = RunStory::Span;

// All sizes are in the picture's own units. A lane and its gap take 36, so the lanes start at y
// 64, 100, 136 and so on.
constexpr double labelWidth = 150;
constexpr double plotWidth = 960;
constexpr double laneHeight = 26;
constexpr double laneGap = 10;
constexpr double top = 64;

// Serves both element text and attribute values in double quotes. Each character is replaced once
// as it is copied, so the ampersand of an entity just written is not escaped again.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One decimal is fine enough for a position and keeps the file small: 12.34 becomes "12.3".
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Whole seconds lose the decimal: 3000 gives "3 s", 2500 gives "2.5 s".
std::string seconds(std::uint64_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, ms % 1000 == 0 ? "%.0f s" : "%.1f s", ms / 1000.0);
    return text;
}

// Gives the two largest units and drops the rest: 3725000 ms is "1 h 2 min", 90500 ms is "1 min 30
// s". Anything under a minute goes to seconds().
std::string duration(std::uint64_t ms)
{
    if (ms >= 60 * 60 * 1000)
    {
        return std::to_string(ms / 3600000) + " h " + std::to_string(ms / 60000 % 60) + " min";
    }
    if (ms >= 60 * 1000)
    {
        return std::to_string(ms / 60000) + " min " + std::to_string(ms / 1000 % 60) + " s";
    }
    return seconds(ms);
}

// The spans during which holds(state) is true, from changes in time order and the first state.
std::vector<Span> spansWhere(const std::vector<std::pair<std::uint64_t, std::int32_t>>& changes,
                             std::int32_t initial, const std::function<bool(std::int32_t)>& holds,
                             std::uint64_t endMs)
{
    // With an initial state that does not hold, changes to a holding state at 100 and 200 and away
    // from it at 300 give the one span 100 to 300: a change that leaves the answer as it was does
    // not split a span.
    std::vector<Span> spans;
    bool on = holds(initial);
    std::uint64_t since = 0;
    for (const auto& [time, state] : changes)
    {
        const bool now = holds(state);
        // A change at or after the end is passed over, so a span open by then is closed at endMs
        // below.
        if (now != on && time < endMs)
        {
            // Two changes at the same time would otherwise leave an empty span.
            if (on && time > since)
            {
                spans.push_back({since, time});
            }
            on = now;
            since = time;
        }
    }
    if (on && endMs > since)
    {
        spans.push_back({since, endMs});
    }
    return spans;
}

// The game's answer to a native the guard asks, over time: what the scenario set, from each
// change on, and what the game gave at each call, since a list of answers moves on from call to
// call. For IS_PED_ARMED: armed for any of the masks the plug-in asks.
std::vector<std::pair<std::uint64_t, std::int32_t>>
answerChanges(const Scenario& scenario, const RunStory& story, std::string_view native)
{
    // Only this native is asked with a mask that matters here. For the others, a scenario change
    // that carries a mask is left out.
    const bool byMask = native == "IS_PED_ARMED";
    // One entry in the merged timeline: either a change the scenario set or an answer that a call
    // got.
    struct Step
    {
        std::uint64_t timeMs;
        bool called;
        std::optional<std::int32_t> mask; // none: every mask
        std::int32_t value;
    };
    std::vector<Step> steps;
    for (const AnswerChange& change : scenario.answers)
    {
        if (change.native->name == native && (byMask || !change.hasMask))
        {
            // A list of answers begins with its first value; the later ones show up through the
            // calls that got them.
            steps.push_back({change.timeMs, false,
                             change.hasMask ? std::optional(change.mask) : std::nullopt,
                             change.values.front()});
        }
    }
    for (const RunStory::Answer& answer : story.answers)
    {
        if (answer.native == native)
        {
            steps.push_back({answer.timeMs, true,
                             byMask ? std::optional(answer.mask) : std::nullopt, answer.value});
        }
    }
    // A call at the time of a change already gets the changed answer.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) {
                         // Steps alike in time and kind keep the order they were added in, so the
                         // last one set still wins.
                         return a.timeMs != b.timeMs ? a.timeMs < b.timeMs : !a.called && b.called;
                     });
    // The latest answer for each mask the plug-in asks. They start at 0, so a mask nobody has set
    // counts as unarmed.
    std::map<std::int32_t, std::int32_t> masks;
    for (std::int32_t mask = pluginFacts::firstArmedMask; mask <= pluginFacts::lastArmedMask;
         ++mask)
    {
        masks[mask] = 0;
    }
    std::vector<std::pair<std::uint64_t, std::int32_t>> changes;
    for (const Step& step : steps)
    {
        if (!byMask)
        {
            changes.emplace_back(step.timeMs, step.value);
            continue;
        }
        for (auto& [mask, value] : masks)
        {
            // A step without a mask sets them all. One for a mask outside the range sets none and
            // repeats the previous result, which spansWhere merges.
            if (!step.mask || *step.mask == mask)
            {
                value = step.value;
            }
        }
        // With two masks at 1, setting one of them to 0 still leaves the ped armed; a step with
        // value 0 and no mask ends it at once.
        const bool any = std::any_of(masks.begin(), masks.end(),
                                     [](const auto& entry) { return entry.second != 0; });
        changes.emplace_back(step.timeMs, any ? 1 : 0);
    }
    return changes;
}

// Collects elements in one string in the order of the calls. Only text() escapes what it is given;
// attributes and raw text go in as they are, so the caller must escape any outside string in them.
class Svg
{
  public:
    void bar(const TimeAxis& axis, double y, const Span& span, const char* fill,
             const std::string& attributes, const std::string& label = "")
    {
        const double x = axis.x(span.startMs);
        // A span too short to see, or one squeezed by the axis, is still drawn one unit wide.
        const double width = std::max(axis.x(span.endMs) - x, 1.0);
        rect(x, y, width, laneHeight,
             std::string("fill=\"") + fill + "\" " + times(span) + " " + attributes);
        // Estimates 8.5 units a character plus a margin, so a label of four characters needs a bar
        // wider than 40. A label that does not fit is left out, and the attributes still tell what
        // the bar is.
        if (!label.empty() && width > 8.5 * static_cast<double>(label.size()) + 6)
        {
            text(x + 4, y + laneHeight / 2 + 4, label, "start", "#ffffff");
        }
    }

    void text(double x, double y, const std::string& text, const char* anchor = "start",
              const char* fill = "#222222", int size = 12)
    {
        out_ += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor +
                "\" fill=\"" + fill + "\" font-size=\"" + std::to_string(size) + "\">" +
                escaped(text) + "</text>\n";
    }

    void rect(double x, double y, double width, double height, const std::string& attributes)
    {
        out_ += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) +
                "\" height=\"" + number(height) + "\" " + attributes + "/>\n";
    }

    void line(double x1, double x2, double y1, double y2, const std::string& attributes)
    {
        out_ += "<line x1=\"" + number(x1) + "\" x2=\"" + number(x2) + "\" y1=\"" + number(y1) +
                "\" y2=\"" + number(y2) + "\" " + attributes + "/>\n";
    }

    // What a reader of the file takes a span from.
    static std::string times(const Span& span)
    {
        return "data-start=\"" + std::to_string(span.startMs) + "\" data-end=\"" +
               std::to_string(span.endMs) + "\"";
    }

    void raw(const std::string& text) { out_ += text; }
    const std::string& out() const { return out_; }

  private:
    std::string out_;
};

std::string keyLabel(std::int32_t key)
{
    // A key without a known name is shown by its number alone.
    const gamedata::VirtualKey* found = gamedata::findVirtualKey(key);
    return "hotkey " + std::to_string(key) + (found ? " (" + std::string(found->name) + ")" : "");
}

// Why a press of the hotkey did nothing, or "" when it started a sequence.
std::string whyIgnored(const Span& press, const RunStory& story, std::int32_t mode)
{
    // A sequence that starts at the very moment of release still counts as started by this press,
    // so both ends are included.
    for (const RunStory::Sequence& sequence : story.sequences)
    {
        if (sequence.span.startMs >= press.startMs && sequence.span.startMs <= press.endMs)
        {
            return "";
        }
    }
    // Comes before the polls are looked at: with such a mode this is the reason, whatever the
    // polls say.
    if (mode < pluginFacts::firstMode || mode > pluginFacts::lastMode)
    {
        return "the mode does nothing";
    }
    std::string refusal;
    bool seen = false;
    for (const RunStory::Poll& poll : story.polls)
    {
        // The end is left out here, since the key is already up at that time. The first refusal
        // given during the press is the one reported.
        if (poll.down && poll.timeMs >= press.startMs && poll.timeMs < press.endMs)
        {
            seen = true;
            if (refusal.empty())
            {
                refusal = poll.refusal;
            }
        }
    }
    // A poll saw the key down, so the press was noticed and the cause lies in the refusal, if one
    // is known.
    if (seen)
    {
        return refusal.empty() ? "no effect" : refusal;
    }
    // No poll saw the key down. A press that lies wholly inside a sequence is put down to that
    // sequence.
    for (const RunStory::Sequence& sequence : story.sequences)
    {
        if (press.startMs >= sequence.span.startMs && press.endMs <= sequence.span.endMs)
        {
            return "during a sequence";
        }
    }
    // For example, a press from 1000 to 1010 between polls at 990 and 1020.
    return "released before a poll";
}

// What the scenario set and the game answered: the hotkey held, and the answers, as spans.
struct ScenarioLanes
{
    std::vector<Span> presses;
    std::vector<Span> inVehicle;
    std::vector<Span> armed;
    std::vector<Span> ownsWeapon;
};

// Turns both inputs into spans that end at story.endMs. A story cut short therefore cuts these
// lanes too, although the scenario itself is passed whole.
ScenarioLanes scenarioLanes(const Scenario& scenario, const RunStory& story)
{
    const std::int32_t key = story.settings.key.value_or(0);
    const std::uint64_t endMs = story.endMs;
    std::vector<std::pair<std::uint64_t, std::int32_t>> keyChanges;
    for (const KeyChange& change : scenario.keys)
    {
        if (change.virtualKey == key)
        {
            keyChanges.emplace_back(change.timeMs, change.state);
        }
    }
    // spansWhere needs time order. Changes at the same time keep the scenario's order, so the
    // later one decides.
    std::stable_sort(keyChanges.begin(), keyChanges.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto nonZero = [](std::int32_t value) { return value != 0; };
    // Before the first change the key is up and the ped is on foot and unarmed, but owns the
    // weapon. The high bit 0x8000 is the one GetAsyncKeyState sets while a key is down, so 0x8001
    // counts as held and 1 does not. Owning the weapon takes an answer of exactly 1, where the
    // other two answers accept any value but 0.
    return {
        spansWhere(
            keyChanges, 0, [](std::int32_t state) { return (state & 0x8000) != 0; }, endMs),
        spansWhere(answerChanges(scenario, story, "IS_PED_IN_ANY_VEHICLE"), 0, nonZero, endMs),
        spansWhere(answerChanges(scenario, story, "IS_PED_ARMED"), 0, nonZero, endMs),
        spansWhere(
            answerChanges(scenario, story, "HAS_PED_GOT_WEAPON"), 1,
            [](std::int32_t value) { return value == 1; }, endMs),
    };
}

void addSpans(std::set<std::uint64_t>& times, const std::vector<Span>& spans)
{
    for (const Span& span : spans)
    {
        times.insert(span.startMs);
        times.insert(span.endMs);
    }
}

// Long idle stretches and runs of the same cycle folded; whatever the scenario changes in sight.
TimeAxis foldedAxis(const RunStory& story, const ScenarioLanes& lanes)
{
    // Kept apart from the other activity because repeatFolds gets only these times, while the idle
    // folds have to respect both kinds.
    std::set<std::uint64_t> scenarioChanges;
    for (const std::vector<Span>* spans :
         {&lanes.presses, &lanes.inVehicle, &lanes.armed, &lanes.ownsWeapon})
    {
        addSpans(scenarioChanges, *spans);
    }
    // The times at which something visible happens. Polls are not among them, or steady polling
    // would leave no stretch idle.
    std::set<std::uint64_t> activity = scenarioChanges;
    addSpans(activity, story.selectDisabled);
    addSpans(activity, story.selectEnabled);
    for (const RunStory::Sequence& sequence : story.sequences)
    {
        addSpans(activity, {sequence.span});
        addSpans(activity, sequence.waits);
    }
    for (const RunStory::Moment& moment : story.moments)
    {
        activity.insert(moment.timeMs);
    }
    const std::vector<Fold> repeats = repeatFolds(story, scenarioChanges);
    std::vector<Fold> folds = repeats;
    for (const Fold& idle : idleFolds(activity, story.endMs))
    {
        // A repeat fold wins over an idle one that overlaps it, so no stretch is folded twice.
        // Spans that only touch do not overlap: beside a repeat from 1000 to 5000, an idle fold
        // from 4000 is dropped and one from 5000 is kept.
        const bool inRepeat = std::any_of(repeats.begin(), repeats.end(),
                                          [&](const Fold& repeat) {
                                              return idle.span.startMs < repeat.span.endMs &&
                                                     repeat.span.startMs < idle.span.endMs;
                                          });
        if (!inRepeat)
        {
            folds.push_back(idle);
        }
    }
    return TimeAxis(std::move(folds), story.endMs, labelWidth, plotWidth);
}

// Lane 7 lies past the last lane, at y 316, and places the axis.
double laneY(int lane)
{
    return top + lane * (laneHeight + laneGap);
}

std::string settingText(const std::optional<std::int32_t>& value)
{
    return value ? std::to_string(*value) : std::string("(not read)");
}

void drawHeading(Svg& svg, const RunStory& story, const PictureTitle& title)
{
    const RunStory::Settings& settings = story.settings;
    // Stays empty both for a weapon that was not read and for a hash without a known name; the
    // heading then leaves out the name in brackets.
    const std::optional<std::string_view> weaponName =
        settings.weapon ? gamedata::weaponName(*settings.weapon) : std::nullopt;
    const std::string heading =
        title.scenario + ": " + title.plugin + " with Animation=" + settingText(settings.mode) +
        ", EquipStrap=" + settingText(settings.key) + ", Strap=" +
        (settings.weapon ? std::to_string(*settings.weapon) : std::string("(not read)")) +
        (weaponName ? " (" + std::string(*weaponName) + ")" : "");
    svg.raw("<title>" + escaped(heading) + "</title>\n");
    // The background must come before everything else, or it would cover it.
    svg.raw("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    svg.text(10, 24, heading, "start", "#111111", 15);
    svg.text(10, 44,
             "Time in seconds of the game's clock; each tick on the hotkey's lane is a poll.",
             "start", "#555555", 11);
    // The order has to match the lane numbers that the drawing functions pass to laneY. The first
    // name is empty because the hotkey's label depends on the settings.
    const char* laneNames[] = {"",         "in a vehicle", "armed",        "owns the weapon",
                               "sequence", "in hand",      "weapon select"};
    for (int lane = 0; lane < 7; ++lane)
    {
        const std::string name = lane == 0 ? keyLabel(settings.key.value_or(0)) : laneNames[lane];
        svg.rect(labelWidth, laneY(lane), plotWidth, laneHeight, "fill=\"#f3f3f3\"");
        svg.text(labelWidth - 8, laneY(lane) + laneHeight / 2 + 4, name, "end");
    }
}

// The hotkey: held as the scenario says, each poll a tick, presses that did nothing marked.
void drawHotkeyLane(Svg& svg, const TimeAxis& axis, const RunStory& story,
                    const std::vector<Span>& presses)
{
    svg.raw("<g data-lane-group=\"hotkey\">\n");
    for (const Span& press : presses)
    {
        // The reason goes into the file twice: as an attribute for programs that read it, and as
        // red text for people.
        const std::string why = whyIgnored(press, story, story.settings.mode.value_or(0));
        svg.bar(axis, laneY(0), press, "#5b8fd6",
                "data-lane=\"hotkey\"" +
                    (why.empty() ? std::string() : " data-ignored=\"" + escaped(why) + "\""));
        if (!why.empty())
        {
            const double x = axis.x(press.startMs);
            // A triangle with its tip at the start of the press, one unit below the lane. Its
            // height of 8 fits into the gap of 10 before the next lane.
            svg.raw("<path d=\"M" + number(x) + " " + number(laneY(0) + laneHeight + 1) +
                    " l-5 8 h10 z\" fill=\"#d32f2f\"/>\n");
            svg.text(x + 7, laneY(0) + laneHeight + 9, "ignored: " + why, "start", "#d32f2f", 10);
        }
    }
    // At most a tick of each kind per half pixel: a long run polls thousands of times a minute.
    double lastX[2] = {-1, -1};
    // The last x drawn, indexed by poll.down, so ticks for key up and key down are thinned apart
    // and a short press is not lost among the others. At the start, -1 lies left of the plot and
    // lets the first tick through.
    for (const RunStory::Poll& poll : story.polls)
    {
        const double x = axis.x(poll.timeMs);
        // Other keys and folded times get no tick, and if the hotkey was not read no poll matches
        // it. Of polls in one state at x 200.0, 200.3 and 200.6, the first and the third are
        // drawn.
        if (poll.key == story.settings.key && !axis.folded(poll.timeMs) &&
            x - lastX[poll.down] >= 0.5)
        {
            lastX[poll.down] = x;
            svg.line(x, x, laneY(0) + laneHeight - 7, laneY(0) + laneHeight,
                     std::string("stroke=\"") + (poll.down ? "#0d2c5c" : "#9aa7b8") +
                         "\" stroke-width=\"0.6\"");
        }
    }
    svg.raw("</g>\n");
}

// The game's answers, as the scenario set them and the calls got them.
void drawAnswerLanes(Svg& svg, const TimeAxis& axis, const ScenarioLanes& lanes)
{
    // The position in this array gives the lane: the first entry is drawn in lane 1.
    const std::pair<const std::vector<Span>*, const char*> answers[] = {
        {&lanes.inVehicle, "vehicle"}, {&lanes.armed, "armed"}, {&lanes.ownsWeapon, "owns-weapon"}};
    for (int i = 0; i < 3; ++i)
    {
        for (const Span& span : *answers[i].first)
        {
            svg.bar(axis, laneY(1 + i), span, "#8d8d8d",
                    std::string("data-lane=\"") + answers[i].second + "\"");
        }
    }
}

// Each sequence with its clip, and its waits.
void drawSequenceLane(Svg& svg, const TimeAxis& axis, const RunStory& story)
{
    for (const RunStory::Sequence& sequence : story.sequences)
    {
        // The box drawn over the fold stands for what it hides; without this check, hidden
        // sequences would pile up there as slivers.
        if (axis.hidden(sequence.span))
        {
            continue;
        }
        using SequenceKind = RunStory::SequenceKind;
        // Any kind other than a draw or a holster is orange.
        const char* fill = sequence.kind == SequenceKind::Draw      ? "#2e7d32"
                           : sequence.kind == SequenceKind::Holster ? "#6a1b9a"
                                                                    : "#ef6c00";
        // The clip is escaped for the attribute but not for the label, which text() escapes
        // itself.
        svg.bar(axis, laneY(4), sequence.span, fill,
                "data-lane=\"sequence\" data-kind=\"" +
                    std::string(sequenceKindName(sequence.kind)) + "\" data-clip=\"" +
                    escaped(sequence.clip) + "\"",
                std::string(sequenceKindName(sequence.kind)) + " \"" + sequence.clip + "\"");
        for (const Span& wait : sequence.waits)
        {
            const double x = axis.x(wait.startMs);
            // A strip along the foot of the sequence's bar. It is one unit narrower than the wait,
            // so that waits following each other stay apart, but not less than one unit wide.
            svg.rect(x, laneY(4) + laneHeight - 5, std::max(axis.x(wait.endMs) - x - 1, 1.0), 4,
                     "fill=\"#000000\" fill-opacity=\"0.35\" data-lane=\"wait\" " +
                         Svg::times(wait));
        }
    }
}

// The weapon in hand, and weapon select.
void drawHandAndSelectLanes(Svg& svg, const TimeAxis& axis, const RunStory& story)
{
    for (const RunStory::Held& held : story.inHand)
    {
        if (!axis.hidden(held.span))
        {
            // Empty hands get a pale bar, so that the time with a weapon out stands out.
            const bool unarmed = held.weapon == gamedata::gameHash("WEAPON_UNARMED");
            const std::string weapon = describeWeapon(held.weapon);
            svg.bar(axis, laneY(5), held.span, unarmed ? "#b0bec5" : "#37474f",
                    "data-lane=\"in-hand\" data-weapon=\"" + escaped(weapon) + "\"", weapon);
        }
    }
    // Disabled spans are drawn last and so stay visible where the two kinds overlap.
    const std::pair<const std::vector<Span>*, bool> selects[] = {{&story.selectEnabled, true},
                                                                 {&story.selectDisabled, false}};
    for (const auto& [spans, enabled] : selects)
    {
        for (const Span& span : *spans)
        {
            if (!axis.hidden(span))
            {
                svg.bar(axis, laneY(6), span, enabled ? "#7cb342" : "#e53935",
                        std::string("data-lane=\"weapon-select\" data-state=\"") +
                            (enabled ? "enabled" : "disabled") + "\"",
                        enabled ? "enabled" : "disabled");
            }
        }
    }
}

// The axis, and each folded stretch marked across the lanes with what it holds.
void drawAxis(Svg& svg, const TimeAxis& axis)
{
    // With the sizes above, this is y 320.
    const double axisY = laneY(7) + 4;
    svg.line(labelWidth, labelWidth + plotWidth, axisY, axisY, "stroke=\"#444444\"");
    for (std::uint64_t tick : axis.ticks())
    {
        const double x = axis.x(tick);
        svg.line(x, x, axisY, axisY + 5, "stroke=\"#444444\"");
        svg.text(x, axisY + 18, seconds(tick), "middle", "#444444", 11);
    }
    for (const Fold& fold : axis.folds())
    {
        const double x = axis.x(fold.span.startMs);
        // No repeats means an idle fold. Only a fold of repeated cycles carries the counts of its
        // cycles and sequences.
        const std::string repeats =
            fold.repeats == 0 ? ""
                              : " data-repeats=\"" + std::to_string(fold.repeats) +
                                    "\" data-sequences=\"" + std::to_string(fold.sequences) + "\"";
        // Reaches from 4 above the first lane to 4 below the axis line. Its white fill hides
        // whatever the lanes drew across the fold, which is why the axis is drawn after them.
        svg.rect(x, top - 4, TimeAxis::foldWidth, axisY - top + 8,
                 "fill=\"#ffffff\" stroke=\"#999999\" stroke-dasharray=\"3 3\" "
                 "data-lane=\"folded\" " +
                     Svg::times(fold.span) + repeats);
        const std::string length = duration(fold.span.endMs - fold.span.startMs);
        svg.text(x + TimeAxis::foldWidth / 2, axisY + 32,
                 fold.repeats == 0
                     ? length + " folded"
                     : std::to_string(fold.repeats) + " repeats folded (" + length + ")",
                 "middle", "#777777", 10);
    }
}

// The picture of the story, with a line at its foot when it stops before the run's end.
std::string drawnPicture(const RunStory& story, const Scenario& scenario, const PictureTitle& title,
                         const std::string& stopped)
{
    // The lanes come first because the axis folds around them; everything drawn after that must
    // use this same axis to line up.
    const ScenarioLanes lanes = scenarioLanes(scenario, story);
    const TimeAxis axis = foldedAxis(story, lanes);
    // This comes to 380, which leaves room under the axis for the tick and fold labels. A stop
    // note adds 20, and its text sits at y 386.
    const double height = top + 7 * (laneHeight + laneGap) + 64;
    const double stoppedHeight = stopped.empty() ? 0 : 20;
    Svg svg;
    svg.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "width=\"" +
            number(labelWidth + plotWidth + 20) + "\" height=\"" + number(height + stoppedHeight) +
            "\" font-family=\"sans-serif\">\n");
    drawHeading(svg, story, title);
    drawHotkeyLane(svg, axis, story, lanes.presses);
    drawAnswerLanes(svg, axis, lanes);
    drawSequenceLane(svg, axis, story);
    drawHandAndSelectLanes(svg, axis, story);
    drawAxis(svg, axis);
    if (!stopped.empty())
    {
        svg.text(10, height + 6, stopped, "start", "#d32f2f", 12);
    }
    svg.raw("</svg>\n");
    return svg.out();
}

// What of the story happens before endMs, cut there.
template <typename Item, typename Start>
std::vector<Item> before(const std::vector<Item>& items, std::uint64_t endMs, Start start)
{
    std::vector<Item> kept;
    for (const Item& item : items)
    {
        // An item that starts exactly at the end is dropped. One that starts earlier is kept whole
        // even if it runs past the end, and the callers shorten it.
        if (start(item) < endMs)
        {
            kept.push_back(item);
        }
    }
    return kept;
}

std::vector<Span> spansBefore(const std::vector<Span>& spans, std::uint64_t endMs)
{
    std::vector<Span> kept = before(spans, endMs, [](const Span& span) { return span.startMs; });
    for (Span& span : kept)
    {
        // A span from 1000 to 3000 cut at 2000 becomes 1000 to 2000.
        span.endMs = std::min(span.endMs, endMs);
    }
    return kept;
}

// Builds a story that looks as if the run had ended at endMs, so drawnPicture needs no notion of a
// cut. A list in the story that the picture uses has to be cut here as well, or it would be drawn
// past the end.
RunStory storyBefore(const RunStory& story, std::uint64_t endMs)
{
    RunStory cut;
    cut.settings = story.settings;
    cut.endMs = endMs;
    cut.moments =
        before(story.moments, endMs, [](const RunStory::Moment& moment) { return moment.timeMs; });
    cut.polls = before(story.polls, endMs, [](const RunStory::Poll& poll) { return poll.timeMs; });
    cut.answers =
        before(story.answers, endMs, [](const RunStory::Answer& answer) { return answer.timeMs; });
    cut.sequences =
        before(story.sequences, endMs,
               [](const RunStory::Sequence& sequence) { return sequence.span.startMs; });
    for (RunStory::Sequence& sequence : cut.sequences)
    {
        sequence.span.endMs = std::min(sequence.span.endMs, endMs);
        // The waits inside a kept sequence are cut by the same rule, so none reaches past its
        // shortened bar.
        sequence.waits = spansBefore(sequence.waits, endMs);
    }
    cut.inHand =
        before(story.inHand, endMs, [](const RunStory::Held& held) { return held.span.startMs; });
    for (RunStory::Held& held : cut.inHand)
    {
        held.span.endMs = std::min(held.span.endMs, endMs);
    }
    cut.selectDisabled = spansBefore(story.selectDisabled, endMs);
    // Worked out again for the new end: a disabled span from 1000 to 3000 makes this true when cut
    // at 2000 and false when cut at 5000.
    cut.disabledAtEnd = !cut.selectDisabled.empty() && cut.selectDisabled.back().endMs == endMs;
    cut.selectEnabled = spansBefore(story.selectEnabled, endMs);
    return cut;
}

} // namespace

Picture renderPicture(const RunStory& story, const Scenario& scenario, const PictureTitle& title)
{
    // A run that fits is drawn once, in full and without a note.
    Picture whole{drawnPicture(story, scenario, title, ""), ""};
    if (whole.svg.size() <= pictureSizeLimit)
    {
        return whole;
    }
    // The latest end that fits, by halving: a picture grows with the time it covers, and one that
    // stops at the start holds hardly more than its lanes.
    const auto stoppedAt = [&](std::uint64_t endMs)
    {
        // The note is part of the picture being measured, so its own length counts towards the
        // limit.
        return "Drawn to " + seconds(endMs) + " of the run's " + seconds(story.endMs) +
               ": the rest would take the picture past " +
               std::to_string(pictureSizeLimit / 1000000) + " MB.";
    };
    // The search keeps two bounds: a picture to tooLarge is over the limit, and drawn is the
    // picture to fits. The run's full length is known to be too large from the attempt above.
    std::uint64_t fits = 0;
    std::uint64_t tooLarge = story.endMs;
    // Drawn to time 0 as the result to fall back on; it is returned without a size check if no
    // later end fits.
    Picture drawn{drawnPicture(storyBefore(story, 0), scenario, title, stoppedAt(0)), stoppedAt(0)};
    // Each pass halves the gap until the bounds are one millisecond apart. A run of an hour,
    // 3600000 ms, takes at most 22 more drawings.
    while (tooLarge - fits > 1)
    {
        const std::uint64_t endMs = fits + (tooLarge - fits) / 2;
        std::string svg =
            drawnPicture(storyBefore(story, endMs), scenario, title, stoppedAt(endMs));
        if (svg.size() <= pictureSizeLimit)
        {
            fits = endMs;
            // Replaced only by a picture that fits, and each such end is later than the last, so
            // the longest one found is left at the end.
            drawn = {std::move(svg), stoppedAt(endMs)};
        }
        else
        {
            tooLarge = endMs;
        }
    }
    return drawn;
}

} // namespace sim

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

namespace sim
{

namespace
{

using Span = RunStory::Span;

constexpr double labelWidth = 150;
constexpr double plotWidth = 960;
constexpr double laneHeight = 26;
constexpr double laneGap = 10;
constexpr double top = 64;

// Stretches with nothing going on longer than this are folded, keeping a second at each side.
constexpr std::uint64_t foldLongerThanMs = 6000;
constexpr std::uint64_t keptMs = 1000;
constexpr double foldWidth = 28;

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

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string seconds(std::uint64_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, ms % 1000 == 0 ? "%.0f s" : "%.1f s", ms / 1000.0);
    return text;
}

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

// Virtual time to x, with long idle stretches folded to a narrow marked gap.
class TimeAxis
{
  public:
    TimeAxis(std::set<std::uint64_t> activity, std::uint64_t endMs)
        : endMs_(std::max<std::uint64_t>(endMs, 1))
    {
        activity.insert(0);
        activity.insert(endMs_);
        std::uint64_t previous = 0;
        for (std::uint64_t time : activity)
        {
            if (time > endMs_)
            {
                break;
            }
            if (time - previous > foldLongerThanMs)
            {
                folds_.push_back({previous + keptMs, time - keptMs});
            }
            previous = time;
        }
        std::uint64_t shown = endMs_;
        for (const Span& fold : folds_)
        {
            shown -= fold.endMs - fold.startMs;
        }
        scale_ = (plotWidth - foldWidth * static_cast<double>(folds_.size())) /
                 static_cast<double>(shown);
    }

    double x(std::uint64_t timeMs) const
    {
        double at = labelWidth;
        std::uint64_t from = 0;
        for (const Span& fold : folds_)
        {
            if (timeMs <= fold.startMs)
            {
                break;
            }
            at += static_cast<double>(fold.startMs - from) * scale_;
            if (timeMs < fold.endMs)
            {
                return at + foldWidth * static_cast<double>(timeMs - fold.startMs) /
                                static_cast<double>(fold.endMs - fold.startMs);
            }
            at += foldWidth;
            from = fold.endMs;
        }
        return at + static_cast<double>(std::min(timeMs, endMs_) - from) * scale_;
    }

    bool folded(std::uint64_t timeMs) const
    {
        return std::any_of(folds_.begin(), folds_.end(),
                           [&](const Span& fold)
                           { return timeMs > fold.startMs && timeMs < fold.endMs; });
    }

    const std::vector<Span>& folds() const { return folds_; }
    std::uint64_t endMs() const { return endMs_; }

    // Ticks every whole number of seconds, as many as fit.
    std::vector<std::uint64_t> ticks() const
    {
        std::vector<std::uint64_t> result;
        for (std::uint64_t step : {1000ull, 2000ull, 5000ull, 10000ull, 30000ull, 60000ull,
                                   300000ull, 600000ull, 1800000ull, 3600000ull})
        {
            result.clear();
            double lastX = -1e9;
            bool crowded = false;
            for (std::uint64_t t = 0; t <= endMs_; t += step)
            {
                if (folded(t))
                {
                    continue;
                }
                crowded = crowded || x(t) - lastX < 48;
                lastX = x(t);
                result.push_back(t);
            }
            if (!crowded)
            {
                break;
            }
        }
        return result;
    }

  private:
    std::uint64_t endMs_;
    std::vector<Span> folds_;
    double scale_ = 1;
};

// The spans during which holds(state) is true, from changes in time order and the first state.
std::vector<Span> spansWhere(const std::vector<std::pair<std::uint64_t, std::int32_t>>& changes,
                             std::int32_t initial, const std::function<bool(std::int32_t)>& holds,
                             std::uint64_t endMs)
{
    std::vector<Span> spans;
    bool on = holds(initial);
    std::uint64_t since = 0;
    for (const auto& [time, state] : changes)
    {
        const bool now = holds(state);
        if (now != on && time < endMs)
        {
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

std::vector<std::pair<std::uint64_t, std::int32_t>> answerChanges(const Scenario& scenario,
                                                                  std::string_view native)
{
    std::vector<std::pair<std::uint64_t, std::int32_t>> changes;
    for (const AnswerChange& change : scenario.answers)
    {
        if (change.native->name == native && !change.hasMask)
        {
            changes.emplace_back(change.timeMs, change.values.front());
        }
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return changes;
}

// Armed for any of the masks the plug-in asks (4 to 7): 1 or 0 from each change on.
std::vector<std::pair<std::uint64_t, std::int32_t>> armedChanges(const Scenario& scenario)
{
    std::vector<const AnswerChange*> changes;
    for (const AnswerChange& change : scenario.answers)
    {
        if (change.native->name == "IS_PED_ARMED")
        {
            changes.push_back(&change);
        }
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const AnswerChange* a, const AnswerChange* b)
                     { return a->timeMs < b->timeMs; });
    std::map<std::int32_t, std::int32_t> byMask = {{4, 0}, {5, 0}, {6, 0}, {7, 0}};
    std::vector<std::pair<std::uint64_t, std::int32_t>> armed;
    for (const AnswerChange* change : changes)
    {
        for (auto& [mask, value] : byMask)
        {
            if (!change->hasMask || change->mask == mask)
            {
                value = change->values.front();
            }
        }
        const bool any = std::any_of(byMask.begin(), byMask.end(),
                                     [](const auto& entry) { return entry.second != 0; });
        armed.emplace_back(change->timeMs, any ? 1 : 0);
    }
    return armed;
}

class Svg
{
  public:
    void bar(const TimeAxis& axis, double y, const Span& span, const char* fill,
             const std::string& attributes, const std::string& label = "")
    {
        const double x = axis.x(span.startMs);
        const double width = std::max(axis.x(span.endMs) - x, 1.0);
        rect(x, y, width, laneHeight,
             std::string("fill=\"") + fill + "\" " + times(span) + " " + attributes);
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
    const gamedata::VirtualKey* found = gamedata::findVirtualKey(key);
    return "hotkey " + std::to_string(key) + (found ? " (" + std::string(found->name) + ")" : "");
}

// Why a press of the hotkey did nothing, or "" when it started a sequence.
std::string whyIgnored(const Span& press, const RunStory& story, std::int32_t mode)
{
    for (const RunStory::Sequence& sequence : story.sequences)
    {
        if (sequence.span.startMs >= press.startMs && sequence.span.startMs <= press.endMs)
        {
            return "";
        }
    }
    if (mode < 1 || mode > 3)
    {
        return "the mode does nothing";
    }
    std::string refusal;
    bool seen = false;
    for (const RunStory::Poll& poll : story.polls)
    {
        if (poll.down && poll.timeMs >= press.startMs && poll.timeMs < press.endMs)
        {
            seen = true;
            if (refusal.empty())
            {
                refusal = poll.refusal;
            }
        }
    }
    if (seen)
    {
        return refusal.empty() ? "no effect" : refusal;
    }
    for (const RunStory::Sequence& sequence : story.sequences)
    {
        if (press.startMs >= sequence.span.startMs && press.endMs <= sequence.span.endMs)
        {
            return "during a sequence";
        }
    }
    return "released before a poll";
}

} // namespace

std::string renderPicture(const RunStory& story, const Scenario& scenario,
                          const PictureTitle& title)
{
    const std::uint64_t endMs = story.endMs;
    std::vector<std::pair<std::uint64_t, std::int32_t>> keyChanges;
    for (const KeyChange& change : scenario.keys)
    {
        if (change.virtualKey == title.key)
        {
            keyChanges.emplace_back(change.timeMs, change.state);
        }
    }
    std::stable_sort(keyChanges.begin(), keyChanges.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::vector<Span> presses = spansWhere(
        keyChanges, 0, [](std::int32_t state) { return (state & 0x8000) != 0; }, endMs);
    const std::vector<Span> inVehicle = spansWhere(
        answerChanges(scenario, "IS_PED_IN_ANY_VEHICLE"), 0, [](std::int32_t v) { return v != 0; },
        endMs);
    const std::vector<Span> armed = spansWhere(
        armedChanges(scenario), 0, [](std::int32_t v) { return v != 0; }, endMs);
    const std::vector<Span> ownsWeapon = spansWhere(
        answerChanges(scenario, "HAS_PED_GOT_WEAPON"), 1, [](std::int32_t v) { return v == 1; },
        endMs);

    // Whatever changes is activity; the stretches between are what may be folded.
    std::set<std::uint64_t> activity;
    const auto spanActivity = [&](const std::vector<Span>& spans)
    {
        for (const Span& span : spans)
        {
            activity.insert(span.startMs);
            activity.insert(span.endMs);
        }
    };
    for (const std::vector<Span>* spans :
         {&presses, &inVehicle, &armed, &ownsWeapon, &story.selectDisabled, &story.selectEnabled})
    {
        spanActivity(*spans);
    }
    for (const RunStory::Sequence& sequence : story.sequences)
    {
        spanActivity({sequence.span});
        spanActivity(sequence.waits);
    }
    for (const RunStory::Moment& moment : story.moments)
    {
        activity.insert(moment.timeMs);
    }
    const TimeAxis axis(activity, endMs);

    const char* laneNames[] = {"",         "in a vehicle", "armed",        "owns the weapon",
                               "sequence", "in hand",      "weapon select"};
    const double height = top + 7 * (laneHeight + laneGap) + 64;
    const auto laneY = [](int lane) { return top + lane * (laneHeight + laneGap); };
    Svg svg;
    svg.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "width=\"" +
            number(labelWidth + plotWidth + 20) + "\" height=\"" + number(height) +
            "\" font-family=\"sans-serif\">\n");
    const std::optional<std::string_view> weaponName = gamedata::weaponName(title.weapon);
    const std::string heading =
        title.scenario + ": " + title.plugin + " with Animation=" + std::to_string(title.mode) +
        ", EquipStrap=" + std::to_string(title.key) + ", Strap=" + std::to_string(title.weapon) +
        (weaponName ? " (" + std::string(*weaponName) + ")" : "");
    svg.raw("<title>" + escaped(heading) + "</title>\n");
    svg.raw("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    svg.text(10, 24, heading, "start", "#111111", 15);
    svg.text(10, 44,
             "Time in seconds of the game's clock; each tick on the hotkey's lane is a poll.",
             "start", "#555555", 11);

    for (int lane = 0; lane < 7; ++lane)
    {
        const std::string name = lane == 0 ? keyLabel(title.key) : laneNames[lane];
        svg.rect(labelWidth, laneY(lane), plotWidth, laneHeight, "fill=\"#f3f3f3\"");
        svg.text(labelWidth - 8, laneY(lane) + laneHeight / 2 + 4, name, "end");
    }

    // The hotkey: held as the scenario says, each poll a tick, presses that did nothing marked.
    svg.raw("<g data-lane-group=\"hotkey\">\n");
    for (const Span& press : presses)
    {
        const std::string why = whyIgnored(press, story, title.mode);
        svg.bar(axis, laneY(0), press, "#5b8fd6",
                "data-lane=\"hotkey\"" +
                    (why.empty() ? std::string() : " data-ignored=\"" + escaped(why) + "\""));
        if (!why.empty())
        {
            const double x = axis.x(press.startMs);
            svg.raw("<path d=\"M" + number(x) + " " + number(laneY(0) + laneHeight + 1) +
                    " l-5 8 h10 z\" fill=\"#d32f2f\"/>\n");
            svg.text(x + 7, laneY(0) + laneHeight + 9, "ignored: " + why, "start", "#d32f2f", 10);
        }
    }
    for (const RunStory::Poll& poll : story.polls)
    {
        if (poll.key == title.key && !axis.folded(poll.timeMs))
        {
            const double x = axis.x(poll.timeMs);
            svg.line(x, x, laneY(0) + laneHeight - 7, laneY(0) + laneHeight,
                     std::string("stroke=\"") + (poll.down ? "#0d2c5c" : "#9aa7b8") +
                         "\" stroke-width=\"0.6\"");
        }
    }
    svg.raw("</g>\n");

    // The game's answers as the scenario set them.
    const std::pair<const std::vector<Span>*, const char*> answers[] = {
        {&inVehicle, "vehicle"}, {&armed, "armed"}, {&ownsWeapon, "owns-weapon"}};
    for (int i = 0; i < 3; ++i)
    {
        for (const Span& span : *answers[i].first)
        {
            svg.bar(axis, laneY(1 + i), span, "#8d8d8d",
                    std::string("data-lane=\"") + answers[i].second + "\"");
        }
    }

    // Each sequence with its clip, and its waits.
    for (const RunStory::Sequence& sequence : story.sequences)
    {
        const char* fill = sequence.kind == "draw"      ? "#2e7d32"
                           : sequence.kind == "holster" ? "#6a1b9a"
                                                        : "#ef6c00";
        svg.bar(axis, laneY(4), sequence.span, fill,
                "data-lane=\"sequence\" data-kind=\"" + sequence.kind + "\" data-clip=\"" +
                    escaped(sequence.clip) + "\"",
                sequence.kind + " " + sequence.clip);
        for (const Span& wait : sequence.waits)
        {
            const double x = axis.x(wait.startMs);
            svg.rect(x, laneY(4) + laneHeight - 5, std::max(axis.x(wait.endMs) - x - 1, 1.0), 4,
                     "fill=\"#000000\" fill-opacity=\"0.35\" data-lane=\"wait\" " +
                         Svg::times(wait));
        }
    }

    // The weapon in hand, and weapon select.
    for (const RunStory::Held& held : story.inHand)
    {
        const bool unarmed = held.weapon == "WEAPON_UNARMED";
        svg.bar(axis, laneY(5), held.span, unarmed ? "#b0bec5" : "#37474f",
                "data-lane=\"in-hand\" data-weapon=\"" + escaped(held.weapon) + "\"", held.weapon);
    }
    for (const Span& span : story.selectEnabled)
    {
        svg.bar(axis, laneY(6), span, "#7cb342",
                "data-lane=\"weapon-select\" data-state=\"enabled\"", "enabled");
    }
    for (const Span& span : story.selectDisabled)
    {
        svg.bar(axis, laneY(6), span, "#e53935",
                "data-lane=\"weapon-select\" data-state=\"disabled\"", "disabled");
    }

    // The axis, and each folded stretch marked across the lanes.
    const double axisY = laneY(7) + 4;
    svg.line(labelWidth, labelWidth + plotWidth, axisY, axisY, "stroke=\"#444444\"");
    for (std::uint64_t tick : axis.ticks())
    {
        const double x = axis.x(tick);
        svg.line(x, x, axisY, axisY + 5, "stroke=\"#444444\"");
        svg.text(x, axisY + 18, seconds(tick), "middle", "#444444", 11);
    }
    for (const Span& fold : axis.folds())
    {
        const double x = axis.x(fold.startMs);
        svg.rect(
            x, top - 4, foldWidth, axisY - top + 8,
            "fill=\"#ffffff\" stroke=\"#999999\" stroke-dasharray=\"3 3\" data-lane=\"folded\" " +
                Svg::times(fold));
        svg.text(x + foldWidth / 2, axisY + 32, duration(fold.endMs - fold.startMs) + " folded",
                 "middle", "#777777", 10);
    }
    svg.raw("</svg>\n");
    return svg.out();
}

} // namespace sim

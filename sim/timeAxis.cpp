#include "sim/timeAxis.h"

#include <algorithm>
#include <iterator>

namespace sim
{

namespace
{

using Span = RunStory::Span;

// Stretches with nothing going on longer than this are folded, keeping a second at each side.
constexpr std::uint64_t foldLongerThanMs = 6000;
constexpr std::uint64_t keptMs = 1000;

// A cycle is one to this many sequences; it is folded once it comes this many times in a row.
constexpr std::size_t longestCycle = 4;
constexpr std::size_t fewestRepeats = 4;

template <class Item> auto itemsFrom(const std::vector<Item>& items, std::uint64_t timeMs)
{
    return std::lower_bound(items.begin(), items.end(), timeMs,
                            [](const Item& item, std::uint64_t time)
                            { return item.timeMs < time; });
}

// Everything the picture shows of the sequences [first, first + count), with times counted from
// the first one's start; equal texts are the same cycle.
class Cycles
{
  public:
    explicit Cycles(const RunStory& story) : story_(story) {}

    std::size_t count() const { return story_.sequences.size(); }

    std::uint64_t start(std::size_t index) const
    {
        return index < count() ? story_.sequences[index].span.startMs : story_.endMs;
    }

    std::string signature(std::size_t first, std::size_t sequences) const
    {
        const std::uint64_t from = start(first);
        const std::uint64_t to = start(first + sequences);
        std::string text = std::to_string(to - from);
        for (auto moment = itemsFrom(story_.moments, from);
             moment != story_.moments.end() && moment->timeMs < to; ++moment)
        {
            text += "|m" + std::to_string(static_cast<int>(moment->kind)) + " " +
                    std::to_string(moment->timeMs - from) + " " + moment->text + " " +
                    moment->dictionary + " " + std::to_string(moment->durationMs) + " " +
                    std::to_string(moment->key) + (moment->down ? " down" : " up");
        }
        for (auto poll = itemsFrom(story_.polls, from);
             poll != story_.polls.end() && poll->timeMs < to; ++poll)
        {
            text += "|p" + std::to_string(poll->timeMs - from) + " " + std::to_string(poll->key) +
                    (poll->down ? " down " : " up ") + poll->refusal;
        }
        for (std::size_t i = first; i < first + sequences; ++i)
        {
            const RunStory::Sequence& sequence = story_.sequences[i];
            text += "|s" + std::to_string(sequence.span.endMs - from);
            for (const Span& wait : sequence.waits)
            {
                text += " " + std::to_string(wait.startMs - from) + "-" +
                        std::to_string(wait.endMs - from);
            }
        }
        return text;
    }

  private:
    const RunStory& story_;
};

} // namespace

std::vector<Fold> idleFolds(const std::set<std::uint64_t>& activity, std::uint64_t endMs)
{
    std::vector<Fold> folds;
    std::uint64_t previous = 0;
    for (auto time = activity.begin();; ++time)
    {
        const std::uint64_t next = time == activity.end() ? endMs : std::min(*time, endMs);
        if (next > previous && next - previous > foldLongerThanMs)
        {
            folds.push_back({{previous + keptMs, next - keptMs}});
        }
        previous = std::max(previous, next);
        if (time == activity.end() || *time >= endMs)
        {
            return folds;
        }
    }
}

std::vector<Fold> repeatFolds(const RunStory& story, const std::set<std::uint64_t>& scenarioChanges)
{
    const Cycles cycles(story);
    std::vector<Fold> folds;
    for (std::size_t first = 0; first < cycles.count();)
    {
        std::size_t next = first + 1;
        for (std::size_t length = 1; length <= longestCycle && first + length <= cycles.count();
             ++length)
        {
            const std::string cycle = cycles.signature(first, length);
            std::size_t same = 1;
            while (first + (same + 1) * length <= cycles.count() &&
                   cycles.signature(first + same * length, length) == cycle)
            {
                ++same;
            }
            // Cut short before what the scenario changes, which stays in sight.
            const auto change = scenarioChanges.upper_bound(cycles.start(first + length));
            while (same >= fewestRepeats && change != scenarioChanges.end() &&
                   cycles.start(first + (same - 1) * length) > *change)
            {
                --same;
            }
            if (same >= fewestRepeats)
            {
                folds.push_back(
                    {{cycles.start(first + length), cycles.start(first + (same - 1) * length)},
                     same - 2,
                     (same - 2) * length});
                next = first + (same - 1) * length;
                break;
            }
        }
        first = next;
    }
    return folds;
}

TimeAxis::TimeAxis(std::vector<Fold> folds, std::uint64_t endMs, double left, double width)
    : endMs_(std::max<std::uint64_t>(endMs, 1)), folds_(std::move(folds)), left_(left)
{
    std::sort(folds_.begin(), folds_.end(),
              [](const Fold& a, const Fold& b) { return a.span.startMs < b.span.startMs; });
    std::uint64_t shown = endMs_;
    for (const Fold& fold : folds_)
    {
        shown -= fold.span.endMs - fold.span.startMs;
    }
    scale_ = (width - foldWidth * static_cast<double>(folds_.size())) /
             static_cast<double>(std::max<std::uint64_t>(shown, 1));
}

double TimeAxis::x(std::uint64_t timeMs) const
{
    double at = left_;
    std::uint64_t from = 0;
    for (const Fold& fold : folds_)
    {
        const Span& span = fold.span;
        if (timeMs <= span.startMs)
        {
            break;
        }
        at += static_cast<double>(span.startMs - from) * scale_;
        if (timeMs < span.endMs)
        {
            return at + foldWidth * static_cast<double>(timeMs - span.startMs) /
                            static_cast<double>(span.endMs - span.startMs);
        }
        at += foldWidth;
        from = span.endMs;
    }
    return at + static_cast<double>(std::min(timeMs, endMs_) - from) * scale_;
}

bool TimeAxis::folded(std::uint64_t timeMs) const
{
    return std::any_of(folds_.begin(), folds_.end(),
                       [&](const Fold& fold)
                       { return timeMs > fold.span.startMs && timeMs < fold.span.endMs; });
}

bool TimeAxis::hidden(const Span& span) const
{
    return std::any_of(folds_.begin(), folds_.end(),
                       [&](const Fold& fold) {
                           return span.startMs >= fold.span.startMs &&
                                  span.endMs <= fold.span.endMs;
                       });
}

std::vector<std::uint64_t> TimeAxis::ticks() const
{
    std::vector<std::uint64_t> result;
    for (std::uint64_t step : {1000ull, 2000ull, 5000ull, 10000ull, 30000ull, 60000ull, 300000ull,
                               600000ull, 1800000ull, 3600000ull, 36000000ull})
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

} // namespace sim

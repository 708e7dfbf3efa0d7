/*
 * Maps the virtual time of a run to x positions, with dull stretches drawn at a small fixed width.
 * idleFolds finds gaps between moments of activity and repeatFolds finds cycles that come again
 * and again; both return Folds, which a caller hands to a TimeAxis. The axis sorts them once and
 * works out one scale for the time left outside them, and x, folded, hidden and ticks then go by
 * that list. Folds must lie within the run and must not overlap, since the unsigned subtractions
 * would wrap.
 */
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
// Twice this must stay below foldLongerThanMs, or a fold could end before it starts. As it is, the
// shortest idle fold covers 4001 ms.
constexpr std::uint64_t keptMs = 1000;

// A cycle is one to this many sequences; it is folded once it comes this many times in a row.
constexpr std::size_t longestCycle = 4;
// Counts the first and last cycle, which stay in sight, so a fold hides at least two.
constexpr std::size_t fewestRepeats = 4;

// Binary search for the first item at or after timeMs; the items must be in order of time.
template <class Item> auto itemsFrom(const std::vector<Item>& items, std::uint64_t timeMs)
{
    return std::lower_bound(items.begin(), items.end(), timeMs,
                            [](const Item& item, std::uint64_t time)
                            { return item.timeMs < time; });
}

// The same items in two stretches of a run, [fromA, toA) and [fromB, toB): one for one, each equal
// to the other but for its time, which is the same from its stretch's start.
template <class Item, class Equal>
bool sameItems(const std::vector<Item>& items, std::uint64_t fromA, std::uint64_t toA,
               std::uint64_t fromB, std::uint64_t toB, Equal equal)
{
    // Both walks start at or after their stretch's start, so the subtractions below cannot wrap.
    auto a = itemsFrom(items, fromA);
    auto b = itemsFrom(items, fromB);
    for (; a != items.end() && a->timeMs < toA; ++a, ++b)
    {
        if (b == items.end() || b->timeMs >= toB || a->timeMs - fromA != b->timeMs - fromB ||
            !equal(*a, *b))
        {
            return false;
        }
    }
    // The first stretch is used up; the second must have nothing left either, or it shows more
    // than the first.
    return b == items.end() || b->timeMs >= toB;
}

// The sequences of a run, and whether two runs of them show the same but for the time.
class Cycles
{
  public:
    explicit Cycles(const RunStory& story) : story_(story) {}

    std::size_t count() const { return story_.sequences.size(); }

    // The index one past the last sequence gives the end of the run. A cycle thus reaches to the
    // start of the next one, pause included, and the last cycle to the run's end.
    std::uint64_t start(std::size_t index) const
    {
        return index < count() ? story_.sequences[index].span.startMs : story_.endMs;
    }

    // Whether the sequences [a, a + length) and [b, b + length) are the same cycle: everything
    // the picture shows of them equal, at the same times from each one's start.
    bool same(std::size_t a, std::size_t b, std::size_t length) const
    {
        const std::uint64_t fromA = start(a);
        const std::uint64_t toA = start(a + length);
        const std::uint64_t fromB = start(b);
        const std::uint64_t toB = start(b + length);
        // Lengths differ, so what follows would start at another offset; this also spares the
        // costlier comparisons below.
        if (toA - fromA != toB - fromB)
        {
            return false;
        }
        const auto sameMoment = [](const RunStory::Moment& x, const RunStory::Moment& y)
        {
            return x.kind == y.kind && x.text == y.text && x.dictionary == y.dictionary &&
                   x.durationMs == y.durationMs && x.key == y.key && x.down == y.down &&
                   x.weapon == y.weapon;
        };
        const auto samePoll = [](const RunStory::Poll& x, const RunStory::Poll& y)
        { return x.key == y.key && x.down == y.down && x.refusal == y.refusal; };
        if (!sameItems(story_.moments, fromA, toA, fromB, toB, sameMoment) ||
            !sameItems(story_.polls, fromA, toA, fromB, toB, samePoll))
        {
            return false;
        }
        for (std::size_t i = 0; i < length; ++i)
        {
            const RunStory::Sequence& x = story_.sequences[a + i];
            const RunStory::Sequence& y = story_.sequences[b + i];
            // The wait counts are compared first so that y.waits[w] below stays in range.
            if (x.span.endMs - fromA != y.span.endMs - fromB || x.waits.size() != y.waits.size())
            {
                return false;
            }
            for (std::size_t w = 0; w < x.waits.size(); ++w)
            {
                if (x.waits[w].startMs - fromA != y.waits[w].startMs - fromB ||
                    x.waits[w].endMs - fromA != y.waits[w].endMs - fromB)
                {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    const RunStory& story_;
};

} // namespace

std::vector<Fold> idleFolds(const std::set<std::uint64_t>& activity, std::uint64_t endMs)
{
    std::vector<Fold> folds;
    std::uint64_t previous = 0;
    // Has no end condition because the stretch from the last activity to endMs needs a pass of its
    // own, after which it returns. With activity at 500 and 9000 and an end of 12000, only the gap
    // of 8500 is long enough and the fold is 1500 to 8000. Without activity the whole run is one
    // gap.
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
        // Shorter cycles are tried first, so a row of equal sequences is counted one by one and
        // not in pairs.
        for (std::size_t length = 1; length <= longestCycle && first + length <= cycles.count();
             ++length)
        {
            // The number of equal cycles in a row, the first included. Each is compared with the
            // first, and the bound keeps the last one within the run's sequences.
            std::size_t same = 1;
            while (first + (same + 1) * length <= cycles.count() &&
                   cycles.same(first, first + same * length, length))
            {
                ++same;
            }
            // Cut short before what the scenario changes, which stays in sight.
            const auto change = scenarioChanges.upper_bound(cycles.start(first + length));
            // Drops cycles until the fold ends at or before the first change after its start. With
            // sequences every 100 ms from 0, ten alike and a change at 650, same goes from 10 to 7
            // and the fold is 100 to 600. Below fewestRepeats there is no fold at all.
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
                // Goes on from the last cycle, which was kept, so it may also begin another
                // repetition. Eight sequences ABABABAB fold from the third to the start of the
                // seventh: 2 cycles, 4 sequences, and the search resumes at the seventh.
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
    // x() walks the folds from left to right and relies on this order.
    std::sort(folds_.begin(), folds_.end(),
              [](const Fold& a, const Fold& b) { return a.span.startMs < b.span.startMs; });
    std::uint64_t shown = endMs_;
    for (const Fold& fold : folds_)
    {
        shown -= fold.span.endMs - fold.span.startMs;
    }
    // Each fold takes its fixed width first and the rest is shared by the time shown. For 20000 ms
    // with a fold from 5000 to 15000 and a width of 1028, that is 1000 / 10000 = 0.1 per ms.
    scale_ = (width - foldWidth * static_cast<double>(folds_.size())) /
             static_cast<double>(std::max<std::uint64_t>(shown, 1));
}

double TimeAxis::x(std::uint64_t timeMs) const
{
    double at = left_;
    std::uint64_t from = 0;
    // Adds up the stretches and folds wholly before timeMs; from is the end of the last fold
    // passed. With the axis above and left 0, 5000 is at 500, 10000 halfway through the fold at
    // 514, 15000 at 528 and 20000 at 1028.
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
    // Times after the end of the run land on the right edge.
    return at + static_cast<double>(std::min(timeMs, endMs_) - from) * scale_;
}

bool TimeAxis::folded(std::uint64_t timeMs) const
{
    // The edges do not count as folded, as they are drawn where the normal scale ends and begins
    // again.
    return std::any_of(folds_.begin(), folds_.end(),
                       [&](const Fold& fold)
                       { return timeMs > fold.span.startMs && timeMs < fold.span.endMs; });
}

bool TimeAxis::hidden(const Span& span) const
{
    return std::any_of(folds_.begin(), folds_.end(),
                       [&](const Fold& fold) {
                           // Edges included: a span that fills the fold exactly is hidden, while
                           // one that reaches out on either side is not.
                           return span.startMs >= fold.span.startMs &&
                                  span.endMs <= fold.span.endMs;
                       });
}

std::vector<std::uint64_t> TimeAxis::ticks() const
{
    std::vector<std::uint64_t> result;
    // Takes the finest step whose ticks all stand at least 48 apart. In the example above 1000 ms
    // fails, as the fold's edges at 5000 and 15000 are only 28 apart; 2000 ms passes, with 6000 to
    // 14000 left out. If every step is crowded, the ticks of the last one are returned.
    for (std::uint64_t step : {1000ull, 2000ull, 5000ull, 10000ull, 30000ull, 60000ull, 300000ull,
                               600000ull, 1800000ull, 3600000ull, 36000000ull})
    {
        result.clear();
        // Far enough left that the first tick never counts as crowded.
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

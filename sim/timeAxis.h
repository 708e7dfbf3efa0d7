#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sim/runStory.h"

namespace sim
{

// A stretch of the run drawn narrow: one with nothing going on, or repeats of the same cycle.
struct Fold
{
    RunStory::Span span;
    std::uint64_t repeats = 0;   // cycles folded; 0 for a stretch with nothing going on
    std::uint64_t sequences = 0; // in those cycles
};

// Stretches with nothing going on, between the moments of activity, keeping a second at each side.
std::vector<Fold> idleFolds(const std::set<std::uint64_t>& activity, std::uint64_t endMs);

// Runs of the same cycle of one to a few sequences, everything the picture shows in it the same
// but for the time: the first and the last cycle kept, those between folded. No fold hides one of
// the times in scenarioChanges.
std::vector<Fold> repeatFolds(const RunStory& story,
                              const std::set<std::uint64_t>& scenarioChanges);

// Virtual time to x between left and left + width, folds drawn foldWidth wide.
class TimeAxis
{
  public:
    static constexpr double foldWidth = 28;

    TimeAxis(std::vector<Fold> folds, std::uint64_t endMs, double left, double width);

    double x(std::uint64_t timeMs) const;
    bool folded(std::uint64_t timeMs) const;
    // Whether the whole span lies inside one fold, so that drawing it would show nothing.
    bool hidden(const RunStory::Span& span) const;
    const std::vector<Fold>& folds() const { return folds_; }

    // Ticks every whole number of seconds, as many as fit.
    std::vector<std::uint64_t> ticks() const;

  private:
    std::uint64_t endMs_;
    std::vector<Fold> folds_;
    double left_;
    double scale_ = 1;
};

} // namespace sim

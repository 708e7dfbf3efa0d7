#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/runStory.h"
#include "sim/scenario.h"

namespace sim
{

// What the picture's title names besides the settings the story says the plug-in read: the
// scenario's and the plug-in's files.
struct PictureTitle
{
    std::string scenario;
    std::string plugin;
};

// The most bytes a picture takes, whatever the scenario: a run of many different moments folds
// little, and would otherwise draw a bar for each.
constexpr std::size_t pictureSizeLimit = 2'000'000;

struct Picture
{
    std::string svg;
    // For a run that does not fit, where the picture stops and why, as the picture says it;
    // empty for a run drawn whole.
    std::string stopped;
};

// The run as one self-contained SVG: a time axis in seconds and a lane each for the hotkey (as
// the scenario held it, each poll a tick, and each press that did nothing marked with why), the
// game's answers as the scenario set them, the sequences, the weapon in hand and weapon select.
// Long idle stretches, and runs of the same cycle of sequences, are folded and marked with what
// they hold. Every bar carries its lane, start and end as data attributes. A run that would take
// more than pictureSizeLimit is drawn from its start as far as fits.
Picture renderPicture(const RunStory& story, const Scenario& scenario, const PictureTitle& title);

} // namespace sim

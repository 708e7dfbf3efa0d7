#pragma once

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

// The run as one self-contained SVG: a time axis in seconds and a lane each for the hotkey (as
// the scenario held it, each poll a tick, and each press that did nothing marked with why), the
// game's answers as the scenario set them, the sequences, the weapon in hand and weapon select.
// Long idle stretches, and runs of the same cycle of sequences, are folded and marked with what
// they hold. Every bar carries its lane, start and end as data
// attributes.
std::string renderPicture(const RunStory& story, const Scenario& scenario,
                          const PictureTitle& title);

} // namespace sim

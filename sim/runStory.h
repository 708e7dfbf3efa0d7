#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/runModel.h"

namespace sim
{

// What a run shows a person, read from its host operations once: the summary tells it in words and
// the picture draws it.
struct RunStory
{
    enum class Kind
    {
        KeySeen,        // key, down: the hotkey seen down, or up again
        WeaponInHand,   // weapon: the slot the plug-in switched to
        Animation,      // text: the clip; dictionary, durationMs
        SelectDisabled, // holstered -> drawn
        SelectEnabled,  // drawn -> holstered
        Breach,         // text: how the plug-in broke the host's calling protocol
    };
    struct Moment
    {
        Kind kind;
        std::uint64_t timeMs;
        std::string text;
        std::string dictionary;
        std::int32_t durationMs = 0; // as the call gave it
        std::int64_t key = 0;
        bool down = false;
        std::uint64_t weapon = 0;
    };

    // Every poll of a key; for one that found it down, what stopped the guard after it, if the
    // game's answer did: "in a vehicle", "no weapon" or "armed".
    struct Poll
    {
        std::uint64_t timeMs;
        std::int64_t key;
        bool down;
        std::string refusal;
    };

    struct Span
    {
        std::uint64_t startMs;
        std::uint64_t endMs;
    };

    // A draw, holster or quick draw: from its first step to the end of its last wait.
    enum class SequenceKind
    {
        Draw,
        Holster,
        QuickDraw,
    };
    struct Sequence
    {
        SequenceKind kind;
        std::string clip; // the game's names of the clip and its dictionary
        std::string dictionary;
        Span span;
        std::vector<Span> waits;
    };

    struct Held
    {
        std::uint64_t weapon; // the slot the plug-in passed: the weapon's hash
        Span span;
    };

    // An answer of the game to a native the guard asks, as the trace shows it: a list of answers
    // in the scenario changes it from call to call, which only the calls show.
    struct Answer
    {
        std::uint64_t timeMs;
        std::string native;
        std::int32_t mask; // IS_PED_ARMED's; 0 for the others
        std::int32_t value;
    };

    // The settings as the plug-in read them at load; unset for one it did not read.
    struct Settings
    {
        std::optional<std::int32_t> mode;
        std::optional<std::int32_t> key;
        std::optional<std::uint32_t> weapon;
    };

    Settings settings;
    std::vector<Moment> moments; // in the order they happened
    std::vector<Poll> polls;
    std::vector<Sequence> sequences;
    std::vector<Held> inHand;
    std::vector<Answer> answers; // in the order they were given
    std::vector<Span> selectDisabled;
    bool disabledAtEnd = false; // the last span of selectDisabled lasts to the end of the run
    std::vector<Span> selectEnabled;
    std::uint64_t endMs = 0;
};

RunStory tellRun(const RunModel& run);

// "draw", "holster" or "quick draw".
std::string_view sequenceKindName(RunStory::SequenceKind kind);

} // namespace sim

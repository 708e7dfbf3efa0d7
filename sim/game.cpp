/*
 * Plays back a scenario's native answers and key states against a game clock. The constructor
 * orders the changes by time, and advanceTo() moves through them with two cursors that only go
 * forward, so a change once applied is not undone by an earlier time. The ordered lists point into
 * the scenario, which must outlive the Game with its changes left in place.
 */
#include "sim/game.h"

#include <algorithm>

namespace sim
{

namespace
{

// The player on foot, owning the weapon, empty-handed.
constexpr std::int32_t defaultPlayerPed = 45;

} // namespace

std::int32_t Game::Answers::take()
{
    // The last value repeats for good: {7, 8} answers 7, 8, 8. The list must hold at least one
    // value.
    const std::int32_t value = values[std::min(next, values.size() - 1)];
    ++next;
    return value;
}

template <typename Change>
static std::vector<const Change*> inTimeOrder(const std::vector<Change>& changes)
{
    std::vector<const Change*> ordered;
    for (const Change& change : changes)
    {
        ordered.push_back(&change);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Change* a, const Change* b) { return a->timeMs < b->timeMs; });
    return ordered;
}

Game::Game(const Scenario& scenario)
    : answerChanges_(inTimeOrder(scenario.answers)), keyChanges_(inTimeOrder(scenario.keys))
{
    answers_[findNative("PLAYER_PED_ID")] = {{defaultPlayerPed}};
    answers_[findNative("IS_PED_IN_ANY_VEHICLE")] = {{0}};
    answers_[findNative("HAS_PED_GOT_WEAPON")] = {{1}};
    answers_[findNative("IS_PED_ARMED")] = {{0}};
    // Comes after the defaults so that changes at time 0 replace them.
    advanceTo(0);
}

void Game::advanceTo(std::uint64_t nowMs)
{
    for (; nextAnswer_ < answerChanges_.size() && answerChanges_[nextAnswer_]->timeMs <= nowMs;
         ++nextAnswer_)
    {
        const AnswerChange& change = *answerChanges_[nextAnswer_];
        if (change.hasMask)
        {
            armedByMask_[change.mask] = {change.values};
        }
        else
        {
            // Assigning a new Answers also resets next, so the new list starts at its first value.
            answers_[change.native] = {change.values};
            if (change.native->name == "IS_PED_ARMED")
            {
                // answer() prefers an entry for a mask, so older ones would otherwise hide this
                // newer general answer.
                armedByMask_.clear();
            }
        }
    }
    for (; nextKey_ < keyChanges_.size() && keyChanges_[nextKey_]->timeMs <= nowMs; ++nextKey_)
    {
        keys_[keyChanges_[nextKey_]->virtualKey] = keyChanges_[nextKey_]->state;
    }
}

std::int32_t Game::answer(const NativeInfo& native, const std::vector<std::uint64_t>& slots)
{
    if (native.name == "IS_PED_ARMED" && slots.size() >= 2)
    {
        const auto found = armedByMask_.find(static_cast<std::int32_t>(slots[1]));
        if (found != armedByMask_.end())
        {
            return found->second.take();
        }
    }
    const auto found = answers_.find(&native);
    return found == answers_.end() ? 0 : found->second.take();
}

std::int16_t Game::keyState(std::int32_t virtualKey) const
{
    const auto found = keys_.find(virtualKey);
    return found == keys_.end() ? std::int16_t{0} : found->second;
}

} // namespace sim

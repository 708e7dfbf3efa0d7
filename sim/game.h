#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "sim/scenario.h"

namespace sim
{

// The scripted game: answers natives and key polls as the scenario says at the current time.
class Game
{
  public:
    explicit Game(const Scenario& scenario);

    // Applies every change of the scenario up to and including nowMs.
    void advanceTo(std::uint64_t nowMs);

    // The game's 32-bit answer to a native call with these argument slots.
    std::int32_t answer(const NativeInfo& native, const std::vector<std::uint64_t>& slots);

    std::int16_t keyState(std::int32_t virtualKey) const;

  private:
    struct Answers
    {
        std::vector<std::int32_t> values;
        std::size_t next = 0;

        std::int32_t take();
    };

    // The scenario's changes in order of time, file order breaking ties.
    std::vector<const AnswerChange*> answerChanges_;
    std::vector<const KeyChange*> keyChanges_;
    std::size_t nextAnswer_ = 0;
    std::size_t nextKey_ = 0;
    std::map<const NativeInfo*, Answers> answers_;
    std::map<std::int32_t, Answers> armedByMask_;
    std::map<std::int32_t, std::int16_t> keys_;
};

} // namespace sim

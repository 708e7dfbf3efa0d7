#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace soak
{

// A game that answers at random, seeded: the hotkey tapped, held for seconds, pressed during
// sequences, with the low bit alone or garbage in its other bits; the character's handle changing
// at any wait and now and then between two calls; vehicle, weapon and armed states flipping, with
// answers other than 0 and 1; garbage in the upper half of every result.
class RandomGame
{
  public:
    explicit RandomGame(std::uint64_t seed);

    // Time passes: scriptWait(0) is one 16 ms frame.
    void advance(std::uint32_t milliseconds);

    std::int16_t keyState();
    std::int32_t answer(std::uint64_t hash, const std::uint64_t* slots, std::size_t count);
    std::uint32_t upperBytes();

  private:
    enum class KeyPattern
    {
        Up,
        Held,
        Tap,
        LowBitOnly,
        Garbage,
    };

    std::uint32_t below(std::uint32_t bound)
    {
        return static_cast<std::uint32_t>(random_() % bound);
    }
    bool chance(std::uint32_t oneIn) { return below(oneIn) == 0; }
    std::int32_t trueValue();  // 1, or another value that a test against 0 also counts as true
    std::int32_t falseValue(); // 0, or another value that a test against 1 also counts as false
    void changeKey();

    std::mt19937_64 random_;
    std::uint64_t nowMs_ = 0;
    KeyPattern key_ = KeyPattern::Up;
    std::uint64_t keyUntilMs_ = 0;
    std::int32_t ped_ = 45;
    bool inVehicle_ = false;
    bool hasWeapon_ = true;
    std::array<bool, 4> armedForMask_{}; // masks 4 to 7
};

} // namespace soak

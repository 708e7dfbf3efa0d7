/*
 * Keeps the state of a small simulated world and answers the host's queries from it. Time moves
 * only in advance, which may also change the states; between waits they hold still, apart from the
 * ped. Every random choice comes from one seeded generator, so a run repeats only if the same
 * calls come in the same order.
 */
#include "tests/soak/randomGame.h"

#include "sim/nativeTable.h"

namespace soak
{

namespace
{

const std::uint64_t playerPed = sim::findNative("PLAYER_PED_ID")->hash;
const std::uint64_t inAnyVehicle = sim::findNative("IS_PED_IN_ANY_VEHICLE")->hash;
const std::uint64_t gotWeapon = sim::findNative("HAS_PED_GOT_WEAPON")->hash;
const std::uint64_t armed = sim::findNative("IS_PED_ARMED")->hash;

} // namespace

RandomGame::RandomGame(std::uint64_t seed) : random_(seed) {}

// Half the answers are 1 and each other value comes one time in ten, so code that tests for == 1
// or > 0 behaves differently from code that tests for != 0.
std::int32_t RandomGame::trueValue()
{
    constexpr std::int32_t others[] = {2, -1, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000),
                                       0x10001};
    return chance(2) ? 1 : others[below(std::size(others))];
}

std::int32_t RandomGame::falseValue()
{
    constexpr std::int32_t others[] = {2, -1, 0x100, 0x10001};
    return chance(2) ? 0 : others[below(std::size(others))];
}

// Each end time lies at least 16 ms after nowMs_, so the loop in advance stops after one pass.
void RandomGame::changeKey()
{
    // How long each pattern lasts: a frame for a tap, up to seconds for a hold.
    switch (below(10))
    {
    case 0:
    case 1:
    case 2:
    case 3:
        key_ = KeyPattern::Up;
        keyUntilMs_ = nowMs_ + 16 + below(3000);
        break;
    case 4:
    case 5:
    case 6:
        key_ = KeyPattern::Held;
        keyUntilMs_ = nowMs_ + 16 + below(chance(2) ? 200 : 8000);
        break;
    case 7:
        key_ = KeyPattern::Tap;
        keyUntilMs_ = nowMs_ + 16;
        break;
    case 8:
        key_ = KeyPattern::LowBitOnly;
        keyUntilMs_ = nowMs_ + 16 + below(500);
        break;
    default:
        key_ = KeyPattern::Garbage;
        keyUntilMs_ = nowMs_ + 16 + below(1000);
        break;
    }
}

void RandomGame::advance(std::uint32_t milliseconds)
{
    nowMs_ += milliseconds == 0 ? 16 : milliseconds;
    while (nowMs_ >= keyUntilMs_)
    {
        changeKey();
    }
    // These odds are per call, not per millisecond: a single frame is as likely to change the ped
    // as a wait of 1500 ms.
    if (chance(50))
    {
        ped_ = static_cast<std::int32_t>(random_());
    }
    if (chance(200))
    {
        inVehicle_ = !inVehicle_;
    }
    if (chance(300))
    {
        hasWeapon_ = !hasWeapon_;
    }
    if (chance(60))
    {
        for (bool& maskArmed : armedForMask_)
        {
            maskArmed = chance(3);
        }
    }
}

std::int16_t RandomGame::keyState()
{
    const auto bits = static_cast<std::uint16_t>(random_());
    switch (key_)
    {
    case KeyPattern::Up:
        return 0;
    case KeyPattern::Held:
        return static_cast<std::int16_t>(0x8000 | (chance(4) ? bits & 0x7FFF : 0));
    case KeyPattern::Tap:
        return static_cast<std::int16_t>(0x8001);
    case KeyPattern::LowBitOnly:
        return 0x0001;
    case KeyPattern::Garbage:
        break;
    }
    return static_cast<std::int16_t>(bits);
}

std::int32_t RandomGame::answer(std::uint64_t hash, const std::uint64_t* slots, std::size_t count)
{
    if (hash == playerPed)
    {
        // Now and then the character changes between two calls, not only during a wait.
        if (chance(100))
        {
            ped_ = static_cast<std::int32_t>(random_());
        }
        return ped_;
    }
    if (hash == inAnyVehicle)
    {
        return inVehicle_ ? trueValue() : 0;
    }
    if (hash == gotWeapon)
    {
        // True must be exactly 1 here because the model tests this answer with != 1; the vehicle
        // and armed answers are tested with != 0, so there false must be exactly 0.
        return hasWeapon_ ? 1 : falseValue();
    }
    // Slot 0 holds the ped and slot 1 the mask, so mask 6 reads armedForMask_[2].
    if (hash == armed && count == 2 && slots[1] >= 4 && slots[1] <= 7)
    {
        return armedForMask_[slots[1] - 4] ? trueValue() : 0;
    }
    // An answer that no one reads.
    return static_cast<std::int32_t>(random_());
}

std::uint32_t RandomGame::upperBytes()
{
    return chance(4) ? 0 : static_cast<std::uint32_t>(random_());
}

} // namespace soak

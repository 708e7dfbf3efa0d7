/*
 * Works out, one step at a time, which host operation must come next for the given settings. The
 * walk is a coroutine that stores a pointer to the next operation and suspends; happened hands it
 * the answer and resumes it as far as the following operation. The operations are built before the
 * walk starts, and the walk only points into them, so they must outlive it. The drawn state and
 * the counts change only inside the walk.
 */
#include "tests/soak/behaviourModel.h"

#include <bit>
#include <exception>
#include <initializer_list>
#include <memory>

#include "sim/nativeTable.h"

namespace soak
{

// The coroutine runs up to the operation it expects next and waits there for it to happen.
struct BehaviourModel::Run
{
    struct promise_type
    {
        Run get_return_object()
        {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // The body runs inside the constructor up to its first co_await, so expected() has an
        // operation to return before happened is first called.
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

// co_await Expect{...} names the next operation and gives the game's answer once it happened.
struct Expect
{
    BehaviourModel& model;
    const ExpectedOperation& operation;

    bool await_ready() const noexcept { return false; }
    // Only the address is kept, so the operation must outlive the suspension, as those in the
    // vocabulary do.
    void await_suspend(std::coroutine_handle<>) noexcept { model.expected_ = &operation; }
    std::int32_t await_resume() const noexcept { return model.answer_; }
};

namespace
{

constexpr std::string_view holsterDictionary = "reaction@intimidation@1h";
constexpr std::string_view quickDrawDictionary = "combat@reaction_aim@pistol";
constexpr std::uint32_t unarmed = 0xA2719263;

// A 32-bit integer or float travels in the low half of a zeroed slot.
ExpectedSlot integer(std::uint32_t value)
{
    return {value, {}};
}

ExpectedSlot floating(float value)
{
    // The bits are zero-extended, not sign-extended: -2.0f becomes 0x00000000C0000000.
    return {std::bit_cast<std::uint32_t>(value), {}};
}

ExpectedSlot text(std::string_view value)
{
    return {0, value};
}

// The name must be in the native table, null-terminated and long-lived, like the literals used
// here: the operation keeps a view of it that reports print through data(). The ped does not
// belong in slots; takesCharacter stands for it.
ExpectedOperation native(std::string_view name, bool takesCharacter,
                         std::initializer_list<ExpectedSlot> slots)
{
    ExpectedOperation operation;
    operation.kind = ExpectedKind::Native;
    operation.native = name;
    operation.hash = sim::findNative(name)->hash;
    operation.takesCharacter = takesCharacter;
    for (const ExpectedSlot& slot : slots)
    {
        operation.slots[operation.slotCount++] = slot;
    }
    return operation;
}

ExpectedOperation keyPoll()
{
    ExpectedOperation operation;
    operation.kind = ExpectedKind::KeyPoll;
    return operation;
}

ExpectedOperation wait(std::uint32_t milliseconds)
{
    ExpectedOperation operation;
    operation.kind = ExpectedKind::Wait;
    operation.milliseconds = milliseconds;
    return operation;
}

// Every sequence has one shape: a weapon, an animation, a wait, the other weapon, a wait.
struct Sequence
{
    std::uint32_t firstWeapon;
    std::string_view dictionary, clip;
    // Only an argument of the native; the waits set the pace. A draw passes 2500 here but changes
    // the weapon after 1000 ms.
    std::uint32_t animationMs;
    std::uint32_t firstWaitMs;
    std::uint32_t secondWeapon;
    std::uint32_t secondWaitMs;
};

std::array<ExpectedOperation, 5> operationsOf(const Sequence& sequence)
{
    const auto weapon = [](std::uint32_t hash) {
        return native("SET_CURRENT_PED_WEAPON", true, {integer(hash), integer(1)});
    };
    return {
        weapon(sequence.firstWeapon),
        native("TASK_PLAY_ANIM", true,
               {text(sequence.dictionary), text(sequence.clip), floating(2.0f), floating(-2.0f),
                integer(sequence.animationMs), integer(0), floating(0.0f), integer(0), integer(0),
                integer(0)}),
        wait(sequence.firstWaitMs),
        weapon(sequence.secondWeapon),
        wait(sequence.secondWaitMs),
    };
}

bool keyDown(std::int32_t state)
{
    // A state of 0x8000 arrives sign-extended as 0xFFFF8000 and still passes; 0x0001 does not.
    return (state & 0x8000) != 0;
}

} // namespace

// Every operation the behaviour may call for, made once: the walk only picks from them.
struct Vocabulary
{
    explicit Vocabulary(const Settings& s)
        : draw(operationsOf({unarmed, holsterDictionary, "intro", 2500, 1000, s.weapon, 1500})),
          holster(operationsOf({s.weapon, holsterDictionary, "outro", 2500, 1500, unarmed, 1500})),
          quickDraw(operationsOf(
              {unarmed, quickDrawDictionary, s.mode == 2 ? "0" : "-0", 485, 500, s.weapon, 1500})),
          requestSet(native("REQUEST_ANIM_SET", false, {text(holsterDictionary)})),
          requestDict(native("REQUEST_ANIM_DICT", false, {text(quickDrawDictionary)})),
          inVehicle(native("IS_PED_IN_ANY_VEHICLE", true, {integer(1)})),
          hasWeapon(native("HAS_PED_GOT_WEAPON", true, {integer(s.weapon), integer(0)})),
          armed{native("IS_PED_ARMED", true, {integer(4)}),
                native("IS_PED_ARMED", true, {integer(5)}),
                native("IS_PED_ARMED", true, {integer(6)}),
                native("IS_PED_ARMED", true, {integer(7)})},
          enableAll(native("ENABLE_ALL_CONTROL_ACTIONS", false, {integer(0)})),
          disableSelect(
              native("DISABLE_CONTROL_ACTION", false, {integer(2), integer(37), integer(1)})),
          poll(keyPoll()), frame(wait(0))
    {
    }

    std::array<ExpectedOperation, 5> draw, holster, quickDraw;
    ExpectedOperation requestSet, requestDict, inVehicle, hasWeapon;
    std::array<ExpectedOperation, 4> armed; // masks 4 to 7, in that order
    ExpectedOperation enableAll, disableSelect, poll, frame;
};

// The walk reads the vocabulary and sets expected_ while walker_ is being initialised, so walker_
// must stay the last member: default initialisers that ran after it would wipe what the walk
// stored.
BehaviourModel::BehaviourModel(const Settings& settings)
    : settings_(settings), vocabulary_(std::make_unique<Vocabulary>(settings)),
      walker_(walk().handle)
{
}

BehaviourModel::~BehaviourModel()
{
    // The walk never finishes, so it is suspended here, as destroy requires, and its frame goes
    // before the vocabulary it refers to.
    walker_.destroy();
}

void BehaviourModel::happened(std::int32_t answer)
{
    answer_ = answer;
    walker_.resume();
}

BehaviourModel::Run BehaviourModel::walk()
{
    const Settings s = settings_;
    const Vocabulary& v = *vocabulary_;
    for (;;)
    {
        co_await Expect{*this, v.requestSet};
        co_await Expect{*this, v.requestDict};
        if (s.mode >= 1 && s.mode <= 3)
        {
            // Mode 1 tries the draw guard and, wherever that fails, the holster guard; the quick
            // draws have the draw guard alone, and then ask whether the character is armed.
            const std::array<ExpectedOperation, 5>* sequence = nullptr;
            for (int guard = 0; guard < (s.mode == 1 ? 2 : 1); ++guard)
            {
                // Each guard polls the key anew, and the poll is expected even where drawn_ alone
                // settles the test. In mode 1 with the weapon drawn and the key down, guard 0
                // fails on drawn_ after its poll, then guard 1 polls again and goes on.
                const bool holstering = guard == 1;
                // One test after another, each only when the one before passed.
                if (!keyDown(co_await Expect{*this, v.poll}) || drawn_ != holstering)
                {
                    continue;
                }
                if (co_await Expect{*this, v.inVehicle} != 0)
                {
                    continue;
                }
                // Only exactly 1 counts as having the weapon, so 2 or -1 fails, while any non-zero
                // vehicle answer counts as being in one.
                if (co_await Expect{*this, v.hasWeapon} != 1)
                {
                    continue;
                }
                sequence = s.mode != 1 ? &v.quickDraw : holstering ? &v.holster : &v.draw;
                break;
            }
            if (sequence == &v.quickDraw)
            {
                // The first non-zero answer ends the questions: if mask 5 gives one, masks 6 and 7
                // are not asked and the whole draw is dropped.
                for (std::size_t mask = 0; mask < v.armed.size(); ++mask)
                {
                    if (co_await Expect{*this, v.armed[mask]} != 0)
                    {
                        sequence = nullptr;
                        break;
                    }
                }
            }
            if (sequence != nullptr)
            {
                for (std::size_t step = 0; step < sequence->size(); ++step)
                {
                    co_await Expect{*this, (*sequence)[step]};
                }
                if (sequence == &v.quickDraw)
                {
                    ++counts_.quickDraws;
                }
                else
                {
                    // This changes only after the last wait of the sequence. A quick draw leaves
                    // drawn_ alone, so it stays false in modes 2 and 3.
                    drawn_ = sequence == &v.draw;
                    ++(drawn_ ? counts_.draws : counts_.holsters);
                }
            }
        }
        co_await Expect{*this, drawn_ ? v.disableSelect : v.enableAll};
        co_await Expect{*this, v.frame};
        ++counts_.iterations;
    }
}

} // namespace soak

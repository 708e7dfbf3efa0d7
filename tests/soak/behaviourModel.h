#pragma once

// What the plug-in must do, written from its described behaviour as the list of host operations
// it expects next: the soak compares each real operation with it as it happens. It shares no code
// with the plug-in.
#include <array>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string_view>

namespace soak
{

struct Settings
{
    std::int32_t mode;
    std::int32_t key;
    std::uint32_t weapon;
};

// One argument slot as the plug-in must push it: a value, or the address of this text.
struct ExpectedSlot
{
    std::uint64_t value = 0;
    std::string_view text; // not empty: a string argument, compared by what it points to
};

enum class ExpectedKind
{
    Native,  // a whole native call; for one that takes the character, PLAYER_PED_ID right before
    KeyPoll, // GetAsyncKeyState(key)
    Wait,    // scriptWait(milliseconds)
};

struct ExpectedOperation
{
    ExpectedKind kind = ExpectedKind::Wait;
    std::string_view native; // its name, for messages
    std::uint64_t hash = 0;
    bool takesCharacter = false; // slot 0 is the ped that the PLAYER_PED_ID call just gave
    std::array<ExpectedSlot, 11> slots{};
    std::size_t slotCount = 0; // after the ped
    std::uint32_t milliseconds = 0;
};

struct ModelCounts
{
    std::uint64_t iterations = 0;
    std::uint64_t draws = 0;
    std::uint64_t holsters = 0;
    std::uint64_t quickDraws = 0;
};

struct Vocabulary; // the operations the behaviour may call for

class BehaviourModel
{
  public:
    explicit BehaviourModel(const Settings& settings);
    ~BehaviourModel();
    BehaviourModel(const BehaviourModel&) = delete;
    BehaviourModel& operator=(const BehaviourModel&) = delete;

    const ExpectedOperation& expected() const { return *expected_; }
    // The operation happened as expected; answer is what the game gave (the native's 32-bit
    // result, the key state, or 0 for a wait). The model moves on to the next one.
    void happened(std::int32_t answer);

    // Whether weapon select must be disabled now: a mode-1 draw is in hand.
    bool drawn() const { return drawn_; }
    const ModelCounts& counts() const { return counts_; }

    struct Run; // the coroutine that walks through the behaviour

  private:
    friend struct Expect;
    Run walk();

    Settings settings_;
    std::unique_ptr<const Vocabulary> vocabulary_;
    const ExpectedOperation* expected_ = nullptr;
    std::int32_t answer_ = 0;
    bool drawn_ = false;
    ModelCounts counts_;
    std::coroutine_handle<> walker_;
};

} // namespace soak

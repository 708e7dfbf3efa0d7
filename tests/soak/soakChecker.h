#pragma once

#include <array>
#include <cstdint>

#include "sim/hostBackend.h"
#include "tests/soak/behaviourModel.h"
#include "tests/soak/randomGame.h"
#include "tests/soak/soakPlan.h"

namespace soak
{

// The host behind the plug-in during a soak: answers from the random game, and checks each
// operation as it happens against the behaviour model and the host's call protocol. It keeps only
// the last few operations, for the report. A run ends the process: status 0 after the planned
// iterations, 1 at the first divergence, with a report on stdout.
class SoakChecker : public sim::HostBackend
{
  public:
    // allocations: how many blocks the plug-in's code has allocated so far.
    SoakChecker(const RunPlan& plan, std::uint64_t (*allocations)());

    void scriptRegister(std::uint64_t module, void (*script)()) override;
    void scriptWait(std::uint32_t milliseconds) override;
    void nativeInit(std::uint64_t hash) override;
    void nativePush64(std::uint64_t slot) override;
    std::uint64_t* nativeCall() override;
    std::int16_t keyState(std::int32_t virtualKey) override;
    std::uint32_t profileInt(const char* section, const char* key, std::int32_t defaultValue,
                             const char* file) override;

    void (*registeredScript() const)() { return script_; }
    std::uint64_t registeredModule() const { return module_; }
    int registrations() const { return registrations_; }

    // Ends the run as failed: what was expected, and what was found (printf-style).
    [[noreturn, gnu::format(printf, 3, 4)]] void diverge(const char* what, const char* found, ...);

  private:
    // The operations kept for a report, formatted only then.
    enum class Kind
    {
        Register,
        Wait,
        Init,
        Push,
        Call,
        Poll,
        Profile,
    };
    struct Recent
    {
        Kind kind;
        std::uint64_t value;  // module, ms, hash, slot, result or key
        std::uint64_t answer; // the key state
        std::uint64_t timeMs;
    };

    void remember(Kind kind, std::uint64_t value, std::uint64_t answer = 0);
    void start();
    // The next operation is of this kind, outside a native call; found names it for a report.
    void expectKind(ExpectedKind kind, const char* found, std::int64_t value);
    [[noreturn]] void finish();
    void describeExpected(char* text, std::size_t size) const;

    const RunPlan& plan_;
    std::uint64_t (*allocations_)();
    std::uint64_t allocationsAtStart_ = 0;
    BehaviourModel model_;
    RandomGame game_;

    std::uint64_t nowMs_ = 0;
    std::uint64_t iterations_ = 0;
    std::uint64_t disabledIterations_ = 0;
    bool started_ = false;

    bool inCall_ = false;
    std::uint64_t hash_ = 0;
    std::array<std::uint64_t, 16> slots_{};
    std::size_t slotCount_ = 0;
    bool pedGiven_ = false; // PLAYER_PED_ID has just answered, for the call that takes it
    std::int32_t ped_ = 0;
    std::uint64_t result_ = 0;

    int profileReads_ = 0;
    int registrations_ = 0;
    std::uint64_t module_ = 0;
    void (*script_)() = nullptr;

    std::array<Recent, 24> recent_{};
    std::uint64_t recentCount_ = 0;
};

} // namespace soak

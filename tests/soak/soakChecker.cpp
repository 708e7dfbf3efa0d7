/*
 * Acts as the host for the plug-in and stops the process at the first operation that differs from
 * the model. An operation is checked against model_.expected(), answered from game_, and then
 * reported to the model, which moves on to the next one. A native call spans nativeInit, the
 * pushes and nativeCall, and is compared with the model only at nativeCall, when its arguments are
 * complete. Registration and the settings reads must come before the script's first operation. The
 * same plan gives the same answers, which makes a failure repeatable.
 */
#include "tests/soak/soakChecker.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sim/nativeTable.h"
#include "sim/pluginFacts.h"

namespace soak
{

namespace
{

using sim::pluginFacts::frameMs;
const std::uint64_t playerPed = sim::findNative("PLAYER_PED_ID")->hash;

const char* nativeName(std::uint64_t hash)
{
    const sim::NativeInfo* native = sim::findNative(hash);
    return native ? native->name.data() : "an unknown native";
}

// The text of a string argument, if slot points to one: read only as far as expected needs.
bool pointsTo(std::uint64_t slot, std::string_view expected)
{
    const char* text = reinterpret_cast<const char*>(slot);
    // The comparison stops at the first difference or terminator, so a shorter string is not read
    // past its end. The last test rejects longer strings: for an expected "intro", "introX"
    // matches five characters but has no terminator at index 5.
    return text != nullptr && std::strncmp(text, expected.data(), expected.size()) == 0 &&
           text[expected.size()] == '\0';
}

} // namespace

// The plan is held by reference and must outlive the checker.
SoakChecker::SoakChecker(const RunPlan& plan, std::uint64_t (*allocations)())
    : plan_(plan), allocations_(allocations), model_(plan.settings), game_(plan.gameSeed)
{
}

void SoakChecker::remember(Kind kind, std::uint64_t value, std::uint64_t answer)
{
    // The count keeps rising and its remainder picks the entry, so the 25th operation overwrites
    // the first. The time is taken before a wait adds its own length.
    recent_[recentCount_++ % recent_.size()] = {kind, value, answer, nowMs_};
}

void SoakChecker::start()
{
    // What the run-time library's start-up allocated is not the plug-in's doing.
    if (!started_)
    {
        // Reached from the script's first native, wait or key poll. From then on scriptRegister
        // and profileInt are divergences, and any rise in the allocation count fails at the next
        // wait.
        started_ = true;
        allocationsAtStart_ = allocations_();
    }
}

void SoakChecker::describeExpected(char* text, std::size_t size) const
{
    const ExpectedOperation& expected = model_.expected();
    switch (expected.kind)
    {
    case ExpectedKind::KeyPoll:
        std::snprintf(text, size, "GetAsyncKeyState(%" PRId32 ")", plan_.settings.key);
        return;
    case ExpectedKind::Wait:
        std::snprintf(text, size, "scriptWait(%" PRIu32 ")", expected.milliseconds);
        return;
    case ExpectedKind::Native:
        break;
    }
    std::size_t used = 0;
    const auto append = [&](const char* format, auto... values)
    {
        if (used < size)
        {
            // snprintf returns the length the full text would have had, so used can pass size once
            // the text is cut off. The test above then stops further appends and keeps size - used
            // from wrapping round.
            used += static_cast<std::size_t>(
                std::snprintf(text + used, size - used, format, values...));
        }
    };
    if (expected.takesCharacter && !pedGiven_)
    {
        append("PLAYER_PED_ID(), then ");
    }
    // For a weapon change with no ped given yet, the whole text reads PLAYER_PED_ID(), then
    // SET_CURRENT_PED_WEAPON(ped, 0xA2719263, 0x1).
    append("%s(", expected.native.data());
    if (expected.takesCharacter)
    {
        append("%s", expected.slotCount > 0 ? "ped, " : "ped");
    }
    for (std::size_t i = 0; i < expected.slotCount; ++i)
    {
        const ExpectedSlot& slot = expected.slots[i];
        if (slot.text.empty())
        {
            append("0x%" PRIX64, slot.value);
        }
        else
        {
            append("\"%.*s\"", static_cast<int>(slot.text.size()), slot.text.data());
        }
        append("%s", i + 1 < expected.slotCount ? ", " : "");
    }
    append(")");
}

void SoakChecker::diverge(const char* what, const char* found, ...)
{
    char expected[512];
    // The expected text comes from the model's present step, so a check must call diverge before
    // model_.happened moves on.
    describeExpected(expected, sizeof expected);
    char foundText[256];
    va_list arguments;
    va_start(arguments, found);
    std::vsnprintf(foundText, sizeof foundText, found, arguments);
    va_end(arguments);
    std::printf("FAILED in iteration %" PRIu64 " at %" PRIu64
                " ms: %s\n  expected: %s\n  found:    %s\n",
                iterations_ + 1, nowMs_, what, expected, foundText);
    const std::uint64_t shown = std::min<std::uint64_t>(recentCount_, recent_.size());
    std::printf("  the last %" PRIu64 " operations:\n", shown);
    // Runs from the oldest kept entry to the newest. After 30 operations shown is 24, so i goes
    // from 6 to 29 and starts at entry 6, the next one due to be overwritten.
    for (std::uint64_t i = recentCount_ - shown; i < recentCount_; ++i)
    {
        const Recent& r = recent_[i % recent_.size()];
        std::printf("    %10" PRIu64 " ms  ", r.timeMs);
        switch (r.kind)
        {
        case Kind::Register:
            std::printf("scriptRegister(0x%" PRIX64 ")\n", r.value);
            break;
        case Kind::Wait:
            std::printf("scriptWait(%" PRIu64 ")\n", r.value);
            break;
        case Kind::Init:
            std::printf("nativeInit(0x%016" PRIX64 ") %s\n", r.value, nativeName(r.value));
            break;
        case Kind::Push:
            std::printf("nativePush64(0x%016" PRIX64 ")\n", r.value);
            break;
        case Kind::Call:
            std::printf("nativeCall() -> 0x%016" PRIX64 "\n", r.value);
            break;
        case Kind::Poll:
            std::printf("GetAsyncKeyState(%" PRId32 ") -> 0x%04" PRIX64 "\n",
                        static_cast<std::int32_t>(r.value), r.answer);
            break;
        case Kind::Profile:
            std::printf("GetPrivateProfileIntA\n");
            break;
        }
    }
    std::printf("  replay: %s\n", plan_.replay.c_str());
    // _Exit runs no destructors or exit handlers and need not flush stdio, so the report is
    // flushed by hand.
    std::fflush(stdout);
    std::_Exit(1);
}

void SoakChecker::finish()
{
    const ModelCounts& counts = model_.counts();
    std::printf("mode %" PRId32 ", key %" PRId32 ", weapon 0x%08" PRIX32 ": %" PRIu64
                " iterations, %" PRIu64 " draws, %" PRIu64 " holsters, %" PRIu64
                " quick draws, weapon select disabled in %" PRIu64 ": passed\n",
                plan_.settings.mode, plan_.settings.key, plan_.settings.weapon, iterations_,
                counts.draws, counts.holsters, counts.quickDraws, disabledIterations_);
    std::fflush(stdout);
    std::_Exit(0);
}

void SoakChecker::expectKind(ExpectedKind kind, const char* found, std::int64_t value)
{
    start();
    if (inCall_)
    {
        diverge("an operation inside a native call, between nativeInit and nativeCall", found,
                value);
    }
    // After PLAYER_PED_ID the model still expects the native that takes the ped, so a wait or a
    // poll in between ends up here.
    if (model_.expected().kind != kind || pedGiven_)
    {
        diverge("not the operation that the behaviour calls for", found, value);
    }
}

void SoakChecker::scriptRegister(std::uint64_t module, void (*script)())
{
    remember(Kind::Register, module);
    if (started_)
    {
        diverge("scriptRegister while the script runs", "scriptRegister");
    }
    // A second registration is only counted and replaces the first; the caller judges the number
    // through registrations().
    ++registrations_;
    module_ = module;
    script_ = script;
}

void SoakChecker::scriptWait(std::uint32_t milliseconds)
{
    remember(Kind::Wait, milliseconds);
    expectKind(ExpectedKind::Wait, "scriptWait(%" PRId64 ")", milliseconds);
    if (model_.expected().milliseconds != milliseconds)
    {
        diverge("a wait of another length", "scriptWait(%" PRIu32 ")", milliseconds);
    }
    // Checked at waits only, and against the count at the start, so a block that was freed again
    // before the wait still fails the run.
    if (allocations_() != allocationsAtStart_)
    {
        diverge("no memory allocated", "the plug-in's code allocated memory");
    }
    const bool frame = milliseconds == 0;
    // Only a wait of 0 ends an iteration. The 1000 and 1500 ms waits inside a sequence move the
    // clock but count towards neither total.
    if (frame && model_.drawn())
    {
        ++disabledIterations_;
    }
    nowMs_ += frame ? frameMs : milliseconds;
    // The game gets the raw length and turns 0 into a frame itself.
    game_.advance(milliseconds);
    model_.happened(0);
    if (frame && ++iterations_ == plan_.iterations)
    {
        finish();
    }
}

void SoakChecker::nativeInit(std::uint64_t hash)
{
    remember(Kind::Init, hash);
    start();
    if (inCall_)
    {
        diverge("nativeInit while another native call is open", "nativeInit for %s",
                nativeName(hash));
    }
    // The hash is not compared yet: nativeCall does that, once it also knows how many arguments
    // were pushed.
    inCall_ = true;
    hash_ = hash;
    slotCount_ = 0;
}

void SoakChecker::nativePush64(std::uint64_t slot)
{
    remember(Kind::Push, slot);
    if (!inCall_)
    {
        diverge("nativePush64 outside a native call", "nativePush64");
    }
    // Tested before the write, so slots_ never takes more than its 16 entries.
    if (slotCount_ == slots_.size())
    {
        diverge("no native takes that many arguments", "a 17th nativePush64");
    }
    slots_[slotCount_++] = slot;
}

std::uint64_t* SoakChecker::nativeCall()
{
    if (!inCall_)
    {
        remember(Kind::Call, 0);
        diverge("nativeCall without nativeInit", "nativeCall");
    }
    inCall_ = false;
    const ExpectedOperation& expected = model_.expected();
    const char* const found = "%s with %u argument(s)";
    if (expected.kind != ExpectedKind::Native)
    {
        diverge("not the operation that the behaviour calls for", found, nativeName(hash_),
                static_cast<unsigned>(slotCount_));
    }
    const auto answerWith = [&](std::int32_t answer)
    {
        // The cast to unsigned keeps a negative answer from filling the upper half with ones: -1
        // with upper bytes 0x12345678 gives 0x12345678FFFFFFFF. The caller gets a pointer to
        // result_, which the next nativeCall overwrites.
        result_ = std::uint64_t{game_.upperBytes()} << 32 | static_cast<std::uint32_t>(answer);
        remember(Kind::Call, result_);
        return &result_;
    };
    if (expected.takesCharacter && !pedGiven_)
    {
        // A fresh PLAYER_PED_ID comes right before every call that takes the character.
        if (hash_ != playerPed || slotCount_ != 0)
        {
            diverge("PLAYER_PED_ID right before a native that takes the character", found,
                    nativeName(hash_), static_cast<unsigned>(slotCount_));
        }
        // A native that takes the character needs two calls, and this is the first. The model is
        // not told, so it goes on expecting the same native, and pedGiven_ sends the next
        // nativeCall to the checks below.
        pedGiven_ = true;
        ped_ = game_.answer(hash_, slots_.data(), 0);
        return answerWith(ped_);
    }
    // The ped fills slot 0 and shifts the rest by one: TASK_PLAY_ANIM lists 10 expected slots, so
    // 11 must have been pushed.
    const std::size_t first = expected.takesCharacter ? 1 : 0;
    if (hash_ != expected.hash || slotCount_ != first + expected.slotCount)
    {
        diverge("another native, or another number of arguments", found, nativeName(hash_),
                static_cast<unsigned>(slotCount_));
    }
    // A ped of -1 must arrive as 0x00000000FFFFFFFF; a sign-extended handle is a divergence.
    if (expected.takesCharacter && slots_[0] != static_cast<std::uint32_t>(ped_))
    {
        diverge("the ped that PLAYER_PED_ID just gave, zero-extended, as the first argument",
                "%s with first argument 0x%016" PRIX64, nativeName(hash_), slots_[0]);
    }
    for (std::size_t i = 0; i < expected.slotCount; ++i)
    {
        const ExpectedSlot& slot = expected.slots[i];
        const std::uint64_t pushed = slots_[first + i];
        // Strings are compared by content, so the address itself does not matter; plain values
        // must match in all 64 bits.
        if (slot.text.empty() ? pushed != slot.value : !pointsTo(pushed, slot.text))
        {
            diverge("the argument that the behaviour calls for",
                    "%s with argument %u 0x%016" PRIX64, nativeName(hash_),
                    static_cast<unsigned>(first + i + 1), pushed);
        }
    }
    // Cleared so that the next native that takes the character needs its own PLAYER_PED_ID, even
    // straight after this one.
    pedGiven_ = false;
    const std::int32_t answer = game_.answer(hash_, slots_.data(), slotCount_);
    std::uint64_t* result = answerWith(answer);
    model_.happened(answer);
    return result;
}

std::int16_t SoakChecker::keyState(std::int32_t virtualKey)
{
    expectKind(ExpectedKind::KeyPoll, "GetAsyncKeyState(%" PRId64 ")", virtualKey);
    if (virtualKey != plan_.settings.key)
    {
        diverge("a poll of the configured key", "GetAsyncKeyState(%" PRId32 ")", virtualKey);
    }
    const std::int16_t state = game_.keyState();
    // The state goes through an unsigned 16-bit type so that 0x8000 is reported as such and not as
    // 0xFFFFFFFFFFFF8000. The model gets it sign-extended, which leaves the bit it tests
    // unchanged.
    remember(Kind::Poll, static_cast<std::uint32_t>(virtualKey), static_cast<std::uint16_t>(state));
    model_.happened(state);
    return state;
}

std::uint32_t SoakChecker::profileInt(const char* section, const char* key,
                                      std::int32_t defaultValue, const char* file)
{
    // The settings, read at load in this order, with their defaults, from the game folder.
    struct Read
    {
        const char* section;
        const char* key;
        std::int32_t defaultValue;
    };
    constexpr Read reads[] = {
        {"Settings", "Animation", 1}, {"Keys", "EquipStrap", 73}, {"Settings", "Strap", 453432689}};
    remember(Kind::Profile, 0);
    // The count is tested before it is used as an index, so a fourth read diverges without
    // reaching past the end of reads.
    if (started_ || profileReads_ >= 3 || std::strcmp(section, reads[profileReads_].section) != 0 ||
        std::strcmp(key, reads[profileReads_].key) != 0 ||
        defaultValue != reads[profileReads_].defaultValue ||
        std::strcmp(file, "./Quendril.ini") != 0)
    {
        diverge("the settings read once at load: mode, key and weapon from ./Quendril.ini",
                "GetPrivateProfileIntA(\"%s\", \"%s\", %" PRId32 ", \"%s\")", section, key,
                defaultValue, file);
    }
    // A setting the file leaves out gets the default the plug-in gave, as the reader does.
    const std::uint32_t values[] = {static_cast<std::uint32_t>(plan_.settings.mode),
                                    static_cast<std::uint32_t>(plan_.settings.key),
                                    plan_.settings.weapon};
    // One index serves reads, values and holds, so all three must keep the same order. The second
    // read returns the planned key if holds[1] is set, and otherwise the 73 that the plug-in
    // passed.
    const std::size_t read = profileReads_++;
    return plan_.file.holds[read] ? values[read] : static_cast<std::uint32_t>(defaultValue);
}

} // namespace soak

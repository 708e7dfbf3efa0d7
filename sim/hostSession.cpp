#include "sim/hostSession.h"

#include <cstdlib>
#include <cstring>

#include "sim/pluginFacts.h"

namespace sim
{

namespace
{

// A script that never waits would freeze the game; end the run rather than hang.
constexpr std::uint64_t maxOperationsWithoutWait = 100000;

// Long enough for any name the game knows; the plug-in's strings are far shorter.
constexpr std::size_t maxStringArgument = 256;

// Caps that end any run, whatever the plug-in does, from its run line: no iteration of the
// plug-in lasts longer than its longest, or makes more than a few dozen host operations. A
// script that only ever waits a millisecond, say, never finishes an iteration; the caps end it.
using pluginFacts::frameMs;
using pluginFacts::longestIterationMs;
constexpr std::uint64_t operationsPerIteration = 200;

// The iterations a run may begin, the one under way when its limit comes included.
std::uint64_t iterationsAtMost(const Scenario& scenario)
{
    return (scenario.limitKind == RunLimit::Iterations ? scenario.limit
                                                       : scenario.limit / frameMs) +
           1;
}

std::string runLine(const Scenario& scenario)
{
    return "run " + std::to_string(scenario.limit) +
           (scenario.limitKind == RunLimit::Iterations ? " iterations" : " ms");
}

} // namespace

HostSession::HostSession(Scenario scenario, std::function<void()> endHandler)
    : scenario_(std::move(scenario)), game_(scenario_), endHandler_(std::move(endHandler))
{
    if (scenario_.settingsFile)
    {
        settings_ = ini::parseProfile(*scenario_.settingsFile);
    }
}

void HostSession::record(HostEvent event)
{
    event.timeMs = nowMs_;
    events_.push_back(std::move(event));
    if (++operationsSinceWait_ > maxOperationsWithoutWait)
    {
        fail("the script made " + std::to_string(maxOperationsWithoutWait) +
             " host operations without a scriptWait");
    }
    const std::uint64_t operationCap =
        iterationsAtMost(scenario_) * operationsPerIteration + maxOperationsWithoutWait;
    if (++operations_ > operationCap)
    {
        fail("the script made more than " + std::to_string(operationCap) +
             " host operations, the cap for " + runLine(scenario_) + " (" +
             std::to_string(operationsPerIteration) + " an iteration)");
    }
}

void HostSession::end(const std::string& why, bool misbehaved)
{
    events_.push_back({nowMs_, hostOp::End{why, misbehaved}});
    endHandler_();
}

void HostSession::fail(const std::string& why)
{
    end(why, true);
    // The end handler leaves the script for good; reaching here means it did not.
    std::abort();
}

void HostSession::recordLoad(std::uint64_t module)
{
    // The loader learns the handle only once the load is done, but what the plug-in did while it
    // loaded (reading its settings, registering its script) came after the load began.
    events_.insert(events_.begin(), {0, hostOp::Load{module}});
}

void HostSession::recordNotify(std::uint32_t reason, std::int32_t result)
{
    record({0, hostOp::Notify{reason, result}});
}

void HostSession::scriptRegister(std::uint64_t module, void (*script)())
{
    record({0, hostOp::Register{module}});
    script_ = script;
}

void HostSession::scriptWait(std::uint32_t milliseconds)
{
    record({0, hostOp::Wait{milliseconds}});
    operationsSinceWait_ = 0;
    nowMs_ += milliseconds == 0 ? frameMs : milliseconds;
    game_.advanceTo(nowMs_);
    if (milliseconds == 0)
    {
        ++iterations_;
    }
    if (scenario_.limitKind == RunLimit::Iterations && iterations_ >= scenario_.limit)
    {
        end(std::to_string(iterations_) + " iterations done", false);
    }
    if (scenario_.limitKind == RunLimit::Milliseconds && nowMs_ >= scenario_.limit)
    {
        end(std::to_string(scenario_.limit) + " ms done", false);
    }
    const std::uint64_t timeCapMs = iterationsAtMost(scenario_) * longestIterationMs;
    if (nowMs_ > timeCapMs)
    {
        fail("the run passed " + std::to_string(timeCapMs) + " ms of game time, the cap for " +
             runLine(scenario_) + " (" + std::to_string(longestIterationMs) +
             " ms an iteration): the script waits without letting frames pass");
    }
}

void HostSession::nativeInit(std::uint64_t hash)
{
    record({0, hostOp::NativeInit{hash}});
    currentNative_ = findNative(hash);
    slots_.clear();
}

void HostSession::nativePush64(std::uint64_t slot)
{
    hostOp::NativePush push{slot, ""};
    const std::size_t index = slots_.size();
    if (currentNative_ != nullptr && index < currentNative_->arguments.size() &&
        currentNative_->arguments[index] == ArgumentKind::String)
    {
        if (slot == 0)
        {
            fail("a null pointer was passed as a string to " + std::string(currentNative_->name));
        }
        if (!readText_)
        {
            const char* text = reinterpret_cast<const char*>(slot);
            push.text.assign(text, strnlen(text, maxStringArgument));
        }
        else if (std::optional<std::string> text = readText_(slot, maxStringArgument))
        {
            push.text = std::move(*text);
        }
        else
        {
            fail("a pointer outside the plug-in's memory was passed as a string to " +
                 std::string(currentNative_->name));
        }
    }
    slots_.push_back(slot);
    record({0, std::move(push)});
}

std::uint64_t* HostSession::nativeCall()
{
    const std::int32_t answer =
        currentNative_ != nullptr ? game_.answer(*currentNative_, slots_) : 0;
    resultSlot_ =
        (std::uint64_t{scenario_.resultUpperBytes} << 32) | static_cast<std::uint32_t>(answer);
    record({0, hostOp::NativeCall{resultSlot_}});
    currentNative_ = nullptr;
    slots_.clear();
    return &resultSlot_;
}

std::int16_t HostSession::keyState(std::int32_t virtualKey)
{
    const std::int16_t state = game_.keyState(virtualKey);
    record({0, hostOp::KeyPoll{virtualKey, static_cast<std::uint16_t>(state)}});
    return state;
}

void HostSession::recordProfileRead(const char* section, const char* key, std::int32_t defaultValue,
                                    const char* file, std::uint32_t answer)
{
    const auto text = [](const char* name) { return std::string(name != nullptr ? name : ""); };
    record({0, hostOp::ProfileRead{text(section), text(key), defaultValue, text(file), answer}});
}

std::uint32_t HostSession::profileInt(const char* section, const char* key,
                                      std::int32_t defaultValue, const char* file)
{
    const auto found = settings_ && section != nullptr && key != nullptr
                           ? ini::findInteger(*settings_, section, key)
                           : std::nullopt;
    const std::uint32_t answer =
        found ? found->read.value : static_cast<std::uint32_t>(defaultValue);
    recordProfileRead(section, key, defaultValue, file, answer);
    return answer;
}

} // namespace sim

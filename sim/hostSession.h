#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/profileReader.h"
#include "sim/game.h"
#include "sim/hostBackend.h"
#include "sim/scenario.h"
#include "sim/trace.h"

namespace sim
{

// The simulated script host: runs one plug-in against the scripted game on a virtual clock and
// records every operation. The platform's runner starts the registered script and decides what
// ending a run means (the end handler must not return to the script).
class HostSession : public HostBackend
{
  public:
    HostSession(Scenario scenario, std::function<void()> endHandler);

    // Every trace begins with the load, whenever the loader records it.
    void recordLoad(std::uint64_t module);
    void recordNotify(std::uint32_t reason, std::int32_t result);
    // A read of the settings that the platform answered.
    void recordProfileRead(const char* section, const char* key, std::int32_t defaultValue,
                           const char* file, std::uint32_t answer);

    void scriptRegister(std::uint64_t module, void (*script)()) override;
    void scriptWait(std::uint32_t milliseconds) override;
    void nativeInit(std::uint64_t hash) override;
    void nativePush64(std::uint64_t slot) override;
    std::uint64_t* nativeCall() override;
    std::int16_t keyState(std::int32_t virtualKey) override;
    // From the scenario's settings file, read as the platform reads it.
    std::uint32_t profileInt(const char* section, const char* key, std::int32_t defaultValue,
                             const char* file) override;

    // Where the strings that the plug-in passes are read: by default in this process, where the
    // plug-in runs; a runner that keeps it elsewhere reads them there, and gives nothing for an
    // address outside the plug-in's memory.
    using TextReader =
        std::function<std::optional<std::string>(std::uint64_t address, std::size_t limit)>;
    void readTextWith(TextReader reader) { readText_ = std::move(reader); }

    // Ends the run because the plug-in did something a host cannot go on from.
    [[noreturn]] void fail(const std::string& why);

    void (*registeredScript() const)() { return script_; }
    const std::vector<HostEvent>& events() const { return events_; }

  private:
    void record(HostEvent event);
    void end(const std::string& why, bool misbehaved);

    Scenario scenario_;
    // The settings file as the platform's reader sees it.
    std::optional<ini::ProfileFile> settings_;
    Game game_;
    std::function<void()> endHandler_;
    std::vector<HostEvent> events_;
    std::uint64_t nowMs_ = 0;
    std::uint64_t iterations_ = 0;
    std::uint64_t operationsSinceWait_ = 0;
    std::uint64_t operations_ = 0;
    void (*script_)() = nullptr;
    const NativeInfo* currentNative_ = nullptr;
    std::vector<std::uint64_t> slots_;
    std::uint64_t resultSlot_ = 0;
    TextReader readText_;
};

} // namespace sim

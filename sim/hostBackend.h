#pragma once

#include <cstdint>

namespace sim
{

// What the host's exported operations and the Windows stand-ins act on: the simulated game's
// recorded session, or the soak's checker.
class HostBackend
{
  public:
    virtual ~HostBackend() = default;

    virtual void scriptRegister(std::uint64_t module, void (*script)()) = 0;
    virtual void scriptWait(std::uint32_t milliseconds) = 0;
    virtual void nativeInit(std::uint64_t hash) = 0;
    virtual void nativePush64(std::uint64_t slot) = 0;
    virtual std::uint64_t* nativeCall() = 0;
    virtual std::int16_t keyState(std::int32_t virtualKey) = 0;
    virtual std::uint32_t profileInt(const char* section, const char* key,
                                     std::int32_t defaultValue, const char* file) = 0;
};

// The backend the host's operations act on.
HostBackend& activeHost();
void setActiveHost(HostBackend* host);

} // namespace sim

// The script host's five operations, as the plug-in imports them, acting on the active backend.
#include "host/scriptHost.h"

#include <cstdint>

#include "sim/hostBackend.h"

namespace
{

// Not owned. setActiveHost() must have set it before the plug-in loads, since scriptRegister() can
// already be called then, and the backend must live as long as operations may reach it.
sim::HostBackend* active = nullptr;

} // namespace

sim::HostBackend& sim::activeHost()
{
    return *active;
}

void sim::setActiveHost(HostBackend* host)
{
    active = host;
}

void scriptRegister(HINSTANCE module, void (*scriptMain)())
{
    sim::activeHost().scriptRegister(reinterpret_cast<std::uint64_t>(module), scriptMain);
}

void scriptWait(DWORD milliseconds)
{
    sim::activeHost().scriptWait(milliseconds);
}

void nativeInit(unsigned long long hash)
{
    sim::activeHost().nativeInit(hash);
}

void nativePush64(unsigned long long slot)
{
    sim::activeHost().nativePush64(slot);
}

unsigned long long* nativeCall()
{
    // The two 64-bit types may be distinct to the compiler, hence the cast; equal size is what it
    // relies on.
    static_assert(sizeof(unsigned long long) == sizeof(std::uint64_t));
    return reinterpret_cast<unsigned long long*>(sim::activeHost().nativeCall());
}

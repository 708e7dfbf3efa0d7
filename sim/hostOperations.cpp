// The script host's five operations, as the plug-in imports them, acting on the active session.
#include "host/scriptHost.h"

#include <cstdint>

#include "sim/hostSession.h"

void scriptRegister(HINSTANCE module, void (*scriptMain)())
{
    sim::activeSession().scriptRegister(reinterpret_cast<std::uint64_t>(module), scriptMain);
}

void scriptWait(DWORD milliseconds)
{
    sim::activeSession().scriptWait(milliseconds);
}

void nativeInit(unsigned long long hash)
{
    sim::activeSession().nativeInit(hash);
}

void nativePush64(unsigned long long slot)
{
    sim::activeSession().nativePush64(slot);
}

unsigned long long* nativeCall()
{
    static_assert(sizeof(unsigned long long) == sizeof(std::uint64_t));
    return reinterpret_cast<unsigned long long*>(sim::activeSession().nativeCall());
}

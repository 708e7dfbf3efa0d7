#include "bench/minimalHost.h"

#include <dlfcn.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "host/nativeHashes.h"
#include "host/scriptHost.h"

namespace bench
{

std::int16_t keyAnswer = 0;
std::int32_t settingsMode = 1;
void (*registeredScript)() = nullptr;

std::uint64_t callHash = 0;
std::uint64_t arguments[16];
std::uint64_t argumentCount = 0;
std::vector<std::string>* recorded = nullptr;

namespace
{

std::jmp_buf loopExit;
std::uint64_t iterationsLeft = 0;
std::uint64_t result = 0;
std::uint64_t clockMs = 0;

void record(const char* operation, std::uint64_t value)
{
    char line[64];
    std::snprintf(line, sizeof line, "%s 0x%llX", operation,
                  static_cast<unsigned long long>(value));
    recorded->push_back(line);
}

// A slot that points into a loaded module is a string, compared by its text: the plug-in and its
// floor keep their strings at different addresses.
void recordSlot(std::uint64_t slot)
{
    Dl_info module;
    const void* pointer = reinterpret_cast<const void*>(slot);
    if (slot > 0xFFFFFFFF && dladdr(pointer, &module) != 0)
    {
        recorded->push_back(std::string("nativePush64 \"") + static_cast<const char*>(pointer) +
                            "\"");
        return;
    }
    record("nativePush64", slot);
}

} // namespace

void runIterations(void (*entry)(), std::uint64_t iterations)
{
    iterationsLeft = iterations;
    // The loop never returns: its last scriptWait(0) leaves it.
    if (setjmp(loopExit) == 0)
    {
        entry();
    }
}

} // namespace bench

void scriptRegister(HINSTANCE, void (*script)())
{
    bench::registeredScript = script;
}

void scriptWait(DWORD milliseconds)
{
    if (bench::recorded != nullptr)
    {
        bench::record("scriptWait", milliseconds);
    }
    bench::clockMs += milliseconds == 0 ? 16 : milliseconds;
    if (milliseconds == 0 && --bench::iterationsLeft == 0)
    {
        std::longjmp(bench::loopExit, 1);
    }
}

void nativeInit(unsigned long long hash)
{
    if (bench::recorded != nullptr)
    {
        bench::record("nativeInit", hash);
    }
    bench::callHash = hash;
    bench::argumentCount = 0;
}

void nativePush64(unsigned long long slot)
{
    if (bench::recorded != nullptr)
    {
        bench::recordSlot(slot);
    }
    bench::arguments[bench::argumentCount++ % std::size(bench::arguments)] = slot;
}

// The player is ped 45 and owns the weapon; every other answer is 0.
unsigned long long* nativeCall()
{
    if (bench::recorded != nullptr)
    {
        bench::recorded->push_back("nativeCall");
    }
    bench::result = bench::callHash == PLAYER_PED_ID_HASH        ? 45
                    : bench::callHash == HAS_PED_GOT_WEAPON_HASH ? 1
                                                                 : 0;
    return reinterpret_cast<unsigned long long*>(&bench::result);
}

SHORT GetAsyncKeyState(int virtualKey)
{
    if (bench::recorded != nullptr)
    {
        bench::record("GetAsyncKeyState", static_cast<std::uint64_t>(virtualKey));
    }
    return bench::keyAnswer;
}

// The file gives the mode; the key and the weapon keep their defaults.
UINT GetPrivateProfileIntA(LPCSTR, LPCSTR key, INT defaultValue, LPCSTR)
{
    return static_cast<UINT>(std::strcmp(key, "Animation") == 0 ? bench::settingsMode
                                                                : defaultValue);
}

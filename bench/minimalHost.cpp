#include "bench/minimalHost.h"

#include <csetjmp>
#include <cstring>
#include <iterator>

#include "host/nativeHashes.h"
#include "host/scriptHost.h"

namespace bench
{

std::uint64_t hostOperations = 0;
std::int16_t keyAnswer = 0;
std::int32_t settingsMode = 1;
void (*registeredScript)() = nullptr;

namespace
{

std::jmp_buf loopExit;
std::uint64_t iterationsLeft = 0;

// What any host must keep: the call being made, its arguments, its answer, and the script's clock.
std::uint64_t callHash = 0;
std::uint64_t arguments[16];
std::size_t argumentCount = 0;
std::uint64_t result = 0;
std::uint64_t clockMs = 0;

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

using bench::hostOperations;

void scriptRegister(HINSTANCE, void (*script)())
{
    ++hostOperations;
    bench::registeredScript = script;
}

void scriptWait(DWORD milliseconds)
{
    ++hostOperations;
    bench::clockMs += milliseconds == 0 ? 16 : milliseconds;
    if (milliseconds == 0 && --bench::iterationsLeft == 0)
    {
        std::longjmp(bench::loopExit, 1);
    }
}

void nativeInit(unsigned long long hash)
{
    ++hostOperations;
    bench::callHash = hash;
    bench::argumentCount = 0;
}

void nativePush64(unsigned long long slot)
{
    ++hostOperations;
    bench::arguments[bench::argumentCount++ % std::size(bench::arguments)] = slot;
}

// The player is ped 45 and owns the weapon; every other answer is 0.
unsigned long long* nativeCall()
{
    ++hostOperations;
    bench::result = bench::callHash == PLAYER_PED_ID_HASH        ? 45
                    : bench::callHash == HAS_PED_GOT_WEAPON_HASH ? 1
                                                                 : 0;
    return reinterpret_cast<unsigned long long*>(&bench::result);
}

SHORT GetAsyncKeyState(int)
{
    ++hostOperations;
    return bench::keyAnswer;
}

// The file gives the mode; the key and the weapon keep their defaults.
UINT GetPrivateProfileIntA(LPCSTR, LPCSTR key, INT defaultValue, LPCSTR)
{
    return static_cast<UINT>(std::strcmp(key, "Animation") == 0 ? bench::settingsMode
                                                                : defaultValue);
}

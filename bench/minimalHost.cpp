#include "bench/minimalHost.h"

#include <csetjmp>

#include "host/nativeHashes.h"
#include "host/scriptHost.h"

namespace bench
{

std::uint64_t hostOperations = 0;
std::int16_t keyAnswer = 0;

namespace
{

std::jmp_buf loopExit;
std::uint64_t iterationsLeft = 0;
std::uint64_t answer = 0;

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

void scriptRegister(HINSTANCE, void (*)())
{
    ++hostOperations;
}

void scriptWait(DWORD milliseconds)
{
    ++hostOperations;
    if (milliseconds == 0 && --bench::iterationsLeft == 0)
    {
        std::longjmp(bench::loopExit, 1);
    }
}

void nativeInit(unsigned long long hash)
{
    ++hostOperations;
    // The player is ped 45 and owns the weapon; every other answer is 0.
    bench::answer = hash == PLAYER_PED_ID_HASH ? 45 : hash == HAS_PED_GOT_WEAPON_HASH ? 1 : 0;
}

void nativePush64(unsigned long long)
{
    ++hostOperations;
}

unsigned long long* nativeCall()
{
    ++hostOperations;
    return reinterpret_cast<unsigned long long*>(&bench::answer);
}

SHORT GetAsyncKeyState(int)
{
    ++hostOperations;
    return bench::keyAnswer;
}

UINT GetPrivateProfileIntA(LPCSTR, LPCSTR, INT defaultValue, LPCSTR)
{
    return static_cast<UINT>(defaultValue);
}

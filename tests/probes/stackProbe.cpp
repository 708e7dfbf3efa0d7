// A DLL that looks at its own stack where it is entered, built as the shipped one is, so that Wine
// and the emulator both run it: at a call's entry RSP is 8 modulo 16 (the return address just
// pushed on a 16-byte aligned stack), which the emulator assumes and checks. Entered so at its
// entry point it registers its script; entered so in its script it waits, frame after frame.
// Entered otherwise, it refuses to load or its script returns, which the simulated game reports.
#include <windows.h>

#include "host/scriptHost.h"

// Each entry hands RSP modulo 16 to the function behind it, in the first free argument register,
// and jumps to it, leaving the stack as its caller left it.
asm(R"(
    .text
    .globl dllStart
dllStart:
    mov %rsp, %r9
    and $15, %r9
    jmp probeAttach
    .globl probeScript
probeScript:
    mov %rsp, %rcx
    and $15, %rcx
    jmp probeScriptBody
)");

extern "C" void probeScript();

extern "C" __attribute__((used)) void probeScriptBody(unsigned long long stackOffset)
{
    while (stackOffset == 8)
    {
        scriptWait(0);
    }
}

extern "C" __attribute__((used)) BOOL probeAttach(HINSTANCE module, DWORD reason, LPVOID,
                                                  unsigned long long stackOffset)
{
    if (reason != DLL_PROCESS_ATTACH)
    {
        return TRUE;
    }
    if (stackOffset != 8)
    {
        return FALSE;
    }
    scriptRegister(module, probeScript);
    return TRUE;
}

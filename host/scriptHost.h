#pragma once

#include <windows.h>

// The script host's operations. The host exports them under their MSVC-decorated C++ names;
// the import library maps these plain names onto those.
extern "C"
{
    // Makes scriptMain the module's script; the host runs it later, in a context of its own.
    void scriptRegister(HINSTANCE module, void (*scriptMain)());

    // Suspends the script; 0 resumes it on the next frame.
    void scriptWait(DWORD milliseconds);

    void nativeInit(unsigned long long hash);
    void nativePush64(unsigned long long slot);

    // Runs the native begun by nativeInit; the result is the low 32 bits of the slot.
    unsigned long long* nativeCall();
}

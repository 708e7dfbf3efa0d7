#pragma once

#include <windows.h>

// The script host's operations. The host exports them under their MSVC-decorated C++ names;
// the import library maps these plain names onto those. In the shipped DLL they are imported, so
// each call goes straight through the import table instead of through a thunk; the stand-in
// hosts, which define them, see plain declarations.
#ifdef QUENDRIL_HOST_IMPORTED
#define HOST_OPERATION __declspec(dllimport)
#else
#define HOST_OPERATION
#endif

extern "C"
{
    // Makes scriptMain the module's script; the host runs it later, in a context of its own.
    HOST_OPERATION void scriptRegister(HINSTANCE module, void (*scriptMain)());

    // Suspends the script; 0 resumes it on the next frame.
    HOST_OPERATION void scriptWait(DWORD milliseconds);

    HOST_OPERATION void nativeInit(unsigned long long hash);
    HOST_OPERATION void nativePush64(unsigned long long slot);

    // Runs the native begun by nativeInit; the result is the low 32 bits of the slot.
    HOST_OPERATION unsigned long long* nativeCall();
}

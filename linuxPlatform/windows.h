#pragma once

// The few Windows types and functions the plug-in uses, for its native Linux build. Sizes follow
// 64-bit Windows: DWORD and BOOL are 32 bits even where long is not.

typedef int BOOL;
typedef unsigned int DWORD;
typedef short SHORT;
typedef int INT;
typedef unsigned int UINT;
typedef const char* LPCSTR;
typedef void* LPVOID;

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;

#define WINAPI
#define TRUE 1
#define FALSE 0

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

extern "C"
{
    SHORT GetAsyncKeyState(int virtualKey);
    UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
}

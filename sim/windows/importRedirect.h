#pragma once

#include <windows.h>

// Points one imported function of a loaded module at a replacement, in that module's import
// address table. Only memory is changed; the file on disk stays as it is.
bool redirectImport(HMODULE module, const char* dllName, const char* functionName,
                    void* replacement);

// Loads a DLL and calls redirect on it, and on any DLL it brings in, once it is mapped and its
// imports bound but before any of its code runs, so that the redirections see its start too.
HMODULE loadRedirected(const wchar_t* path, void (*redirect)(HMODULE));

#pragma once

#include <windows.h>

// Points one imported function of a loaded module at a replacement, in that module's import
// address table. Only memory is changed; the file on disk stays as it is.
bool redirectImport(HMODULE module, const char* dllName, const char* functionName,
                    void* replacement);

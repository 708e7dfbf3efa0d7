/*
 * Makes a DLL call the simulator's functions in place of ones it imports, by overwriting slots of
 * its import address table in memory. One function patches a single slot of a module that is
 * already mapped; the other loads a DLL while a loader notification hands each module mapped
 * meanwhile to a callback, which can do that patching before the module's own code runs. The
 * callback reaches the notification through a file-wide pointer that is set just for the length of
 * the load, so two loads must not overlap.
 */
#include "sim/windows/importRedirect.h"

#include <cstring>

bool redirectImport(HMODULE module, const char* dllName, const char* functionName,
                    void* replacement)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
    {
        return false;
    }
    // The table has no count: a descriptor whose Name is zero ends it.
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library)
    {
        if (_stricmp(reinterpret_cast<const char*>(base + library->Name), dllName) != 0)
        {
            continue;
        }
        // The names stay in the original thunks; the loader overwrote the others with addresses.
        const DWORD namesAt =
            library->OriginalFirstThunk != 0 ? library->OriginalFirstThunk : library->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + namesAt);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots)
        {
            // An import by ordinal carries no name to compare; the loop still steps both pointers,
            // so names and slots stay paired.
            if (IMAGE_SNAP_BY_ORDINAL64(names->u1.Ordinal))
            {
                continue;
            }
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), functionName) != 0)
            {
                continue;
            }
            // Import tables are often mapped read-only. The old protection goes back after the
            // write, and VirtualProtect fails without somewhere to store the previous one, hence
            // the variable passed twice.
            DWORD protection = 0;
            if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE,
                                &protection))
            {
                return false;
            }
            slots->u1.Function = reinterpret_cast<ULONGLONG>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
            return true;
        }
    }
    return false;
}

namespace
{

// The loader's notification, as ntdll passes it: only what is read here.
struct LoadedModule
{
    ULONG flags;
    const void* fullName;
    const void* baseName;
    void* base;
    ULONG size;
};
constexpr ULONG moduleLoaded = 1;
using Notification = void(CALLBACK*)(ULONG reason, const LoadedModule* module, void* context);
using RegisterNotification = LONG(NTAPI*)(ULONG flags, Notification notification, void* context,
                                          void** cookie);
using UnregisterNotification = LONG(NTAPI*)(void* cookie);

void (*whenLoaded)(HMODULE) = nullptr;

// Unload notices arrive here too, with another reason, and are passed over.
void CALLBACK moduleNotified(ULONG reason, const LoadedModule* module, void*)
{
    if (reason == moduleLoaded && whenLoaded != nullptr)
    {
        whenLoaded(static_cast<HMODULE>(module->base));
    }
}

} // namespace

HMODULE loadRedirected(const wchar_t* path, void (*redirect)(HMODULE))
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto registerNotification = reinterpret_cast<RegisterNotification>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrRegisterDllNotification")));
    const auto unregisterNotification = reinterpret_cast<UnregisterNotification>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrUnregisterDllNotification")));
    void* cookie = nullptr;
    if (registerNotification == nullptr || unregisterNotification == nullptr ||
        registerNotification(0, moduleNotified, nullptr, &cookie) != 0)
    {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    whenLoaded = redirect;
    HMODULE module = LoadLibraryW(path);
    // Kept from before the clean-up, which may change it, so that the caller's message tells why
    // the load failed.
    const DWORD error = GetLastError();
    whenLoaded = nullptr;
    unregisterNotification(cookie);
    SetLastError(error);
    return module;
}

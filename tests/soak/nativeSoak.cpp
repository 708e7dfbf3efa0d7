// One soak run of the plug-in's native build, loaded fresh in this process.
// Usage: soak-native PLUGIN SEED RUN ITERATIONS REPLAY_COMMAND
#include <dlfcn.h>

#include <cstdio>
#include <vector>

#include "tests/soak/soakChecker.h"
#include "tests/soak/soakPlan.h"

// The sanitizers' allocator tells of every block allocated in the process.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace
{

std::uint64_t allocations = 0;

void countAllocation(const volatile void*, std::size_t)
{
    ++allocations;
}

void ignoreFree(const volatile void*) {}

std::uint64_t allocationsSoFar()
{
    return allocations;
}

} // namespace

int main(int argc, char** argv)
{
    soak::RunPlan plan{};
    if (argc < 2 || !soak::planFromArguments({argv + 2, argv + argc}, "soak-native PLUGIN", plan))
    {
        return 2;
    }
    // Alive until the run ends the process from inside the script.
    static soak::SoakChecker checker(plan, allocationsSoFar);
    sim::setActiveHost(&checker);
    __sanitizer_install_malloc_and_free_hooks(countAllocation, ignoreFree);

    // Static initialisation reads the settings here, as the platform's loader would run it.
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        std::fprintf(stderr, "soak-native: %s: cannot load it: %s\n", argv[1], dlerror());
        return 2;
    }
    using DllMainFunction = int (*)(void*, unsigned, void*);
    auto dllMain = reinterpret_cast<DllMainFunction>(dlsym(module, "DllMain"));
    if (dllMain == nullptr)
    {
        checker.diverge("a DllMain", "none");
    }
    if (dllMain(module, 1, nullptr) != 1)
    {
        checker.diverge("DllMain returns TRUE", "another value");
    }
    if (checker.registrations() != 1 ||
        checker.registeredModule() != reinterpret_cast<std::uint64_t>(module))
    {
        checker.diverge("one scriptRegister with the plug-in's own module", "%d registration(s)",
                        checker.registrations());
    }
    checker.registeredScript()();
    checker.diverge("a script that never returns", "it returned");
}

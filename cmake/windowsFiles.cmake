# What every Windows file of the tree gets: the same bytes whoever builds it and wherever, and the
# means to carry a version resource.
enable_language(RC)

# No build path in any file and no time stamp in any header.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
add_link_options(-Wl,--no-insert-timestamp -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)

# Gives a shipped file its version resource.
function(add_version_resource target file_name file_type description)
    set(VERSION_FILE_NAME ${file_name})
    set(VERSION_INTERNAL_NAME ${target})
    set(VERSION_FILE_TYPE ${file_type})
    set(VERSION_DESCRIPTION ${description})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${PROJECT_BINARY_DIR}/${target}-version.rc @ONLY)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/${target}-version.rc)
endfunction()

# How a DLL that the script host loads is built: the shipped plug-in, and the benchmark's floors
# beside it. It starts itself at dllStart and imports the host's operations, so its main loop calls
# them straight through the import table; nothing of it is visible outside, so the linker may
# inline all of its own functions into that loop. No C run-time and no compiler support library: a
# call the compiler adds by itself (memcpy, memset, a stack probe) fails the link instead of
# reaching a player. Without --exclude-all-symbols the linker exports every global; without
# --gc-sections the import libraries' thunks (a jump through each import's slot) stay in, unused,
# although every call goes through the slot itself. The fixed base is where the DLL is linked; the
# relocations stay, so Windows still places it anywhere. Fat objects keep the machine code that the
# DLL interface check reads.
set(HOST_DLL_COMPILE_OPTIONS -O2 -flto -ffat-lto-objects -fvisibility=hidden -fno-exceptions
    -fno-rtti)
set(HOST_DLL_LINK_OPTIONS -O2 -flto -nostdlib -nostartfiles -Wl,-e,dllStart -s
    -Wl,--exclude-all-symbols -Wl,--gc-sections -Wl,--image-base=0x180000000)
function(host_dll_options target)
    target_compile_options(${target} PRIVATE ${HOST_DLL_COMPILE_OPTIONS})
    target_compile_definitions(${target} PRIVATE QUENDRIL_HOST_IMPORTED)
endfunction()

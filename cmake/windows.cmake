# Quendril.asi for 64-bit Windows, linked so that a player's machine needs no runtime DLL.

# Lets the plug-in call the host's plain names while importing its MSVC-decorated ones.
set(SCRIPTHOOKV_IMPORT_LIB ${CMAKE_BINARY_DIR}/libScriptHookV.a)
add_custom_command(
    OUTPUT ${SCRIPTHOOKV_IMPORT_LIB}
    COMMAND ${CMAKE_DLLTOOL} -d ${CMAKE_SOURCE_DIR}/host/ScriptHookV.def -l ${SCRIPTHOOKV_IMPORT_LIB}
    DEPENDS ${CMAKE_SOURCE_DIR}/host/ScriptHookV.def
    COMMENT "Import library for ScriptHookV.dll")
add_custom_target(scripthookv_import_lib DEPENDS ${SCRIPTHOOKV_IMPORT_LIB})

add_library(quendril_objects OBJECT ${PLUGIN_SOURCES})
target_include_directories(quendril_objects PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(quendril_objects PRIVATE WIN32_LEAN_AND_MEAN)
target_compile_options(quendril_objects PRIVATE ${PLUGIN_OPTIONS} ${PLUGIN_BUILD_OPTIONS})

add_library(Quendril MODULE $<TARGET_OBJECTS:quendril_objects>)
set_target_properties(Quendril PROPERTIES PREFIX "" SUFFIX ".asi" OUTPUT_NAME Quendril)
add_dependencies(Quendril scripthookv_import_lib)
# Without this the linker exports every global of the plug-in. The fixed base is where the DLL
# is linked; the relocations stay, so Windows still places it anywhere.
target_link_options(Quendril PRIVATE ${PLUGIN_LINK_OPTIONS} -static -s -Wl,--exclude-all-symbols
                    -Wl,--image-base=0x180000000)
add_version_resource(Quendril Quendril.asi VFT_DLL
    "Quendril: draws and holsters a weapon with an animation on a hotkey (ScriptHookV script)")
target_link_libraries(Quendril PRIVATE ${SCRIPTHOOKV_IMPORT_LIB} user32 kernel32)

add_test(NAME dll_interface
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/dll/checkDllInterface.sh $<TARGET_FILE:Quendril>
                 ${CMAKE_OBJDUMP} ${CMAKE_NM} $<TARGET_OBJECTS:quendril_objects>
         COMMAND_EXPAND_LISTS)

# The simulated game: a stand-in ScriptHookV.dll holding the host and the scripted game, and the
# loader program that plays the game's part.
add_library(ScriptHookV SHARED
    ${SIM_CORE_SOURCES}
    sim/hostOperations.cpp
    common/windowsText.cpp
    sim/windows/importRedirect.cpp
    sim/windows/simulator.cpp
    sim/windows/ScriptHookV.def)
set_target_properties(ScriptHookV PROPERTIES PREFIX "")
target_include_directories(ScriptHookV PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(ScriptHookV PRIVATE WIN32_LEAN_AND_MEAN)
target_link_libraries(ScriptHookV PRIVATE gamedata header_libraries)
target_link_options(ScriptHookV PRIVATE -static)

add_executable(simulated-game sim/windows/gameMain.cpp)
target_include_directories(simulated-game PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(simulated-game PRIVATE ScriptHookV)
target_link_options(simulated-game PRIVATE -static -municode)

# The soak of the shipped DLL: its own stand-in ScriptHookV.dll, in a folder of its own.
add_library(soak-host SHARED
    ${SOAK_CORE_SOURCES}
    sim/nativeTable.cpp
    sim/hostOperations.cpp
    sim/windows/importRedirect.cpp
    common/windowsText.cpp
    tests/soak/windows/soakLoader.cpp
    sim/windows/ScriptHookV.def)
set_target_properties(soak-host PROPERTIES PREFIX "" OUTPUT_NAME ScriptHookV
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/soak ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/soak)
target_include_directories(soak-host PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(soak-host PRIVATE WIN32_LEAN_AND_MEAN)
target_link_libraries(soak-host PRIVATE quendril_ini_core)
target_link_options(soak-host PRIVATE -static)

add_executable(soak-game tests/soak/windows/soakGame.cpp)
set_target_properties(soak-game PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/soak)
target_link_libraries(soak-game PRIVATE soak-host)
target_link_options(soak-game PRIVATE -static -municode)

# A plug-in that misbehaves on purpose, for the simulated game's own tests.
add_library(misbehaving-plugin MODULE tests/probes/misbehavingPlugin.cpp)
set_target_properties(misbehaving-plugin PROPERTIES PREFIX "" SUFFIX ".asi")
target_include_directories(misbehaving-plugin PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(misbehaving-plugin scripthookv_import_lib)
target_link_options(misbehaving-plugin PRIVATE -static -Wl,--exclude-all-symbols)
target_link_libraries(misbehaving-plugin PRIVATE ${SCRIPTHOOKV_IMPORT_LIB})

# Stand-ins for the files of a game folder, each with a version resource, for the doctor's tests.
function(add_stand_in target file version)
    set(STAND_IN_FILE ${file})
    set(STAND_IN_VERSION ${version})
    configure_file(${CMAKE_SOURCE_DIR}/tests/doctor/standIn.rc.in
                   ${CMAKE_BINARY_DIR}/${target}-version.rc @ONLY)
    if(file MATCHES "\\.dll$")
        add_library(${target} MODULE tests/doctor/standIn.cpp ${CMAKE_BINARY_DIR}/${target}-version.rc)
        target_compile_definitions(${target} PRIVATE STAND_IN_DLL)
        set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".dll")
    else()
        add_executable(${target} tests/doctor/standIn.cpp ${CMAKE_BINARY_DIR}/${target}-version.rc)
    endif()
    string(REGEX REPLACE "\\.[a-z0-9]+$" "" name ${file})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name}
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/stand-ins
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/stand-ins)
    target_link_options(${target} PRIVATE -static)
endfunction()
add_stand_in(stand-in-game GTA5.exe "1,0,3095,0")
add_stand_in(stand-in-host ScriptHookV.dll "1,0,2699,16")
add_stand_in(stand-in-loader dinput8.dll "1,0,0,1")

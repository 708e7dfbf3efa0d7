# The settings helper, quendril-ini: the same sources on Linux, as quendril-ini.exe on Windows and,
# compiled to WebAssembly, in the configurator page.
# CLI11 and nlohmann/json are header-only Debian packages. Their CMake files point at
# /usr/include, which must not reach the cross compiler nor the WebAssembly one, so they get links
# to their folders alone.
set(HEADER_LINKS ${CMAKE_BINARY_DIR}/header-libraries)
file(MAKE_DIRECTORY ${HEADER_LINKS})
foreach(folder CLI nlohmann)
    file(CREATE_LINK /usr/include/${folder} ${HEADER_LINKS}/${folder} SYMBOLIC)
endforeach()
add_library(header_libraries INTERFACE)
if(WIN32)
    target_include_directories(header_libraries SYSTEM INTERFACE ${HEADER_LINKS})
else()
    find_package(CLI11 CONFIG REQUIRED)
    find_package(nlohmann_json CONFIG REQUIRED)
    target_link_libraries(header_libraries INTERFACE CLI11::CLI11 nlohmann_json::nlohmann_json)
endif()

set(GAMEDATA_SOURCES gamedata/weapons.cpp gamedata/virtualKeys.cpp common/numberText.cpp
    common/printableText.cpp)
add_library(gamedata STATIC ${GAMEDATA_SOURCES})
target_include_directories(gamedata PUBLIC ${CMAKE_SOURCE_DIR})

# What the helper knows and decides, without files or a command line: shared with the page.
set(QUENDRIL_INI_CORE_SOURCES
    tools/quendril-ini/profileReader.cpp
    tools/quendril-ini/settingsReading.cpp
    tools/quendril-ini/settingsCheck.cpp
    tools/quendril-ini/settingsText.cpp
    tools/quendril-ini/nameSuggestions.cpp
    tools/quendril-ini/typedInput.cpp
    tools/quendril-ini/lookups.cpp
    tools/quendril-ini/settingsChoice.cpp
    tools/quendril-ini/checkReport.cpp)
add_library(quendril_ini_core STATIC ${QUENDRIL_INI_CORE_SOURCES})
target_link_libraries(quendril_ini_core PUBLIC gamedata header_libraries)
# GCC 12 at -O3 reports overlaps inside std::string's operator+ that cannot happen (its bug 105329).
target_compile_options(quendril_ini_core PUBLIC -Wno-restrict)

if(WIN32)
    set(PLATFORM_READER tools/quendril-ini/platformWindows.cpp common/windowsText.cpp)
else()
    set(PLATFORM_READER tools/quendril-ini/platformNone.cpp)
endif()
add_executable(quendril-ini tools/quendril-ini/main.cpp tools/quendril-ini/settingsFiles.cpp
    tools/quendril-ini/doctor.cpp tools/quendril-ini/startLog.cpp common/peVersion.cpp
    common/sha256.cpp ${PLATFORM_READER})
target_link_libraries(quendril-ini PRIVATE quendril_ini_core)
target_compile_definitions(quendril-ini PRIVATE QUENDRIL_VERSION="${PROJECT_VERSION}")
if(WIN32)
    target_link_libraries(quendril-ini PRIVATE shell32)
    target_link_options(quendril-ini PRIVATE -static -s)
    add_version_resource(quendril-ini quendril-ini.exe VFT_APP
        "quendril-ini: checks and writes Quendril.ini")
endif()

# The configurator page: its skeleton with the helper's own code put in, compiled to WebAssembly
# by Debian's emscripten and embedded whole, so that the one file works offline from file://.
if(NOT CMAKE_CROSSCOMPILING)
    find_program(EMXX em++ REQUIRED)
    set(PAGE_MODULE_OPTIONS -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Werror
        -Wno-missing-field-initializers -I${CMAKE_SOURCE_DIR} -isystem ${HEADER_LINKS}
        "-DQUENDRIL_VERSION=\"${PROJECT_VERSION}\"" -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
    set(PAGE_MODULE_OBJECTS)
    foreach(source ${GAMEDATA_SOURCES} ${QUENDRIL_INI_CORE_SOURCES} tools/quendril-ini/pageModule.cpp)
        set(object ${CMAKE_BINARY_DIR}/page-module/${source}.o)
        add_custom_command(
            OUTPUT ${object}
            COMMAND ${EMXX} ${PAGE_MODULE_OPTIONS} -MD -MF ${object}.d -c
                    ${CMAKE_SOURCE_DIR}/${source} -o ${object}
            DEPENDS ${source}
            DEPFILE ${object}.d
            COMMENT "WebAssembly ${source}"
            VERBATIM)
        list(APPEND PAGE_MODULE_OBJECTS ${object})
    endforeach()
    set(PAGE_MODULE ${CMAKE_BINARY_DIR}/page-module/quendril-ini.js)
    # The optimiser runs on Node.js with Debian's acorn.
    add_custom_command(
        OUTPUT ${PAGE_MODULE}
        COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                ${EMXX} -O2 ${PAGE_MODULE_OBJECTS} -lembind -sSINGLE_FILE=1 -sMODULARIZE=1
                -sEXPORT_NAME=quendrilModule -sENVIRONMENT=web -sFILESYSTEM=0 -o ${PAGE_MODULE}
        DEPENDS ${PAGE_MODULE_OBJECTS}
        COMMENT "The helper's code for the page, as WebAssembly"
        VERBATIM)
    set(CONFIGURE_PAGE ${CMAKE_BINARY_DIR}/configure.html)
    add_custom_command(
        OUTPUT ${CONFIGURE_PAGE}
        COMMAND ${CMAKE_COMMAND} -DSKELETON=${CMAKE_SOURCE_DIR}/tools/quendril-ini/configure.html.in
                -DMODULE=${PAGE_MODULE} -DPAGE=${CONFIGURE_PAGE}
                -P ${CMAKE_SOURCE_DIR}/tools/quendril-ini/embedModule.cmake
        DEPENDS ${PAGE_MODULE} tools/quendril-ini/configure.html.in
                tools/quendril-ini/embedModule.cmake
        COMMENT "Configurator page configure.html"
        VERBATIM)
    add_custom_target(configure_page ALL DEPENDS ${CONFIGURE_PAGE})

    # The players' README.txt of the release, with the modes from the same table.
    add_executable(player-readme release/playerReadme.cpp tools/quendril-ini/skeletonFile.cpp)
    target_link_libraries(player-readme PRIVATE quendril_ini_core)
    set(PLAYER_README ${CMAKE_BINARY_DIR}/README.txt)
    add_custom_command(
        OUTPUT ${PLAYER_README}
        COMMAND player-readme ${CMAKE_SOURCE_DIR}/release/README.txt.in ${PLAYER_README}
                ${PROJECT_VERSION}
        DEPENDS player-readme release/README.txt.in
        COMMENT "Players' README.txt")
    add_custom_target(player_readme ALL DEPENDS ${PLAYER_README})
endif()

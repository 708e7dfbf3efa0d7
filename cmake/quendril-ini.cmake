# The settings helper, quendril-ini: the same sources on Linux and, as quendril-ini.exe, on Windows.
# CLI11 and nlohmann/json are header-only Debian packages. Their CMake files point at
# /usr/include, which must not reach the cross compiler, so it gets links to their folders alone.
add_library(header_libraries INTERFACE)
if(WIN32)
    set(HEADER_LINKS ${CMAKE_BINARY_DIR}/header-libraries)
    file(MAKE_DIRECTORY ${HEADER_LINKS})
    foreach(folder CLI nlohmann)
        file(CREATE_LINK /usr/include/${folder} ${HEADER_LINKS}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(header_libraries SYSTEM INTERFACE ${HEADER_LINKS})
else()
    find_package(CLI11 CONFIG REQUIRED)
    find_package(nlohmann_json CONFIG REQUIRED)
    target_link_libraries(header_libraries INTERFACE CLI11::CLI11 nlohmann_json::nlohmann_json)
endif()

add_library(gamedata STATIC gamedata/weapons.cpp gamedata/virtualKeys.cpp common/numberText.cpp)
target_include_directories(gamedata PUBLIC ${CMAKE_SOURCE_DIR})

add_library(quendril_ini_core STATIC
    tools/quendril-ini/profileReader.cpp
    tools/quendril-ini/settingsReading.cpp
    tools/quendril-ini/settingsCheck.cpp
    tools/quendril-ini/settingsText.cpp
    tools/quendril-ini/nameSuggestions.cpp
    tools/quendril-ini/checkReport.cpp)
target_link_libraries(quendril_ini_core PUBLIC gamedata header_libraries)
# GCC 12 at -O3 reports overlaps inside std::string's operator+ that cannot happen (its bug 105329).
target_compile_options(quendril_ini_core PUBLIC -Wno-restrict)

if(WIN32)
    set(PLATFORM_READER tools/quendril-ini/platformWindows.cpp common/windowsText.cpp)
else()
    set(PLATFORM_READER tools/quendril-ini/platformNone.cpp)
endif()
add_executable(quendril-ini tools/quendril-ini/main.cpp ${PLATFORM_READER})
target_link_libraries(quendril-ini PRIVATE quendril_ini_core)
target_compile_definitions(quendril-ini PRIVATE QUENDRIL_VERSION="${PROJECT_VERSION}")
if(WIN32)
    target_link_libraries(quendril-ini PRIVATE shell32)
    target_link_options(quendril-ini PRIVATE -static -s)
    add_version_resource(quendril-ini quendril-ini.exe VFT_APP
        "quendril-ini: checks and writes Quendril.ini")
endif()

# The configurator page, made from the same tables and template by a program run at build time.
if(NOT CMAKE_CROSSCOMPILING)
    add_executable(configure-page tools/quendril-ini/configurePage.cpp tools/quendril-ini/skeletonFile.cpp)
    target_link_libraries(configure-page PRIVATE quendril_ini_core)
    set(CONFIGURE_PAGE ${CMAKE_BINARY_DIR}/configure.html)
    add_custom_command(
        OUTPUT ${CONFIGURE_PAGE}
        COMMAND configure-page ${CMAKE_SOURCE_DIR}/tools/quendril-ini/configure.html.in
                ${CONFIGURE_PAGE} ${PROJECT_VERSION}
        DEPENDS configure-page tools/quendril-ini/configure.html.in
        COMMENT "Configurator page configure.html")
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

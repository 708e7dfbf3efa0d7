# The plug-in built for Linux against the simulated host, with sanitizers, for fast unit tests.
find_package(GTest REQUIRED)
include(GoogleTest)

set(SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${SANITIZERS})
add_link_options(${SANITIZERS})

# Loaded with dlopen in a fresh child per run, so its static state starts over each time.
add_library(quendril_native MODULE ${PLUGIN_SOURCES})
set_target_properties(quendril_native PROPERTIES PREFIX "" OUTPUT_NAME Quendril)
target_include_directories(quendril_native PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/include)
target_compile_options(quendril_native PRIVATE ${PLUGIN_OPTIONS})

add_library(sim_core STATIC ${SIM_CORE_SOURCES})
target_include_directories(sim_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(sim_core PUBLIC gamedata header_libraries)

# The host's operations and the Windows stand-ins, exported from the test program to the plug-in.
add_library(sim_native_host OBJECT
    sim/hostOperations.cpp
    sim/linux/platformStandIns.cpp
    sim/linux/nativeRunner.cpp)
target_include_directories(sim_native_host PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/include)

add_executable(native_tests
    tests/native/nativeCallTest.cpp
    tests/native/drawControllerTest.cpp
    tests/native/scriptLoopTest.cpp
    tests/native/scenarioTest.cpp
    tests/native/simulatorTest.cpp
    tests/native/settingsHelperTest.cpp
    tests/native/settingsHelperCommandTest.cpp
    tests/common/commandRun.cpp
    $<TARGET_OBJECTS:sim_native_host>)
target_include_directories(native_tests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/include)
target_link_libraries(native_tests PRIVATE sim_core quendril_ini_core GTest::gtest_main)
set_target_properties(native_tests PROPERTIES ENABLE_EXPORTS ON)
target_compile_definitions(native_tests PRIVATE
    QUENDRIL_NATIVE_PLUGIN="$<TARGET_FILE:quendril_native>"
    QUENDRIL_INI_TOOL="$<TARGET_FILE:quendril-ini>"
    QUENDRIL_VERSION="${PROJECT_VERSION}"
    QUENDRIL_TEST_CASES="${CMAKE_BINARY_DIR}/test-cases")
add_dependencies(native_tests quendril_native quendril-ini)
gtest_discover_tests(native_tests)

# The soak of the native build: the plug-in against a random game, checked operation by operation.
add_executable(soak-native tests/soak/nativeSoak.cpp ${SOAK_CORE_SOURCES} $<TARGET_OBJECTS:sim_native_host>)
target_include_directories(soak-native PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/include)
target_link_libraries(soak-native PRIVATE sim_core ${CMAKE_DL_LIBS})
set_target_properties(soak-native PROPERTIES ENABLE_EXPORTS ON)
add_dependencies(soak-native quendril_native)

# A short soak of each build in every test run; the full length (label soak-full) too in CI.
# They build through scripts/soak.sh, one at a time.
foreach(length short full)
    set(LABEL soak-full)
    if(length STREQUAL short)
        set(NATIVE_ARGUMENTS --iterations 400000)
        set(WINE_ARGUMENTS --iterations 100000)
        set(LABEL soak)
    endif()
    add_test(NAME soak_native_${length}
             COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/soak.sh ${NATIVE_ARGUMENTS})
    add_test(NAME soak_wine_${length}
             COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/soak.sh --wine ${WINE_ARGUMENTS})
    set_tests_properties(soak_native_${length} soak_wine_${length} PROPERTIES
        LABELS ${LABEL} RESOURCE_LOCK soak_build TIMEOUT 1200)
    set_tests_properties(soak_wine_${length} PROPERTIES FIXTURES_REQUIRED wine)
    set(NATIVE_ARGUMENTS)
    set(WINE_ARGUMENTS)
endforeach()

# End-to-end tests: the shipped DLL from the Windows build, run under Wine in the simulated game.
set(QUENDRIL_WINDOWS_BUILD "${CMAKE_SOURCE_DIR}/build/windows" CACHE PATH "The Windows build to test")
set(WINE_PREFIX "${CMAKE_SOURCE_DIR}/build/wine-prefix")
add_executable(wine_tests
    tests/common/commandRun.cpp
    tests/wine/wineRun.cpp
    tests/wine/settingsSeen.cpp
    tests/common/iniCorpus.cpp
    tests/wine/endToEndTest.cpp
    tests/wine/settingsTest.cpp
    tests/wine/settingsHelperDifferentialTest.cpp
    tests/wine/settingsHelperExeTest.cpp
    tests/wine/doctorTest.cpp
    common/sha256.cpp
    tests/wine/simulatorInputTest.cpp
    tests/wine/pictureTest.cpp)
target_include_directories(wine_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(wine_tests PRIVATE sim_core quendril_ini_core GTest::gtest_main)
target_compile_definitions(wine_tests PRIVATE
    QUENDRIL_WINDOWS_BUILD="${QUENDRIL_WINDOWS_BUILD}"
    QUENDRIL_WINE_PREFIX="${WINE_PREFIX}"
    QUENDRIL_WINE_CASES="${CMAKE_BINARY_DIR}/wine-cases"
    QUENDRIL_INI_TOOL="$<TARGET_FILE:quendril-ini>"
    QUENDRIL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_test(NAME wine_prefix COMMAND bash -c "source '${CMAKE_SOURCE_DIR}/scripts/wine-env.sh'")
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine)
gtest_discover_tests(wine_tests PROPERTIES FIXTURES_REQUIRED wine)

# The README's picture of the default run is what the simulated game draws today, and it renders.
add_test(NAME docs_picture_current COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/docs-picture.sh --check)
set_tests_properties(docs_picture_current PROPERTIES FIXTURES_REQUIRED wine)
add_test(NAME picture_in_browser
         COMMAND node --test ${CMAKE_SOURCE_DIR}/tests/browser/picture.test.mjs)
set_tests_properties(picture_in_browser PROPERTIES
    ENVIRONMENT "QUENDRIL_PICTURE=${CMAKE_SOURCE_DIR}/docs/default-run.svg" TIMEOUT 300)

# The configurator page in the system's headless Chromium, driven through the DevTools protocol,
# against the helper itself on the INI corpus.
add_executable(write-ini-corpus
    tests/common/writeIniCorpus.cpp tests/common/iniCorpus.cpp tests/common/commandRun.cpp)
target_include_directories(write-ini-corpus PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(write-ini-corpus PRIVATE quendril_ini_core)
add_test(NAME configure_page_in_browser
         COMMAND node --test ${CMAKE_SOURCE_DIR}/tests/browser/configure.test.mjs)
set_tests_properties(configure_page_in_browser PROPERTIES
    ENVIRONMENT "QUENDRIL_CONFIGURE_PAGE=${CMAKE_BINARY_DIR}/configure.html;QUENDRIL_INI_TOOL=$<TARGET_FILE:quendril-ini>;QUENDRIL_INI_CORPUS_WRITER=$<TARGET_FILE:write-ini-corpus>"
    TIMEOUT 300)

# The release: packaged twice from two copies of the sources, compared byte for byte, and the zip
# tried as a player would use it.
set(RELEASE_BUILDS "${CMAKE_BINARY_DIR}/release-builds")
add_test(NAME release_builds
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/release/buildTwice.sh ${RELEASE_BUILDS} ${CMAKE_SOURCE_DIR})
set_tests_properties(release_builds PROPERTIES FIXTURES_SETUP release TIMEOUT 1800 LABELS release)
add_test(NAME release_reproducible
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/release/checkReproducible.sh ${RELEASE_BUILDS}
                 ${PROJECT_VERSION} x86_64-w64-mingw32-objdump)
add_test(NAME release_package
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/release/checkPackage.sh ${RELEASE_BUILDS}
                 ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR} ${QUENDRIL_WINDOWS_BUILD}
                 x86_64-w64-mingw32-objdump x86_64-w64-mingw32-nm)
set_tests_properties(release_reproducible PROPERTIES FIXTURES_REQUIRED release LABELS release)
set_tests_properties(release_package PROPERTIES FIXTURES_REQUIRED "release;wine" LABELS release)

# The benchmark: the plug-in's sources built as the shipped DLL is (optimised alike, no
# sanitizers, a module of its own that shows the host nothing but its entry point, and calls to
# the host through a table, as a DLL's imports are), loaded by a program that plays a minimal host
# and holds the floor of each iteration.
find_package(benchmark REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)

add_library(bench-plugin MODULE ${PLUGIN_SOURCES})
set_target_properties(bench-plugin PROPERTIES PREFIX "")
target_include_directories(bench-plugin PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/include)
target_compile_options(bench-plugin PRIVATE ${PLUGIN_OPTIONS} ${PLUGIN_BUILD_OPTIONS} -fno-plt)
target_link_options(bench-plugin PRIVATE ${PLUGIN_LINK_OPTIONS}
                    -Wl,--version-script=${CMAKE_SOURCE_DIR}/bench/pluginExports.map)

# The floors, a module of their own too, so that both sides reach the host the same way.
add_library(bench-floors MODULE bench/floors.cpp)
set_target_properties(bench-floors PROPERTIES PREFIX "")
target_include_directories(bench-floors PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/include)
target_compile_options(bench-floors PRIVATE -O2 -fno-plt)

add_executable(plugin-bench bench/pluginBench.cpp bench/minimalHost.cpp)
target_include_directories(plugin-bench PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/include)
target_compile_options(plugin-bench PRIVATE -O2)
target_compile_definitions(plugin-bench PRIVATE
    QUENDRIL_BENCH_PLUGIN="$<TARGET_FILE:bench-plugin>"
    QUENDRIL_BENCH_FLOORS="$<TARGET_FILE:bench-floors>")
target_link_libraries(plugin-bench PRIVATE benchmark::benchmark nlohmann_json::nlohmann_json
                      ${CMAKE_DL_LIBS})
set_target_properties(plugin-bench PROPERTIES ENABLE_EXPORTS ON)
add_dependencies(plugin-bench bench-plugin bench-floors)

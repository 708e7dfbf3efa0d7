# The benchmark: the plug-in's sources built as the shipped DLL is (no sanitizers), against a
# minimal host, beside the floor of each iteration.
find_package(benchmark REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)

add_library(bench_plugin OBJECT ${PLUGIN_SOURCES})
target_include_directories(bench_plugin PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/include)
target_compile_options(bench_plugin PRIVATE ${PLUGIN_OPTIONS} ${PLUGIN_BUILD_OPTIONS})

# The host and the floors are optimised as the plug-in is, in files of their own: the host is a
# DLL of its own to the shipped plug-in, so nothing of it may be inlined into either side.
add_executable(plugin-bench
    bench/pluginBench.cpp
    bench/minimalHost.cpp
    bench/floors.cpp
    $<TARGET_OBJECTS:bench_plugin>)
target_include_directories(plugin-bench PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/include)
target_compile_options(plugin-bench PRIVATE ${PLUGIN_BUILD_OPTIONS})
target_link_libraries(plugin-bench PRIVATE benchmark::benchmark nlohmann_json::nlohmann_json)

# CLI11 and nlohmann/json are header-only Debian packages. Their CMake files point at
# /usr/include, which must not reach the cross compiler nor the WebAssembly one, so they get links
# to their folders alone.
set(HEADER_LINKS ${PROJECT_BINARY_DIR}/header-libraries)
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

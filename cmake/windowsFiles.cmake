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

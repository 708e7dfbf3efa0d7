# What the scripts that read and write catalogs share: a catalog's lines as a CMake list, and a
# file written whole or not at all.

# What would split a line into list items or escape them stands for itself as a control byte
# while lines are read, and is put back (restored) for messages and when they are written.
string(ASCII 1 semicolon)
string(ASCII 2 openBracket)
string(ASCII 3 closeBracket)
string(ASCII 5 backslash)

# The lines of file, as a list in out.
function(catalog_lines file out)
    file(READ "${file}" text)
    string(REPLACE "\\" "${backslash}" text "${text}")
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REPLACE "[" "${openBracket}" text "${text}")
    string(REPLACE "]" "${closeBracket}" text "${text}")
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(restored text out)
    string(REPLACE "${semicolon}" ";" text "${text}")
    string(REPLACE "${openBracket}" "[" text "${text}")
    string(REPLACE "${closeBracket}" "]" text "${text}")
    string(REPLACE "${backslash}" "\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes text to file through a temporary file beside it, read back before it takes the name.
function(write_checked file text)
    string(RANDOM LENGTH 12 run)
    file(WRITE ${file}.${run}.new "${text}")
    file(READ ${file}.${run}.new written)
    if(NOT written STREQUAL text)
        file(REMOVE ${file}.${run}.new)
        message(FATAL_ERROR "${file}: could not be written")
    endif()
    file(RENAME ${file}.${run}.new ${file})
endfunction()

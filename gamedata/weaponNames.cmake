# Writes the game's names of its weapons (weapon-names.tsv: a code name, then the name the game
# shows in each of its languages) into a C++ header, so that the table beside it is their only
# source and nothing is read at run time.
# cmake -DNAMES=weapon-names.tsv -DOUTPUT=gameWeaponNames.h -P weaponNames.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${NAMES} lines ENCODING UTF-8)
# The columns by the codes the helper's languages go by: the game's Latin American Spanish is the
# language of the es_419 catalog.
set(languageOfColumn_es_MX es_419)
set(header "")
set(rows "")
set(lineNumber 0)
foreach(line IN LISTS lines)
    math(EXPR lineNumber "${lineNumber} + 1")
    if(line MATCHES "^#" OR line STREQUAL "")
        continue()
    endif()
    # Quotes and backslashes as a C++ string holds them; the game writes a no-break blank as µ,
    # and a player sees, and types, a blank.
    string(REPLACE "\\" "\\\\" line "${line}")
    string(REPLACE "\"" "\\\"" line "${line}")
    string(REPLACE "µ" " " line "${line}")
    string(REPLACE ";" "\\;" line "${line}")
    string(REPLACE "\t" ";" cells "${line}")
    list(LENGTH cells count)
    if(header STREQUAL "")
        list(POP_FRONT cells codeColumn)
        if(NOT codeColumn STREQUAL "code_name" OR NOT cells MATCHES "^en;")
            message(FATAL_ERROR "${NAMES}:${lineNumber}: the header must begin with code_name and en")
        endif()
        set(columns ${count})
        foreach(column IN LISTS cells)
            if(DEFINED languageOfColumn_${column})
                set(column ${languageOfColumn_${column}})
            endif()
            string(APPEND header "\"${column}\", ")
        endforeach()
        continue()
    endif()
    if(NOT count EQUAL columns)
        message(FATAL_ERROR "${NAMES}:${lineNumber}: ${count} cells, where the header has ${columns}")
    endif()
    list(POP_FRONT cells code)
    list(GET cells 0 english)
    if(english STREQUAL "")
        message(FATAL_ERROR "${NAMES}:${lineNumber}: ${code} has no English name")
    endif()
    list(JOIN cells "\", \"" names)
    string(APPEND rows "    {\"${code}\", {\"${names}\"}},\n")
endforeach()
math(EXPR languageCount "${columns} - 1")
file(CONFIGURE OUTPUT ${OUTPUT} @ONLY NEWLINE_STYLE UNIX CONTENT
"// Written by the build (gamedata/weaponNames.cmake) from gamedata/weapon-names.tsv: do not edit.
#pragma once

#include <array>
#include <string_view>

namespace gamedata::names
{

// The game's languages, as the helper's languages are coded, English first.
inline constexpr std::array<std::string_view, ${languageCount}> languages = {${header}};

struct Row
{
    std::string_view code;
    std::array<std::string_view, ${languageCount}> names; // empty where the game has none
};

inline constexpr Row rows[] = {
${rows}};

} // namespace gamedata::names
")

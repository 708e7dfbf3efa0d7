# Writes the languages the program speaks, English and one per compiled catalog, into a C++
# source: each catalog's bytes stand in the program, so nothing is read at run time.
# cmake -DLANGUAGES=de,ru -DCOMPILED=folder/of/CODE.mo -DOUTPUT=spokenLanguages.cpp
#       [-DFUNCTION=spokenLanguages] -P embedCatalogs.cmake
# FUNCTION names what gives them (a test gives its own catalogs under a name of its own).
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" languages "${LANGUAGES}")
if(NOT DEFINED FUNCTION)
    set(FUNCTION spokenLanguages)
endif()
set(arrays "")
set(rows "    {\"en\", {}},\n")
foreach(code IN LISTS languages)
    file(READ ${COMPILED}/${code}.mo bytes HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
    string(APPEND arrays "constexpr unsigned char catalog_${code}[] = {\n    ${bytes}\n};\n")
    string(APPEND rows "    {\"${code}\", catalog_${code}},\n")
endforeach()
set(text "// Written by the build (embedCatalogs.cmake) from the catalogs it compiled: do not edit.
#include \"tools/quendril-ini/language/spokenLanguages.h\"

namespace ini
{

namespace
{

${arrays}
constexpr Language compiledLanguages[] = {
${rows}};

} // namespace

std::span<const Language> ${FUNCTION}()
{
    return compiledLanguages;
}

} // namespace ini
")
string(RANDOM LENGTH 12 run)
file(WRITE ${OUTPUT}.${run}.new "${text}")
file(READ ${OUTPUT}.${run}.new written)
if(NOT written STREQUAL text)
    message(FATAL_ERROR "${OUTPUT}: could not be written")
endif()
file(RENAME ${OUTPUT}.${run}.new ${OUTPUT})

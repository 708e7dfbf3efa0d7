# Writes the languages the program speaks, English and one per compiled catalog, into a C++
# source: each catalog's translations (catalogTranslations.cmake), compressed with zopfli's zlib,
# and the index of their messages stand in the program, so nothing is read at run time; a
# language's translations are inflated on its first use.
# cmake -DLANGUAGES=de,ru -DCOMPILED=folder/of/CODE.mo -DOUTPUT=spokenLanguages.cpp
#       [-DFUNCTION=spokenLanguages] [-DBUILD_ONLY=qps] -P embedCatalogs.cmake
# FUNCTION names what gives them (a test gives its own catalogs under a name of its own). Where
# BUILD_ONLY is given, even empty, those of LANGUAGES are given apart, by buildOnlyLanguages().
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/catalogText.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/catalogTranslations.cmake)
find_program(ZOPFLI zopfli REQUIRED)
string(REPLACE "," ";" languages "${LANGUAGES}")
if(NOT DEFINED FUNCTION)
    set(FUNCTION spokenLanguages)
endif()
set(catalogs "")
foreach(code IN LISTS languages)
    list(APPEND catalogs ${COMPILED}/${code}.mo)
endforeach()
set(folder ${COMPILED}/${FUNCTION})
quendril_write_translations(${folder} CATALOGS ${catalogs})

# Bytes as the elements of a C++ array.
function(array_of file out)
    file(READ ${file} bytes HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
    set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

array_of(${folder}/messages.index index)
set(arrays "constexpr unsigned char messageIndex[] = {\n    ${index}\n};\n")
string(REPLACE "," ";" buildOnly "${BUILD_ONLY}")
set(rows "    {\"en\"},\n")
set(buildOnlyRows "")
foreach(code IN LISTS languages)
    set(translations ${folder}/${code}.translations)
    file(REMOVE ${translations}.zlib)
    execute_process(COMMAND ${ZOPFLI} --zlib ${translations} RESULT_VARIABLE result
                    ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR NOT EXISTS ${translations}.zlib)
        message(FATAL_ERROR "${translations}: could not be compressed:\n${errors}")
    endif()
    file(SIZE ${translations} size)
    array_of(${translations}.zlib bytes)
    string(APPEND arrays "constexpr unsigned char catalog_${code}[] = {\n    ${bytes}\n};\n")
    set(row "    {\"${code}\", catalog_${code}, messageIndex, ${size}},\n")
    if(code IN_LIST buildOnly)
        string(APPEND buildOnlyRows "${row}")
    else()
        string(APPEND rows "${row}")
    endif()
endforeach()
set(buildOnlyFunction "")
if(DEFINED BUILD_ONLY)
    set(buildOnlyTable "return {};")
    if(NOT buildOnlyRows STREQUAL "")
        string(APPEND arrays "constexpr Language buildOnly[] = {\n${buildOnlyRows}};\n")
        set(buildOnlyTable "return buildOnly;")
    endif()
    set(buildOnlyFunction "
std::span<const Language> buildOnlyLanguages()
{
    ${buildOnlyTable}
}
")
endif()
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
${buildOnlyFunction}
} // namespace ini
")
write_checked(${OUTPUT} "${text}")

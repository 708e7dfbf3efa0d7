# Puts the helper's WebAssembly module, its script, the page's catalogs and the page's own script
# into the page's template, each compressed with zopfli's gzip, in base64, in place of the mark
# /*QUENDRIL_PARTS*/ of the template's first script, which inflates and runs them.
# Usage: cmake -DTEMPLATE=... -DMODULE=quendril-ini.js -DWASM=quendril-ini.wasm
#              -DCATALOGS=a/de.mo;a/fr.mo -DFOLDER=... -DPAGE=... -P embedModule.cmake
# FOLDER takes the catalogs' translations (catalogTranslations.cmake) and the compressed parts.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../language/catalogTranslations.cmake)
find_program(ZOPFLI zopfli REQUIRED)
file(READ "${TEMPLATE}" page)
file(MAKE_DIRECTORY ${FOLDER})

# The translations of every language in one file, so that gzip's window spans them all.
quendril_write_translations(${FOLDER} CATALOGS ${CATALOGS} SET ${FOLDER}/page.catalogs)

# The page's own script, <script id="page-script">, goes in compressed: it is the page's larger
# part after the module, and the first script runs it once the module's script is.
set(opening "<script id=\"page-script\">\n")
string(FIND "${page}" "${opening}" start)
if(start EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE}: lacks ${opening}")
endif()
string(LENGTH "${opening}" length)
math(EXPR text_start "${start} + ${length}")
string(SUBSTRING "${page}" ${text_start} -1 rest)
string(FIND "${rest}" "</script>\n" length)
string(SUBSTRING "${rest}" 0 ${length} script)
string(SUBSTRING "${page}" 0 ${start} before)
math(EXPR after_start "${length} + 10")
string(SUBSTRING "${rest}" ${after_start} -1 after)
set(page "${before}${after}")
string(RANDOM LENGTH 12 run)
file(WRITE ${FOLDER}/page-script.js.${run}.new "${script}")
file(RENAME ${FOLDER}/page-script.js.${run}.new ${FOLDER}/page-script.js)

# Each part, compressed: gzip as zopfli writes it holds neither a file's name nor a time, so that
# the page is the same in every build.
set(parts "")
foreach(part IN ITEMS ${MODULE} ${WASM} ${FOLDER}/page.catalogs ${FOLDER}/page-script.js)
    get_filename_component(name ${part} NAME)
    execute_process(COMMAND ${ZOPFLI} --gzip -c ${part} OUTPUT_FILE ${FOLDER}/${name}.gz
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    execute_process(COMMAND base64 -w 0 ${FOLDER}/${name}.gz OUTPUT_VARIABLE compressed
                    RESULT_VARIABLE encoded ERROR_VARIABLE encoding_errors)
    if(NOT result EQUAL 0 OR NOT encoded EQUAL 0 OR compressed STREQUAL "")
        message(FATAL_ERROR "${part}: could not be compressed:\n${errors}${encoding_errors}")
    endif()
    string(APPEND parts "\"${compressed}\",")
endforeach()
set(mark "/*QUENDRIL_PARTS*/")
string(FIND "${page}" "${mark}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE}: lacks the mark ${mark}")
endif()
string(REPLACE "${mark}" "${parts}" page "${page}")
file(WRITE "${PAGE}.${run}.new" "${page}")
file(RENAME "${PAGE}.${run}.new" "${PAGE}")

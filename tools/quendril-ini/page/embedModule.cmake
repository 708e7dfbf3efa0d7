# Puts the helper's WebAssembly module, its script, the page's catalogs and the page's own script
# into the page's template, each compressed with zopfli's gzip and written in Z85 (a fifth longer,
# where base64 is a third), in place of the mark /*QUENDRIL_PARTS*/ of the template's first
# script, which inflates and runs them.
# Usage: cmake -DTEMPLATE=... -DMODULE=quendril-ini.js -DWASM=quendril-ini.wasm
#              -DCATALOGS=a/de.mo;a/fr.mo -DFOLDER=... -DPAGE=... -P embedModule.cmake
# FOLDER takes the catalogs' translations (catalogTranslations.cmake) and the compressed parts.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../language/catalogText.cmake)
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
if(length EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE}: ${opening} is never closed")
endif()
string(SUBSTRING "${rest}" 0 ${length} script)
string(SUBSTRING "${page}" 0 ${start} before)
math(EXPR after_start "${length} + 10")
string(SUBSTRING "${rest}" ${after_start} -1 after)
set(page "${before}${after}")
write_checked(${FOLDER}/page-script.js "${script}")

# Each part, compressed: gzip as zopfli writes it holds neither a file's name nor a time, so that
# the page is the same in every build. Z85 takes 4 bytes at a time: the last are filled with 0
# bytes, which the page drops by the size it is given, [size, "Z85"].
set(parts "")
foreach(part IN ITEMS ${MODULE} ${WASM} ${FOLDER}/page.catalogs ${FOLDER}/page-script.js)
    get_filename_component(name ${part} NAME)
    set(compressed ${FOLDER}/${name}.gz)
    execute_process(COMMAND ${ZOPFLI} --gzip -c ${part} OUTPUT_FILE ${compressed}
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    file(SIZE ${compressed} size)
    math(EXPR padded "(${size} + 3) / 4 * 4")
    file(COPY_FILE ${compressed} ${compressed}.padded)
    execute_process(COMMAND truncate -s ${padded} ${compressed}.padded
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND basenc --z85 -w 0 ${compressed}.padded OUTPUT_VARIABLE encoded
                    RESULT_VARIABLE encoding ERROR_VARIABLE encoding_errors)
    string(LENGTH "${encoded}" length)
    math(EXPR wanted "${padded} / 4 * 5")
    if(NOT result EQUAL 0 OR NOT encoding EQUAL 0 OR NOT length EQUAL wanted)
        message(FATAL_ERROR "${part}: could not be compressed:\n${errors}${encoding_errors}")
    endif()
    # Inside a script element, the text must never close it, nor begin a comment.
    if(encoded MATCHES "</[Ss][Cc][Rr][Ii][Pp][Tt]|<!--")
        message(FATAL_ERROR "${part}: compressed, holds </script or <!--, which a script cannot")
    endif()
    string(APPEND parts "[${size}, \"${encoded}\"],")
endforeach()
set(mark "/*QUENDRIL_PARTS*/")
string(FIND "${page}" "${mark}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE}: lacks the mark ${mark}")
endif()
string(REPLACE "${mark}" "${parts}" page "${page}")
write_checked("${PAGE}" "${page}")

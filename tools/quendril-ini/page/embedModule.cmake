# Puts the helper's WebAssembly module and the page's catalogs into the page's template, each in
# place of its mark.
# Usage: cmake -DTEMPLATE=... -DMODULE=... -DCATALOGS=a/de.mo;b/fr.mo -DPAGE=... -P embedModule.cmake
file(READ "${TEMPLATE}" page)
file(READ "${MODULE}" module)
set(mark "/*QUENDRIL_MODULE*/")
string(FIND "${page}" "${mark}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE}: lacks the mark ${mark}")
endif()
# Inside a script element, the text must never close it.
string(TOLOWER "${module}" lowered)
string(FIND "${lowered}" "</script" closing)
if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${MODULE}: holds </script, which would end the page's script early")
endif()
string(REPLACE "${mark}" "${module}" page "${page}")

# The catalogs, CODE.mo each, as ["CODE", "gzip in base64"] entries of the page's list. gzip -n
# writes neither the file's name nor its time, so that the page is the same in every build.
set(mark "/*QUENDRIL_CATALOGS*/")
string(FIND "${page}" "${mark}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE}: lacks the mark ${mark}")
endif()
set(entries "")
foreach(catalog IN LISTS CATALOGS)
    get_filename_component(code ${catalog} NAME_WE)
    execute_process(COMMAND gzip -9 -n -c ${catalog} COMMAND base64 -w 0
                    OUTPUT_VARIABLE compressed RESULTS_VARIABLE results ERROR_VARIABLE errors)
    if(NOT results STREQUAL "0;0" OR compressed STREQUAL "")
        message(FATAL_ERROR "${catalog}: could not be compressed:\n${errors}")
    endif()
    string(APPEND entries "[\"${code}\", \"${compressed}\"],")
endforeach()
string(REPLACE "${mark}" "${entries}" page "${page}")
file(WRITE "${PAGE}" "${page}")

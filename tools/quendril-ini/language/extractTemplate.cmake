# The catalogs' template, quendril.pot, extracted from the sources' msg and msgPlural calls
# without line numbers or a date, so that it changes only when a message does.
# cmake -DSOURCE_ROOT=... -DMODE=write -P extractTemplate.cmake: writes it (scripts/catalogs.sh).
# cmake -DSOURCE_ROOT=... -DMODE=check -DSTAMP=... -P extractTemplate.cmake: fails unless the
# committed one is what the sources give, then touches STAMP (the build).
include(${CMAKE_CURRENT_LIST_DIR}/templateSources.cmake)
set(template ${SOURCE_ROOT}/tools/quendril-ini/language/catalogs/quendril.pot)
string(RANDOM LENGTH 12 run)
set(extracted ${template}.${run}.new)
if(MODE STREQUAL "check")
    set(extracted ${STAMP}.${run}.pot)
endif()
find_program(XGETTEXT xgettext REQUIRED)
execute_process(
    COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword=msg:1c,2
            --keyword=msgPlural:1c,2,3 --add-location=file --sort-output --package-name=Quendril
            -o ${extracted} ${TEMPLATE_SOURCES}
    WORKING_DIRECTORY ${SOURCE_ROOT}
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT EXISTS ${extracted})
    file(REMOVE ${extracted})
    message(FATAL_ERROR "xgettext could not read the messages:\n${errors}")
endif()
file(READ ${extracted} text)
file(REMOVE ${extracted})
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" text "${text}")
string(REPLACE "charset=CHARSET" "charset=UTF-8" text "${text}")
string(REPLACE "# SOME DESCRIPTIVE TITLE." "# The messages of Quendril's helper, its page and README.txt."
       text "${text}")
if(MODE STREQUAL "write")
    file(WRITE ${extracted} "${text}")
    file(READ ${extracted} written)
    if(NOT written STREQUAL text)
        message(FATAL_ERROR "${extracted}: could not be written")
    endif()
    file(RENAME ${extracted} ${template})
elseif(MODE STREQUAL "check")
    file(READ ${template} committed)
    if(NOT committed STREQUAL text)
        message(FATAL_ERROR "${template}: not what the sources' messages give: run scripts/catalogs.sh")
    endif()
    file(TOUCH ${STAMP})
else()
    message(FATAL_ERROR "MODE is write or check")
endif()

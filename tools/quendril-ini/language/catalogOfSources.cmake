# Compiles the part of a language that a program built from some of the sources can say: the
# template's messages found in those sources, translated from a catalog that compileCatalog.cmake
# has already checked. The page carries each language in full, so it carries no more than that.
# cmake -DTEMPLATE=quendril.pot -DCATALOG=de.po -DSOURCES=a.cpp,b.h -DCOMPILED=de.mo
#       -P catalogOfSources.cmake
# SOURCES are as the template's "#:" lines name them, relative to the tree's top.
cmake_minimum_required(VERSION 3.25)
find_program(MSGGREP msggrep REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)
string(REPLACE "," ";" sources "${SOURCES}")
set(locations "")
foreach(source IN LISTS sources)
    list(APPEND locations --location=${source})
endforeach()
string(RANDOM LENGTH 12 run)
set(selected ${COMPILED}.${run}.pot)
set(translated ${COMPILED}.${run}.po)
set(output ${COMPILED}.${run}.new)
# Each step's file is the next one's input; any failure leaves none of them behind.
macro(step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        file(REMOVE ${selected} ${translated} ${output})
        message(FATAL_ERROR "${CATALOG}: the messages of ${SOURCES} could not be compiled:\n${errors}")
    endif()
endmacro()
step(${MSGGREP} ${locations} -o ${selected} ${TEMPLATE})
# Only exact matches: the checked catalog has every message of the template.
step(${MSGMERGE} --quiet --no-fuzzy-matching --for-msgfmt -o ${translated} ${CATALOG} ${selected})
# catalogTranslations.cmake reads the tables, never the hash.
step(${MSGFMT} --no-hash -o ${output} ${translated})
file(REMOVE ${selected} ${translated})
file(RENAME ${output} ${COMPILED})

# The catalogs' checker on fixtures: a whole catalog passes; each broken one is refused with the
# file and line of its fault; catalogs of different messages are not put into a program together.
# cmake -DCHECKER=compileCatalog.cmake -DFIXTURES=this/folder -DOUTPUT=scratch/folder
#       -P checkCatalogs.cmake
cmake_minimum_required(VERSION 3.25)
set(cases
    "pl.po|"
    "missingTranslation.po|missingTranslation.po:17: \"Install into {folder}?\" is not translated"
    "fuzzy.po|fuzzy.po:18: \"Install into {folder}?\" is fuzzy"
    "fuzzyAmongFlags.po|fuzzyAmongFlags.po:18: \"Install into {folder}?\" is fuzzy"
    "renamedPlaceholder.po|renamedPlaceholder.po:17: \"Install into {folder}?\": the translation has the placeholders \"{folderu}\", the English \"{folder}\""
    "singularForPlural.po|singularForPlural.po:9: \"one problem in {folder}\" has the plural \"\", the template \"{count} problems in {folder}\""
    "wrongPluralCount.po|wrongPluralCount.po:9: \"one problem in {folder}\" has 2 plural forms, the header's nplurals 3"
    "morePluralForms.po|morePluralForms.po:9: \"one problem in {folder}\" has 4 plural forms, the header's nplurals 3"
    "missingMessage.po|missingMessage.po:1: \"Install into {folder}?\" (test.pot:14) is missing"
    "obsoleteMissing.po|obsoleteMissing.po:1: \"Install into {folder}?\" (test.pot:14) is missing")
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 fixture)
    list(LENGTH parts length)
    set(expected "")
    if(length GREATER 1)
        list(GET parts 1 expected)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DTEMPLATE=test.pot -DCATALOG=${fixture}
                            -DCOMPILED=${OUTPUT}/${fixture}.mo -P ${CHECKER}
                    WORKING_DIRECTORY ${FIXTURES}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(expected STREQUAL "")
        if(NOT result EQUAL 0 OR NOT EXISTS ${OUTPUT}/${fixture}.mo)
            list(APPEND failures "${fixture}: refused, or nothing compiled:\n${err}")
        endif()
    else()
        string(FIND "${err}" "${expected}" at)
        if(result EQUAL 0 OR at EQUAL -1 OR EXISTS ${OUTPUT}/${fixture}.mo)
            list(APPEND failures "${fixture}: not refused with \"${expected}\", or compiled:\n${err}")
        endif()
    endif()
endforeach()

# Catalogs put into a program together must translate the same messages, which the index names
# once: a catalog of other messages is refused, and nothing written. CMake wraps its message by
# the length of the build's path, anywhere between the words.
get_filename_component(scripts ${CHECKER} DIRECTORY)
set(together ${OUTPUT}/together)
file(MAKE_DIRECTORY ${together})
file(COPY_FILE ${OUTPUT}/pl.po.mo ${together}/pl.mo)
find_program(MSGFMT msgfmt REQUIRED)
execute_process(COMMAND ${MSGFMT} -o ${together}/qaa.mo ${FIXTURES}/missingMessage.po
                COMMAND_ERROR_IS_FATAL ANY)
foreach(languages IN ITEMS "pl" "pl,qaa")
    file(REMOVE ${together}/languages.cpp)
    execute_process(COMMAND ${CMAKE_COMMAND} -DLANGUAGES=${languages} -DCOMPILED=${together}
                            -DOUTPUT=${together}/languages.cpp -P ${scripts}/embedCatalogs.cmake
                    RESULT_VARIABLE result ERROR_VARIABLE err)
    if(languages STREQUAL "pl" AND (NOT result EQUAL 0 OR NOT EXISTS ${together}/languages.cpp))
        list(APPEND failures "pl alone: refused, or nothing written:\n${err}")
    elseif(NOT languages STREQUAL "pl" AND (result EQUAL 0 OR EXISTS ${together}/languages.cpp OR
           NOT err MATCHES "qaa\\.mo:[ \n]*not[ \n]+the[ \n]+messages[ \n]+of"))
        list(APPEND failures "pl and qaa: not refused as other messages, or written:\n${err}")
    endif()
endforeach()
if(NOT failures STREQUAL "")
    list(JOIN failures "\n" shown)
    message(FATAL_ERROR "${shown}")
endif()

# The languages the helper and the page speak besides English: one line per language, its
# catalog's name in catalogs/. A language is listed once its catalog translates every message,
# since the build refuses one that does not.
set(QUENDRIL_LANGUAGES
    zh_Hans
    ru
    es
    pt_BR
    de
    fr
    pl
    zh_Hant
    ko
    it
    ja
    es_419)

# What a further language costs is measured with copies of catalogs under codes of their own, which
# only such a build speaks: CODE=FROM, separated by commas ("qaa=de", qaa-qtz being codes for
# private use). Never a language of the product.
set(QUENDRIL_COPIED_LANGUAGES "" CACHE STRING
    "For measuring only: copies of catalogs under codes of their own, CODE=FROM,...")
foreach(code IN LISTS QUENDRIL_LANGUAGES)
    set(catalog_of_${code} ${CMAKE_CURRENT_SOURCE_DIR}/language/catalogs/${code}.po)
endforeach()
string(REPLACE "," ";" copies "${QUENDRIL_COPIED_LANGUAGES}")
foreach(copy IN LISTS copies)
    if(NOT copy MATCHES "^([a-z][a-z][a-z]?)=(.+)$" OR NOT CMAKE_MATCH_2 IN_LIST QUENDRIL_LANGUAGES)
        message(FATAL_ERROR "QUENDRIL_COPIED_LANGUAGES: \"${copy}\" is not CODE=FROM, FROM a language")
    endif()
    set(catalog_of_${CMAKE_MATCH_1} ${catalog_of_${CMAKE_MATCH_2}})
    list(APPEND QUENDRIL_LANGUAGES ${CMAKE_MATCH_1})
endforeach()

# The build's part in the catalogs: the committed template must be what the sources give, and
# each listed catalog is checked and compiled (compileCatalog.cmake), then the translations of
# every one are put into the program compressed (embedCatalogs.cmake, catalogTranslations.cmake),
# read by language/catalog.cpp. Sets
# QUENDRIL_LANGUAGE_SOURCE, the C++ source that holds them, and the target
# quendril_catalog_template, the template's check.
set(language_folder ${CMAKE_CURRENT_SOURCE_DIR}/language)
set(catalog_folder ${language_folder}/catalogs)
set(compiled_folder ${CMAKE_CURRENT_BINARY_DIR}/catalogs)

# The tests' pseudo-language, qps (pseudoCatalog.cmake): spoken where asked for by its code alone,
# never offered in a list of languages nor chosen for a system's, and not on the page.
option(QUENDRIL_PSEUDO_LANGUAGE "For the tests only: the pseudo-language qps, from the template"
       OFF)
set(QUENDRIL_BUILD_ONLY_LANGUAGES "")
if(QUENDRIL_PSEUDO_LANGUAGE)
    set(catalog_of_qps ${compiled_folder}/qps.po)
    add_custom_command(
        OUTPUT ${catalog_of_qps}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${compiled_folder}
        COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${catalog_folder}/quendril.pot
                -DCATALOG=${catalog_of_qps} -P ${language_folder}/pseudoCatalog.cmake
        DEPENDS ${catalog_folder}/quendril.pot ${language_folder}/pseudoCatalog.cmake
        COMMENT "The pseudo-language of the tests, from the template"
        VERBATIM)
    list(APPEND QUENDRIL_BUILD_ONLY_LANGUAGES qps)
endif()
set(SOURCE_ROOT ${PROJECT_SOURCE_DIR})
set(TEMPLATE_GLOB_OPTIONS CONFIGURE_DEPENDS) # a new source file is a new input
include(${language_folder}/templateSources.cmake)
list(TRANSFORM TEMPLATE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
set(template_checked ${compiled_folder}/template.checked)
add_custom_command(
    OUTPUT ${template_checked}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR} -DMODE=check
            -DSTAMP=${template_checked} -P ${language_folder}/extractTemplate.cmake
    DEPENDS ${TEMPLATE_SOURCES} ${catalog_folder}/quendril.pot ${language_folder}/extractTemplate.cmake
            ${language_folder}/templateSources.cmake
    COMMENT "The catalogs' template against the sources' messages"
    VERBATIM)
add_custom_target(quendril_catalog_template ALL DEPENDS ${template_checked})

set(compiled_catalogs)
foreach(code IN LISTS QUENDRIL_LANGUAGES QUENDRIL_BUILD_ONLY_LANGUAGES)
    add_custom_command(
        OUTPUT ${compiled_folder}/${code}.mo
        COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${catalog_folder}/quendril.pot
                -DCATALOG=${catalog_of_${code}} -DCOMPILED=${compiled_folder}/${code}.mo
                -P ${language_folder}/compileCatalog.cmake
        DEPENDS ${catalog_of_${code}} ${catalog_folder}/quendril.pot
                ${language_folder}/compileCatalog.cmake
        COMMENT "The ${code} catalog, checked and compiled"
        VERBATIM)
    list(APPEND compiled_catalogs ${compiled_folder}/${code}.mo)
endforeach()
set(QUENDRIL_LANGUAGE_SOURCE ${compiled_folder}/spokenLanguages.cpp)
list(JOIN QUENDRIL_LANGUAGES "," language_codes)
list(JOIN QUENDRIL_BUILD_ONLY_LANGUAGES "," build_only_codes)
set(all_codes ${language_codes})
if(NOT build_only_codes STREQUAL "")
    string(APPEND all_codes ",${build_only_codes}")
endif()
add_custom_command(
    OUTPUT ${QUENDRIL_LANGUAGE_SOURCE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${compiled_folder}
    COMMAND ${CMAKE_COMMAND} -DLANGUAGES=${all_codes} -DBUILD_ONLY=${build_only_codes}
            -DCOMPILED=${compiled_folder} -DOUTPUT=${QUENDRIL_LANGUAGE_SOURCE}
            -P ${language_folder}/embedCatalogs.cmake
    DEPENDS ${compiled_catalogs} ${language_folder}/embedCatalogs.cmake
            ${language_folder}/catalogTranslations.cmake
            ${language_folder}/catalogs.cmake
    COMMENT "The languages, English and ${language_codes}, put into the program"
    VERBATIM)

# The catalogs of a program that says only some of the helper's messages (the page): for each
# listed language, the messages of SOURCES (absolute paths, with the header beside each; the
# template's other inputs and generated files are passed over) compiled from its checked catalog
# into NAME/CODE.mo, their paths in the variable CATALOGS, in the order of QUENDRIL_LANGUAGES, and
# those of the build-only languages in CATALOGS_BUILD_ONLY.
function(quendril_catalogs_of_sources name catalogs_variable)
    set(locations)
    foreach(source IN LISTS ARGN)
        # A source's header beside it comes with it.
        string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
        foreach(file IN ITEMS ${source} ${header})
            if(file IN_LIST TEMPLATE_SOURCES)
                file(RELATIVE_PATH location ${PROJECT_SOURCE_DIR} ${file})
                list(APPEND locations ${location})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES locations)
    list(JOIN locations "," locations)
    set(folder ${compiled_folder}/${name})
    set(catalogs)
    set(buildOnly)
    foreach(code IN LISTS QUENDRIL_LANGUAGES QUENDRIL_BUILD_ONLY_LANGUAGES)
        add_custom_command(
            OUTPUT ${folder}/${code}.mo
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${catalog_folder}/quendril.pot
                    -DCATALOG=${catalog_of_${code}} -DSOURCES=${locations}
                    -DCOMPILED=${folder}/${code}.mo -P ${language_folder}/catalogOfSources.cmake
            DEPENDS ${compiled_folder}/${code}.mo ${catalog_folder}/quendril.pot
                    ${language_folder}/catalogOfSources.cmake
            COMMENT "The ${code} catalog's messages for ${name}"
            VERBATIM)
        if(code IN_LIST QUENDRIL_BUILD_ONLY_LANGUAGES)
            list(APPEND buildOnly ${folder}/${code}.mo)
        else()
            list(APPEND catalogs ${folder}/${code}.mo)
        endif()
    endforeach()
    set(${catalogs_variable} ${catalogs} PARENT_SCOPE)
    set(${catalogs_variable}_BUILD_ONLY ${buildOnly} PARENT_SCOPE)
endfunction()

# The sources whose messages make the catalogs' template, relative to the tree's top, in order:
# the helper's, which the page's module compiles too, and the release's texts.
# Sets TEMPLATE_SOURCES from SOURCE_ROOT (and TEMPLATE_GLOB_OPTIONS, in the build).
file(GLOB_RECURSE TEMPLATE_SOURCES ${TEMPLATE_GLOB_OPTIONS} RELATIVE ${SOURCE_ROOT}
    ${SOURCE_ROOT}/tools/quendril-ini/*.cpp ${SOURCE_ROOT}/tools/quendril-ini/*.h
    ${SOURCE_ROOT}/release/*.cpp ${SOURCE_ROOT}/release/*.h)
list(SORT TEMPLATE_SOURCES)

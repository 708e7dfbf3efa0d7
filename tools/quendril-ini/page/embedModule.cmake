# Puts the helper's WebAssembly module into the page's template, in place of its mark.
# Usage: cmake -DTEMPLATE=... -DMODULE=... -DPAGE=... -P embedModule.cmake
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
file(WRITE "${PAGE}" "${page}")

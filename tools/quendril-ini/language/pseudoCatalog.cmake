# Writes the pseudo-language of the tests from the template: every message within ⟦ and ⟧, each
# of its {placeholders} within ⁅ and ⁆, its letters accented and the text a third longer, its
# escapes and plural forms as they are. A text a player reads that stands outside a message's
# brackets, or in a placeholder's value outside another message, was built in the code; one whose
# closing bracket is missing was cut. Never a language of the product.
# cmake -DTEMPLATE=quendril.pot -DCATALOG=qps.po -P pseudoCatalog.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/catalogText.cmake)

# The letters and their accented forms, one pair a list item.
set(accents a=á b=ƀ c=ç d=ď e=é f=ƒ g=ğ h=ĥ i=í j=ĵ k=ķ l=ĺ m=ɱ n=ñ o=ö p=þ r=ŕ s=š t=ţ u=ü
    w=ŵ y=ý z=ž A=Å B=Ɓ C=Ç D=Ď E=É F=Ƒ G=Ğ H=Ĥ I=Í J=Ĵ K=Ķ L=Ĺ N=Ñ O=Ö P=Þ R=Ŕ S=Š T=Ţ
    U=Ü W=Ŵ Y=Ý Z=Ž)

# The message's text in the pseudo-language; text is as the catalog writes it, escapes and all.
function(pseudo text out)
    if(text STREQUAL "")
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    # Placeholders and escapes stand apart, untouched; the rest is accented.
    string(REGEX MATCHALL "{[A-Za-z][A-Za-z0-9]*}|${backslash}.|[^{${backslash}]+|." parts "${text}")
    set(result "")
    foreach(part IN LISTS parts)
        if(part MATCHES "^{[A-Za-z][A-Za-z0-9]*}$")
            set(part "⁅${part}⁆")
        elseif(NOT part MATCHES "^${backslash}.$")
            foreach(pair IN LISTS accents)
                string(REPLACE "=" ";" pair "${pair}")
                list(GET pair 0 letter)
                list(GET pair 1 accented)
                string(REPLACE "${letter}" "${accented}" part "${part}")
            endforeach()
        endif()
        string(APPEND result "${part}")
    endforeach()
    # A third longer, inside the brackets; a last line break stays last.
    string(LENGTH "${text}" length)
    math(EXPR padding "(${length} + 2) / 3")
    string(REPEAT "~" ${padding} filler)
    set(ending "")
    if(result MATCHES "^(.*)(${backslash}n)$")
        set(result "${CMAKE_MATCH_1}")
        set(ending "${CMAKE_MATCH_2}")
    endif()
    set(${out} "⟦${result}${filler}⟧${ending}" PARENT_SCOPE)
endfunction()

catalog_lines("${TEMPLATE}" lines)

# Each msgstr of the template is empty: it is written from the msgid (or msgid_plural) read
# before it, whose text may go on over the lines after its keyword.
set(written "")
set(field "")
set(id "")
set(plural "")
set(header ON)
set(headerLines OFF)
foreach(line IN LISTS lines)
    if(headerLines AND line MATCHES "^\"")
        continue() # the template's own header, written anew below
    endif()
    set(headerLines OFF)
    if(line MATCHES "^msgid \"(.*)\"$")
        set(id "${CMAKE_MATCH_1}")
        set(plural "")
        set(field id)
    elseif(line MATCHES "^msgid_plural \"(.*)\"$")
        set(plural "${CMAKE_MATCH_1}")
        set(field plural)
    elseif((field STREQUAL "id" OR field STREQUAL "plural") AND line MATCHES "^\"(.*)\"$")
        string(APPEND ${field} "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^msgstr(${openBracket}([0-9])${closeBracket})? \"\"$")
        set(form "${CMAKE_MATCH_2}")
        set(field "")
        if(header)
            set(header OFF)
            set(headerLines ON)
            string(APPEND written "msgstr \"\"\n\"Language: qps\\n\"\n"
                   "\"Content-Type: text/plain${semicolon} charset=UTF-8\\n\"\n"
                   "\"Plural-Forms: nplurals=2${semicolon} plural=(n != 1)${semicolon}\\n\"\n")
            continue()
        endif()
        if(form STREQUAL "1")
            pseudo("${plural}" translated)
        else()
            pseudo("${id}" translated)
        endif()
        string(APPEND written "msgstr${CMAKE_MATCH_1} \"${translated}\"\n")
        continue()
    endif()
    string(APPEND written "${line}\n")
endforeach()
restored("${written}" written)
write_checked(${CATALOG} "${written}")

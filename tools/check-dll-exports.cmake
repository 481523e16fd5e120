# Checks a Windows DLL from its headers, without running it: it exports
# exactly the module definition's names, undecorated, each under its
# ordinal; it is built for the expected machine; and it imports from
# nothing but the system's own DLLs.
#   cmake -DLIBRARY=wordloom-ko.dll -DDEFINITION=wordloom.def -DOBJDUMP=objdump
#         -DFORMAT=pei-i386 -P check-dll-exports.cmake
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/../cmake)
include(WordloomExports)

set(system_dlls KERNEL32.dll msvcrt.dll)

execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")

set(problems)
if(NOT listing MATCHES "file format ${FORMAT}\n")
    list(APPEND problems "not of file format ${FORMAT}")
endif()

# The name table lists each name with its ordinal less the ordinal base.
set(base)
set(in_names FALSE)
set(exported)
set(imports)
foreach(line IN LISTS lines)
    if(line MATCHES "^Ordinal Base[ \t]+([0-9]+)")
        set(base ${CMAKE_MATCH_1})
    elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
        set(in_names TRUE)
    elseif(in_names AND line MATCHES "^[ \t]+\\[ *([0-9]+)\\] ([^ \t]+)$")
        math(EXPR ordinal "${CMAKE_MATCH_1} + ${base}")
        list(APPEND exported "${CMAKE_MATCH_2}@${ordinal}")
    elseif(in_names)
        set(in_names FALSE)
    endif()
    if(line MATCHES "^[ \t]+DLL Name: (.+)$")
        list(APPEND imports "${CMAKE_MATCH_1}")
    endif()
endforeach()

wordloom_read_exports(${DEFINITION} names ordinals)
set(expected)
foreach(name ordinal IN ZIP_LISTS names ordinals)
    list(APPEND expected "${name}@${ordinal}")
endforeach()
set(missing ${expected})
list(REMOVE_ITEM missing ${exported})
set(extra ${exported})
list(REMOVE_ITEM extra ${expected})
if(missing)
    list(APPEND problems "missing or under another ordinal: ${missing}")
endif()
if(extra)
    list(APPEND problems "not in the definition: ${extra}")
endif()

set(foreign ${imports})
list(REMOVE_ITEM foreign ${system_dlls})
if(foreign)
    list(APPEND problems "imports from ${foreign}")
endif()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "${LIBRARY}:\n  ${text}")
endif()
list(LENGTH exported count)
message(STATUS "${LIBRARY}: ${count} exports by name and ordinal; imports ${imports}")

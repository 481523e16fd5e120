# Checks that a built library exports exactly the names of the module
# definition, and nothing else.
#   cmake -DLIBRARY=libwordloom-ko.so -DDEFINITION=wordloom.def -DNM=nm -P check-exports.cmake
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/../cmake)
include(WordloomExports)

if(NOT NM)
    set(NM nm)
endif()
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(exported)
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ @]+)(@[^ ]*)? ")
        list(APPEND exported ${CMAKE_MATCH_1})
    endif()
endforeach()

wordloom_read_exports(${DEFINITION} expected)
set(missing ${expected})
list(REMOVE_ITEM missing ${exported})
set(extra ${exported})
list(REMOVE_ITEM extra ${expected})

if(missing OR extra)
    message(FATAL_ERROR "exports of ${LIBRARY} differ from the module definition\n"
                        "  missing: ${missing}\n  not in the definition: ${extra}")
endif()
list(LENGTH exported count)
message(STATUS "${LIBRARY}: ${count} exports, as the module definition lists")

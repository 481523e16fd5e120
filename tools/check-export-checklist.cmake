# Checks that every export of the module definition has what
# CONTRIBUTING.md lists under "Adding an export": a declaration in the
# public header, a source file of its own name listed in its subsystem's
# sources.cmake, a section in the reference
# manual, and a use in a fuzz target and in the tests; and that the
# sources keep the include direction CONTRIBUTING.md's house rules give.
#   cmake -DSOURCE_DIR=<checkout> -P check-export-checklist.cmake
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/../cmake)
include(WordloomExports)

wordloom_read_exports(${SOURCE_DIR}/include/wordloom.def exports)

file(READ ${SOURCE_DIR}/include/wordloom.h header)
file(READ ${SOURCE_DIR}/docs/reference.md manual)
file(GLOB source_lists ${SOURCE_DIR}/src/*/sources.cmake)
file(GLOB fuzz_sources ${SOURCE_DIR}/fuzz/*.cpp)
file(GLOB_RECURSE test_sources ${SOURCE_DIR}/tests/*.cpp)

function(read_all out)
    set(text "")
    foreach(file IN LISTS ARGN)
        file(READ ${file} content)
        string(APPEND text "${content}\n")
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
read_all(listed ${source_lists})
read_all(fuzz_text ${fuzz_sources})
read_all(test_text ${test_sources})

set(problems "")
foreach(name IN LISTS exports)
    # A declaration: the name, not part of a longer one, then "(".  A use:
    # the name, not part of a longer one.
    set(declared "(^|[^A-Za-z0-9_])${name} *\\(")
    set(used "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)")
    if(NOT header MATCHES "${declared}")
        string(APPEND problems "\n  ${name}: not declared in include/wordloom.h")
    endif()
    file(GLOB_RECURSE source ${SOURCE_DIR}/src/*/${name}.cpp)
    if(NOT source)
        string(APPEND problems "\n  ${name}: no src/<subsystem>/${name}.cpp")
    elseif(NOT listed MATCHES "/${name}\\.cpp")
        string(APPEND problems "\n  ${name}: ${name}.cpp not listed in its sources.cmake")
    endif()
    if(NOT manual MATCHES "\n### [^\n]*[ *]${name}\\(")
        string(APPEND problems "\n  ${name}: no section in docs/reference.md")
    endif()
    if(NOT fuzz_text MATCHES "${used}")
        string(APPEND problems "\n  ${name}: used by no fuzz target in fuzz/")
    endif()
    if(NOT test_text MATCHES "${used}")
        string(APPEND problems "\n  ${name}: used by no test in tests/")
    endif()
endforeach()

# Subsystems include only core/ and themselves; what two subsystems share
# lives in core/.
file(GLOB subsystem_dirs LIST_DIRECTORIES true ${SOURCE_DIR}/src/*)
foreach(dir IN LISTS subsystem_dirs)
    if(NOT IS_DIRECTORY ${dir})
        continue()
    endif()
    get_filename_component(subsystem ${dir} NAME)
    file(GLOB_RECURSE files ${dir}/*.h ${dir}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"/]+)/.*" "\\1" included "${line}")
            if(NOT included STREQUAL "core" AND NOT included STREQUAL subsystem)
                file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
                string(APPEND problems "\n  ${where}: ${line} (a subsystem includes only core/ and itself)")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "exports missing a step of \"Adding an export\", or includes against the house rules (CONTRIBUTING.md):${problems}")
endif()
list(LENGTH exports count)
message(STATUS "all ${count} exports have every step of \"Adding an export\"")

# Reads the exported names, and optionally their ordinals, from the module
# definition: the lines after EXPORTS of the form "    name  @ordinal".
function(wordloom_read_exports definition out_names)
    file(STRINGS "${definition}" lines)
    set(names)
    set(ordinals)
    set(in_exports FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^EXPORTS")
            set(in_exports TRUE)
        elseif(in_exports AND line MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+@([0-9]+)")
            list(APPEND names "${CMAKE_MATCH_1}")
            list(APPEND ordinals "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    set(${out_names} "${names}" PARENT_SCOPE)
    if(ARGC GREATER 2)
        set(${ARGV2} "${ordinals}" PARENT_SCOPE)
    endif()
endfunction()

# Writes a file with one line per export: prefix, then the line made by
# replacing NAME and ORDINAL in pattern, then suffix.
function(wordloom_write_from_exports definition output prefix pattern suffix)
    wordloom_read_exports("${definition}" names ordinals)
    set(text "${prefix}")
    foreach(name ordinal IN ZIP_LISTS names ordinals)
        string(REPLACE "NAME" "${name}" line "${pattern}")
        string(REPLACE "ORDINAL" "${ordinal}" line "${line}")
        string(APPEND text "${line}\n")
    endforeach()
    string(APPEND text "${suffix}")
    file(CONFIGURE OUTPUT "${output}" CONTENT "${text}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${definition}")
endfunction()

# A linker version script that exports exactly the definition's names and
# hides everything else.
function(wordloom_write_version_script definition output)
    wordloom_write_from_exports("${definition}" "${output}"
        "/* Generated from wordloom.def; do not edit. */\n{\n  global:\n" "    NAME;" "  local:\n    *;\n};\n")
endfunction()

# A Windows module definition for one DLL: the same names, the same ordinals.
function(wordloom_write_windows_def definition library output)
    wordloom_write_from_exports("${definition}" "${output}"
        "; Generated from wordloom.def; do not edit.\nLIBRARY ${library}\nEXPORTS\n" "    NAME @ORDINAL" "")
endfunction()

# The (name, ordinal) pairs as a C++ initializer list, for tests.
function(wordloom_write_export_table definition output)
    wordloom_write_from_exports("${definition}" "${output}"
        "// Generated from wordloom.def; do not edit.\n" "{\"NAME\", ORDINAL}," "")
endfunction()

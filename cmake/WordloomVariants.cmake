# The builds of the library, each named by the suffix of its library
# (libwordloom-<suffix>) and by the variant it selects in the code
# (WORDLOOM_VARIANT_<VARIANT>).  Every folder that makes something per
# build walks WORDLOOM_VARIANTS and asks wordloom_variant_name for the
# variant, so a build is named here only.
set(WORDLOOM_VARIANTS ja ko)
set(wordloom_variant_ko korean)
set(wordloom_variant_ja japanese)

# wordloom_variant_name(<suffix> <out>): korean or japanese.
function(wordloom_variant_name suffix out)
    if(NOT DEFINED wordloom_variant_${suffix})
        message(FATAL_ERROR "no build of the library has the suffix '${suffix}'")
    endif()
    set(${out} ${wordloom_variant_${suffix}} PARENT_SCOPE)
endfunction()

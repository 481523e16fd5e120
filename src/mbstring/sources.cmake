list(APPEND wordloom_sources
    mbstring/mbstrupr.cpp
    mbstring/mbstrlwr.cpp
    mbstring/compare.cpp
    mbstring/compare_sse2.cpp
    mbstring/compare_avx2.cpp
    mbstring/compare_avx512.cpp
    mbstring/mbstrcmp.cpp
    mbstring/mbstricmp.cpp
    mbstring/mbstrncmp.cpp
    mbstring/mbstrnicmp.cpp
    mbstring/lead_runs.cpp
    mbstring/lead_runs_sse2.cpp
    mbstring/lead_runs_avx512.cpp
    mbstring/mbstrstr.cpp
    mbstring/mbstrrev.cpp
    mbstring/mbdelspace1.cpp
    mbstring/mbdelspace3.cpp
)
# Code that reads the build variant, compiled once per build.
list(APPEND wordloom_variant_sources
    mbstring/mbstrtok.cpp
)

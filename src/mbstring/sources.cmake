list(APPEND wordloom_sources
    mbstring/case_walks.cpp
    mbstring/mbstrupr.cpp
    mbstring/mbstrlwr.cpp
    mbstring/mbstrtok.cpp
    mbstring/compare.cpp
    mbstring/compare_vector.cpp
    mbstring/compare_implementations.cpp
    mbstring/mbstrcmp.cpp
    mbstring/mbstricmp.cpp
    mbstring/mbstrncmp.cpp
    mbstring/mbstrnicmp.cpp
    mbstring/mbstrstr.cpp
    mbstring/reverse.cpp
    mbstring/mbstrrev.cpp
    mbstring/mbdelspace1.cpp
    mbstring/mbdelspace3.cpp
)

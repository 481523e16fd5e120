list(APPEND wordloom_sources
    mbstring/case_walks.cpp
    mbstring/mbstrupr.cpp
    mbstring/mbstrlwr.cpp
    mbstring/mbstrtok.cpp
    mbstring/reverse.cpp
    mbstring/mbstrrev.cpp
)
list(APPEND wordloom_built_exports
    mbstrupr mbstrlwr mbstrtok mbstrrev)

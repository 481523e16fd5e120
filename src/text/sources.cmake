list(APPEND wordloom_sources
    text/sentence.cpp
    text/getSF.cpp
    text/boundary.cpp
    text/wordcheck.cpp
)
list(APPEND wordloom_built_exports getSF wordcheck)

list(APPEND wordloom_sources
    text/strword.cpp
    text/sentence.cpp
    text/getSF.cpp
    text/boundary.cpp
    text/wordcheck.cpp
    text/Rekkc.cpp
)
# Code that reads the build variant, compiled once per build.
list(APPEND wordloom_variant_sources
    text/gettoken.cpp
    text/words.cpp
)

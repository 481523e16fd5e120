list(APPEND wordloom_sources
    text/words.cpp
    text/strword.cpp
    text/sentence.cpp
    text/getSF.cpp
    text/boundary.cpp
    text/wordcheck.cpp
    text/gettoken.cpp
    text/Rekkc.cpp
)

list(APPEND wordloom_sources
    search/boyer_moore.cpp
    search/bminitialize.cpp
    search/bminitialize2.cpp
    search/bmstrstr.cpp
    search/bmstrstr2.cpp
)

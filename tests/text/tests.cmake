list(APPEND wordloom_api_test_sources
    text/strword_test.cpp
    text/getSF_test.cpp
    text/wordcheck_test.cpp
    text/gettoken_test.cpp
    text/Rekkc_test.cpp
)
list(APPEND wordloom_internal_test_sources
    text/sentence_test.cpp
)

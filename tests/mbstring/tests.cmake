list(APPEND wordloom_api_test_sources
    mbstring/case_test.cpp
    mbstring/tokenizer_test.cpp
    mbstring/compare_test.cpp
    mbstring/search_test.cpp
    mbstring/reverse_test.cpp
    mbstring/space_test.cpp
)
list(APPEND wordloom_internal_test_sources
    mbstring/full_width_case_test.cpp
    mbstring/compare_implementations_test.cpp
    mbstring/lead_runs_test.cpp
)

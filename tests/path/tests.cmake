list(APPEND wordloom_api_test_sources
    path/split_test.cpp
)

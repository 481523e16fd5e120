list(APPEND wordloom_api_test_sources
    threads/stateless_threads_test.cpp
)

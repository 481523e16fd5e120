list(APPEND wordloom_api_test_sources
    search/bm_test.cpp
)
list(APPEND wordloom_internal_test_sources
    search/bm_slot_test.cpp
    search/find_bytes_test.cpp
    search/probes_test.cpp
)

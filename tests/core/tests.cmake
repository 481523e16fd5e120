list(APPEND wordloom_api_test_sources
    core/identity_test.cpp
    core/constants_test.cpp
    core/position_test.cpp
    core/ctype_test.cpp
)
list(APPEND wordloom_internal_test_sources
    core/tables_test.cpp
    core/charstep_test.cpp
    core/position_reference_test.cpp
    core/kernels_test.cpp
)

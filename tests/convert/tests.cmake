list(APPEND wordloom_api_test_sources convert/convert_test.cpp convert/differential_test.cpp)
# The C library's iconv is the yardstick where there is one.
if(NOT WIN32)
    list(APPEND wordloom_api_test_sources convert/iconv_test.cpp)
endif()
list(APPEND wordloom_internal_test_sources
    convert/jis_to_sjis_test.cpp
    convert/implementations_test.cpp
)

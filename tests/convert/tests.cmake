list(APPEND wordloom_api_test_sources
    convert/convert_test.cpp
    convert/iconv_test.cpp
)
list(APPEND wordloom_internal_test_sources
    convert/jis_to_sjis_test.cpp
)

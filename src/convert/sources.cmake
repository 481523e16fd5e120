list(APPEND wordloom_sources
    convert/euc_to_sjis.cpp
    convert/jis_text_to_sjis.cpp
    convert/euc_sse2.cpp
    convert/jis_sse2.cpp
    convert/euc_avx2.cpp
    convert/euc_avx512.cpp
    convert/jis_avx2.cpp
    convert/jis_avx512.cpp
)
# Code that reads the build variant, compiled once per build.
list(APPEND wordloom_variant_sources
    convert/euc2sjis.cpp
    convert/jis2sjis.cpp
)

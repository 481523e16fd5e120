list(APPEND wordloom_sources
    convert/to_sjis.cpp
    convert/euc2sjis.cpp
    convert/jis2sjis.cpp
)
list(APPEND wordloom_built_exports euc2sjis jis2sjis)

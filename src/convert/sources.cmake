list(APPEND wordloom_sources
    convert/to_sjis.cpp
    convert/euc2sjis.cpp
    convert/jis2sjis.cpp
)

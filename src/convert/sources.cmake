# The Japanese conversions are not built yet; the Korean build's exports
# pass their argument through.
list(APPEND wordloom_korean_sources
    convert/euc2sjis.cpp
    convert/jis2sjis.cpp
)
list(APPEND wordloom_korean_built_exports euc2sjis jis2sjis)

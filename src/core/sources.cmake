list(APPEND wordloom_sources
    core/load.cpp
    core/kernels.cpp
    core/find_bytes.cpp
    core/probes.cpp
    core/block_scan.cpp
    core/block_scan_sse2.cpp
    core/block_scan_avx2.cpp
    core/block_scan_avx512.cpp
    core/mbstrconv.cpp
    core/is_nth_kanji.cpp
    core/is_nth_kanji2.cpp
    core/kpl_nthctype.cpp
)
# The platform's answer to whether the code page has double-byte characters.
if(WIN32)
    list(APPEND wordloom_sources core/platform_win32.cpp)
else()
    list(APPEND wordloom_sources core/platform_posix.cpp)
endif()
# Code that reads the build variant, compiled once per build.
list(APPEND wordloom_variant_sources
    core/CwExType.cpp
    core/GetExDllVersion.cpp
    core/GetLanguage.cpp
    core/position.cpp
    core/casemap.cpp
    core/reverse.cpp
)

list(APPEND wordloom_sources
    core/load.cpp
    core/platform_posix.cpp
    core/position.cpp
    core/CwExType.cpp
    core/GetExDllVersion.cpp
    core/GetLanguage.cpp
    core/mbstrconv.cpp
    core/is_nth_kanji.cpp
    core/is_nth_kanji2.cpp
    core/kpl_nthctype.cpp
)
list(APPEND wordloom_built_exports
    CwExType GetExDllVersion GetLanguage mbstrconv is_nth_kanji is_nth_kanji2 kpl_nthctype)

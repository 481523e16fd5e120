list(APPEND wordloom_sources
    path/pathsplit.cpp
    path/GetFilename.cpp
    path/GetDirectory.cpp
    path/GetExtension.cpp
    path/parse_filename.cpp
)
# The drive and directory services: the POSIX version goes only into the
# shipped libraries; the internal tests link a fake instead.
list(APPEND wordloom_platform_sources path/osfs/osfs_posix.cpp)
# Programs that link a variant's objects directly, such as the fuzz
# targets, need some version of those services too.
set(WORDLOOM_FUZZ_SUPPORT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/osfs/osfs_posix.cpp CACHE INTERNAL "")
list(APPEND wordloom_built_exports GetFilename GetDirectory GetExtension parse_filename)

list(APPEND wordloom_sources
    path/pathsplit.cpp
    path/GetFilename.cpp
    path/GetDirectory.cpp
    path/GetExtension.cpp
    path/parse_filename.cpp
)
# The drive and directory services: the POSIX version goes only into the
# shipped libraries; the internal tests link a fake instead.
if(WIN32)
    set(osfs_source path/osfs/osfs_win32.cpp)
else()
    set(osfs_source path/osfs/osfs_posix.cpp)
endif()
list(APPEND wordloom_platform_sources ${osfs_source})
# Programs that link a variant's objects directly, such as the fuzz
# targets, need some version of those services too.
set(WORDLOOM_FUZZ_SUPPORT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../${osfs_source} CACHE INTERNAL "")

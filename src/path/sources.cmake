list(APPEND wordloom_sources
    path/pathsplit.cpp
    path/GetFilename.cpp
    path/GetDirectory.cpp
    path/GetExtension.cpp
)
# The drive and directory services: the POSIX version goes only into the
# shipped libraries; the internal tests link a fake instead.
if(WIN32)
    set(osfs_source path/osfs/osfs_win32.cpp)
else()
    set(osfs_source path/osfs/osfs_posix.cpp)
endif()
list(APPEND wordloom_platform_sources ${osfs_source})
# Code that reads the build variant, compiled once per build.
list(APPEND wordloom_variant_sources
    path/parse_filename.cpp
)

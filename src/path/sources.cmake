list(APPEND wordloom_sources
    path/pathsplit.cpp
    path/GetFilename.cpp
    path/GetDirectory.cpp
    path/GetExtension.cpp
)
list(APPEND wordloom_built_exports GetFilename GetDirectory GetExtension)

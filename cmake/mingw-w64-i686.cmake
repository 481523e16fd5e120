# Cross-compiles for 32-bit Windows (i686) with Debian's mingw-w64 toolchain
# (g++-mingw-w64-i686-posix); the programs run under 32-bit Wine.  The
# exports keep the C calling convention and their plain names: the module
# definition names them without the "_" that i686 C symbols carry.
set(WORDLOOM_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# Cross-compiles for 64-bit Windows with Debian's mingw-w64 toolchain (the
# POSIX threads variant, for thread_local) and runs the programs it builds
# under Wine.  A toolchain file that sets WORDLOOM_MINGW_PROCESSOR to i686
# first and includes this one builds for 32-bit Windows instead.
if(NOT DEFINED WORDLOOM_MINGW_PROCESSOR)
    set(WORDLOOM_MINGW_PROCESSOR x86_64)
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${WORDLOOM_MINGW_PROCESSOR})
set(triple ${WORDLOOM_MINGW_PROCESSOR}-w64-mingw32)

set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The DLLs and programs carry their C and C++ runtimes, so nothing but the
# system's own DLLs needs to be found when they run.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

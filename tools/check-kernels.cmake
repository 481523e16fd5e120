# Checks which vector kernels a built library holds.  Kernels are named
# after their instruction set (scan_avx2, equal_prefix_sse2, ...).
#   cmake -DLIBRARY=libwordloom-ko.so -DNM=nm -DOBJDUMP=objdump -DEXPECT=none|some -P check-kernels.cmake
# none: a library built without kernels holds no kernel symbol and no
# 256- or 512-bit register.  some: a library built with kernels holds kernel
# symbols, so the check above cannot pass for want of symbols to read.
if(NOT NM)
    set(NM nm)
endif()
if(NOT OBJDUMP)
    set(OBJDUMP objdump)
endif()

execute_process(COMMAND ${NM} -C --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "wl::[a-z0-9_]+_(sse2|avx2|avx512)\\(" kernels "${symbols}")
list(REMOVE_DUPLICATES kernels)

if(EXPECT STREQUAL "some")
    if(NOT kernels)
        message(FATAL_ERROR "${LIBRARY} holds no kernel symbol; is it stripped?")
    endif()
    message(STATUS "${LIBRARY}: kernels ${kernels}")
    return()
endif()

if(kernels)
    message(FATAL_ERROR "${LIBRARY} was built without kernels but holds ${kernels}")
endif()
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${LIBRARY} OUTPUT_VARIABLE code RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*%[yz]mm[0-9]+[^\n]*" wide "${code}")
if(wide)
    list(GET wide 0 first)
    message(FATAL_ERROR "${LIBRARY} was built without kernels but uses 256- or 512-bit registers:\n${first}")
endif()
message(STATUS "${LIBRARY}: no kernel symbol, no 256- or 512-bit register")

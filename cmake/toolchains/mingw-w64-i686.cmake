# Cross build for 32-bit Windows with Debian's MinGW-w64 (i686-w64-mingw32).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VESTRIMO_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# Float arithmetic on SSE2 rather than the x87 unit, whose 80-bit registers round
# intermediates differently: every build then computes the same 32-bit floats, and the
# 32-bit program draws the very pixels the 64-bit one does.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# Cross build for 64-bit Windows with Debian's MinGW-w64 (x86_64-w64-mingw32).
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VESTRIMO_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# 64-bit Wine runs here (32-bit only through QEMU, which the Windows stage of scripts/test
# sets up for its own 32-bit runs): CTest starts the test programs through it.
get_filename_component(CMAKE_CROSSCOMPILING_EMULATOR
                       ${CMAKE_CURRENT_LIST_DIR}/../../scripts/libexec/wine-run ABSOLUTE)

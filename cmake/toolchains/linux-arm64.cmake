# Cross build for 64-bit ARM Linux (Debian's arm64, aarch64-linux-gnu) with Debian's cross
# compilers and the :arm64 development packages installed beside the build machine's own: no
# sysroot, the target's libraries lie in /usr/lib/aarch64-linux-gnu, its headers in /usr/include.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Debian has no aarch64-linux-gnu-pkg-config: the build machine's pkg-config reads the arm64
# .pc files instead of its own.
set(ENV{PKG_CONFIG_LIBDIR}
    /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:/usr/share/pkgconfig)

# CTest runs the test programs through QEMU's user-mode emulator. Without -L: the arm64 loader
# and libraries are where the programs look for them, and a -L tree makes the drawing tests
# hang in Mesa.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)

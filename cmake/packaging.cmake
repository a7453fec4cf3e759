# Packages made by CPack from the install rules. Linux: `cpack -G DEB` gives, as Debian ships
# a library, vestrimo_<version>_<arch>.deb (the programs, menu entry, software-centre
# metadata, icons, manual pages), libvestrimo1_<version>_<arch>.deb (the shared library, named
# after its SONAME, with a shlibs file), libvestrimo-gl3-1_<version>_<arch>.deb (the build for
# OpenGL 3 and ES 3 contexts, likewise) and libvestrimo-dev_<version>_<arch>.deb (headers, the
# library's link, the archive, CMake and pkg-config files, reference, examples), each with its
# copyright file and changelog, laid out as lintian expects. Windows: `cpack -G ZIP`
# gives Vestrimo-<version>-win32.zip or -win64.zip with the program, README and licence.
set(VESTRIMO_PACKAGE_MAINTAINER "The Vestrimo authors <vestrimo@example.org>"
    CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The Vestrimo authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VESTRIMO_PACKAGE_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_ALL Runtime Library Development)
    if(TARGET vestrimo_engine_gl3)
        list(APPEND CPACK_COMPONENTS_ALL LibraryGl3)
    endif()
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # Every package is the target's: natively CPack asks dpkg, a cross build for Linux (arm64)
    # takes the Debian architecture of its triplet.
    if(CMAKE_CROSSCOMPILING)
        execute_process(COMMAND dpkg-architecture -q DEB_HOST_ARCH -t ${CMAKE_LIBRARY_ARCHITECTURE}
                        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VESTRIMO_PACKAGE_MAINTAINER})
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # Depends from the libraries the binaries link (dpkg-shlibdeps).
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # What CPACK_STRIP_FILES leaves: the compiler's notes in the programs and the shared
    # library, debug sections in the static library.
    set(CPACK_VESTRIMO_STRIP ${CMAKE_STRIP})
    set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/strip_packaged.cmake)
    # Both packages come from one source, whose changelog (dist/linux/changelog) each carries.
    set(CPACK_DEBIAN_PACKAGE_SOURCE vestrimo)

    set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME vestrimo)
    # On Wayland compositors that draw no title bar (GNOME, Weston) libdecor draws it through
    # this plugin; without it the window works undecorated there.
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS libdecor-0-plugin-1-cairo)
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION graphics)
    # A description: its summary line, then the text, each line indented by CPack.
    set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "spinning cube demonstration of a small OpenGL scene engine
Vestrimo opens a window in which a cube spins over a dark blue background
with red, green and blue axis lines, one frame every 40 ms. vestrimo-capture
renders the same frames without a display and writes them as PNG images and
an animated GIF.")

    # The shared library's package is named after its SONAME, libvestrimo.so.1. Its shlibs
    # file says that what links it needs this version or a later one of the same package.
    set(vestrimo_library_package libvestrimo${PROJECT_VERSION_MAJOR})
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${vestrimo_library_package})
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
    # The loader's cache is refreshed by dpkg's ldconfig trigger, as Debian's libraries do
    # (dist/linux/library/triggers); lintian warns of maintainer scripts that call ldconfig.
    # CPack writes such scripts for a library under /usr/lib unless postinst and postrm are
    # named among the extra control files; named but absent, they are left out, with a note.
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/dist/linux/library/triggers
        ${PROJECT_BINARY_DIR}/no-ldconfig-scripts/postinst
        ${PROJECT_BINARY_DIR}/no-ldconfig-scripts/postrm)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "Vestrimo scene engine: shared library
Vector and matrix math, a scene graph of cameras, lights and models drawn
with OpenGL 1.1, and a plain-text scene description file.
.
This package holds the shared library that programs built with the engine
load.")

    # The build for OpenGL 3 and ES 3 contexts, packaged as the other library is.
    set(vestrimo_gl3_package libvestrimo-gl3-${PROJECT_VERSION_MAJOR})
    set(CPACK_DEBIAN_LIBRARYGL3_PACKAGE_NAME ${vestrimo_gl3_package})
    set(CPACK_DEBIAN_LIBRARYGL3_PACKAGE_SECTION libs)
    set(CPACK_DEBIAN_LIBRARYGL3_PACKAGE_CONTROL_EXTRA
        ${CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA})
    set(CPACK_DEBIAN_LIBRARYGL3_DESCRIPTION "Vestrimo scene engine: shared library for OpenGL 3 and ES 3
Vector and matrix math, a scene graph of cameras, lights and models, and a
plain-text scene description file.
.
This package holds the engine's build that draws with shaders in OpenGL 3.0
or later core-profile contexts and OpenGL ES 3.0 or later contexts, for
programs that make such a context.")

    # The link, headers and archive: building against the engine needs the shared libraries
    # of this very version, and OpenGL's and GLU's development files.
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvestrimo-dev)
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
    set(vestrimo_dev_depends "${vestrimo_library_package} (= ${PROJECT_VERSION})")
    if(TARGET vestrimo_engine_gl3)
        string(APPEND vestrimo_dev_depends ", ${vestrimo_gl3_package} (= ${PROJECT_VERSION})")
    endif()
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
        "${vestrimo_dev_depends}, libgl-dev, libglu1-mesa-dev | libglu-dev")
    set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Vestrimo scene engine: development files
Vector and matrix math, a scene graph of cameras, lights and models drawn
with OpenGL 1.1, and a plain-text scene description file.
.
This package holds the headers, the shared libraries' links, the static
archive, the API reference and example programs. Use it from CMake with
find_package(Vestrimo) and the target Vestrimo::engine (or
Vestrimo::engine_static, or Vestrimo::engine_gl3 for OpenGL 3 and ES 3
contexts), or through pkg-config --cflags --libs vestrimo (or
vestrimo-static, vestrimo-gl3).")
endif()

include(CPack)

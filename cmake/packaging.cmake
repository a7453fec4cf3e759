# Packages made by CPack from the install rules. Linux: `cpack -G DEB` gives
# vestrimo_<version>_<arch>.deb (the programs, menu entry, software-centre metadata, icons,
# manual pages) and vestrimo-dev_<version>_<arch>.deb (the engine for other projects), each
# with its copyright file and changelog, laid out as lintian expects. Windows: `cpack -G ZIP`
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
    set(CPACK_COMPONENTS_ALL Runtime Development)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VESTRIMO_PACKAGE_MAINTAINER})
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # Depends from the libraries the binaries link (dpkg-shlibdeps).
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # What CPACK_STRIP_FILES leaves: the compiler's notes in the programs, debug sections in
    # the static library.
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

    # The static engine has no binaries to compute Depends from; a consumer links OpenGL and
    # GLU, so it needs their development files.
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME vestrimo-dev)
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libgl-dev, libglu1-mesa-dev | libglu-dev")
    set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Vestrimo scene engine: static library and headers
Vector and matrix math, a scene graph of cameras, lights and models drawn
with OpenGL 1.1, and a plain-text scene description file. Use it from CMake
with find_package(Vestrimo) and the target Vestrimo::engine, or through
pkg-config --cflags --libs vestrimo.")
endif()

include(CPack)

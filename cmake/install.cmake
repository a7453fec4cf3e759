# What `cmake --install` puts where. On Linux: the two programs with their menu entry, icons,
# manual pages and documents (component Runtime, when VESTRIMO_PROGRAMS builds them), the
# engine's shared library (component Library), and the engine for other projects: headers
# under include/vestrimo/, the shared library's link, the static library, a CMake package and
# pkg-config files (component Development). A Windows build installs the program and its
# documents only.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Debian's multiarch layout: the library, its CMake package and its pkg-config file go to
# lib/<triplet> (lib/x86_64-linux-gnu), where Debian's compiler, CMake and pkg-config look under
# /usr and /usr/local alike. GNUInstallDirs picks it only when the prefix is /usr at configure
# time, but the Debian packages are made from the very build that `cmake --install --prefix`
# installs anywhere, so on Debian and its derivatives the plain default "lib" becomes
# lib/<triplet> whatever the prefix; any other CMAKE_INSTALL_LIBDIR is kept. A cross build for
# Linux (arm64) takes its target's triplet, as Debian's cross-built packages do.
# Only our own build changes the cache: as another project's part we keep its choice.
if(PROJECT_IS_TOP_LEVEL AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_LIBRARY_ARCHITECTURE
   AND EXISTS /etc/debian_version AND CMAKE_INSTALL_LIBDIR STREQUAL "lib")
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
        CACHE PATH "Object code libraries (lib/${CMAKE_LIBRARY_ARCHITECTURE})" FORCE)
endif()

if(WIN32)
    # The program and the capture tool that shows its frames; a library-only configuration
    # may leave them out.
    foreach(program vestrimo vestrimo-capture)
        if(TARGET ${program})
            install(TARGETS ${program} RUNTIME DESTINATION . COMPONENT Runtime)
        endif()
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .
            COMPONENT Runtime)
    return()
endif()

# Manual pages and the changelog are installed compressed, as Debian has them: gzip -9n stores
# no name and no time stamp, so the same text always gives the same bytes.
find_program(VESTRIMO_GZIP gzip REQUIRED)
set(vestrimo_gzipped)
function(vestrimo_gzip source output)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${VESTRIMO_GZIP} -9n -c ${source} > ${output}
                       DEPENDS ${source} VERBATIM)
    set(vestrimo_gzipped ${vestrimo_gzipped} ${output} PARENT_SCOPE)
endfunction()

# ---- The programs, their menu entry, icons, manual pages and documents.

if(VESTRIMO_PROGRAMS)
    install(TARGETS vestrimo vestrimo-capture RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
            COMPONENT Runtime)
    # The menu entry and what software centres show, both under the program's reverse-DNS id.
    install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/org.example.Vestrimo.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)
    install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/org.example.Vestrimo.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT Runtime)

    # The 32-bit images of the window's own icon, as res/icon_generator wrote them (the build
    # machine's generator in a cross build): one source for the pictures. These are every size
    # the icon has at 32 bits.
    foreach(size 16 24 32 48 256)
        install(FILES ${VESTRIMO_ICON_DIR}/app_icon_${size}_32.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME vestrimo.png COMPONENT Runtime)
    endforeach()
    # The manual pages carry the project's version, filled in here rather than typed again.
    foreach(page vestrimo.1 vestrimo-capture.1)
        configure_file(${PROJECT_SOURCE_DIR}/dist/linux/${page}.in
                       ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
        vestrimo_gzip(${PROJECT_BINARY_DIR}/man/${page} ${PROJECT_BINARY_DIR}/man/${page}.gz)
        install(FILES ${PROJECT_BINARY_DIR}/man/${page}.gz
                DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/README.md
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vestrimo COMPONENT Runtime)
endif()
vestrimo_gzip(${PROJECT_SOURCE_DIR}/dist/linux/changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/doc)
add_custom_target(vestrimo_compressed_docs ALL DEPENDS ${vestrimo_gzipped})

# Each package's documents: the changelog and the licence as a machine-readable copyright file
# (dist/linux/copyright, the terms of LICENSE), which is what Debian looks for. GNUInstallDirs
# would name the folder after the project (Vestrimo); the packages are vestrimo, libvestrimo1
# and libvestrimo-dev. LICENSE itself goes to installed trees alone (component Licence, which
# no package holds): in a package the copyright file already carries its text.
set(vestrimo_package_components libvestrimo-dev:Development)
if(VESTRIMO_SHARED_ENGINE)
    list(APPEND vestrimo_package_components libvestrimo${PROJECT_VERSION_MAJOR}:Library)
endif()
if(TARGET vestrimo_engine_gl3)
    list(APPEND vestrimo_package_components libvestrimo-gl3-${PROJECT_VERSION_MAJOR}:LibraryGl3)
endif()
if(VESTRIMO_PROGRAMS)
    list(APPEND vestrimo_package_components vestrimo:Runtime)
endif()
foreach(package_component ${vestrimo_package_components})
    string(REPLACE ":" ";" package_component ${package_component})
    list(GET package_component 0 package)
    list(GET package_component 1 component)
    install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/copyright ${PROJECT_BINARY_DIR}/doc/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vestrimo COMPONENT Licence)

# ---- The engine for other projects.

# The headers written by cmake/public_headers.cmake, as a consumer includes them
# (<vestrimo/scene/scene.h>).
foreach(header ${vestrimo_public_headers})
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${PROJECT_BINARY_DIR}/include/vestrimo/${header}
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vestrimo/${folder} COMPONENT Development)
endforeach()

# The shared library libvestrimo.so.1 (its own component, Debian's libvestrimo1) with the
# link libvestrimo.so for building against it, known to consumers as Vestrimo::engine; the
# static archive libvestrimo.a, position-independent so that it links into a consumer's own
# shared object, as Vestrimo::engine_static. A shared library is not run: no execute bit.
set_target_properties(vestrimo_engine PROPERTIES EXPORT_NAME engine_static)
install(TARGETS vestrimo_engine EXPORT VestrimoTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(VESTRIMO_SHARED_ENGINE)
    set_target_properties(vestrimo_engine_shared PROPERTIES EXPORT_NAME engine)
    install(TARGETS vestrimo_engine_shared EXPORT VestrimoTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Library
                    NAMELINK_COMPONENT Development
                    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
            INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()
# The build for OpenGL 3 and ES 3 contexts, libvestrimo-gl3.so.1 (Debian's libvestrimo-gl3-1),
# as Vestrimo::engine_gl3; the same headers.
if(TARGET vestrimo_engine_gl3)
    install(TARGETS vestrimo_engine_gl3 EXPORT VestrimoTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT LibraryGl3
                    NAMELINK_COMPONENT Development
                    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
            INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()

set(vestrimo_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vestrimo)
install(EXPORT VestrimoTargets NAMESPACE Vestrimo:: DESTINATION ${vestrimo_cmake_dir}
        COMPONENT Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VestrimoConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/cmake/VestrimoConfig.cmake
                              INSTALL_DESTINATION ${vestrimo_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/VestrimoConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/VestrimoConfig.cmake
              ${PROJECT_BINARY_DIR}/cmake/VestrimoConfigVersion.cmake
        DESTINATION ${vestrimo_cmake_dir} COMPONENT Development)

# The examples, whole programs that build against the installed engine, in the development
# package's documents; the API reference goes beside them (doc/reference).
install(FILES ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt ${PROJECT_SOURCE_DIR}/examples/Makefile
              ${PROJECT_SOURCE_DIR}/examples/scene_round_trip.cpp
              ${PROJECT_SOURCE_DIR}/examples/glfw_cube.cpp ${PROJECT_SOURCE_DIR}/examples/sdl2_cube.cpp
              ${PROJECT_SOURCE_DIR}/examples/glfw_core_cube.cpp
              ${PROJECT_SOURCE_DIR}/examples/sdl2_es_cube.cpp
              ${PROJECT_SOURCE_DIR}/examples/own_triangle.h
              ${PROJECT_SOURCE_DIR}/examples/save_frame.h
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libvestrimo-dev/examples COMPONENT Development)

# The .pc files find their prefix from where they lie, so the installed tree can be moved.
# vestrimo.pc gives the shared library, vestrimo-static.pc the archive, vestrimo-gl3.pc the
# build for OpenGL 3 and ES 3 contexts.
file(RELATIVE_PATH vestrimo_pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" vestrimo_pc_to_prefix "${vestrimo_pc_to_prefix}")
set(vestrimo_pc_files vestrimo vestrimo-static)
if(TARGET vestrimo_engine_gl3)
    list(APPEND vestrimo_pc_files vestrimo-gl3)
endif()
foreach(pc ${vestrimo_pc_files})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc
                   @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc
            DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
endforeach()

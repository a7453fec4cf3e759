# What `cmake --install` puts where. On Linux: the two programs with their menu entry, icons,
# manual pages and documents (component Runtime), and the engine for other projects: headers
# under include/vestrimo/, the static library, a CMake package and a pkg-config file
# (component Development). A Windows build installs the program and its documents only.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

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

# ---- The programs, their menu entry, icons, manual pages and documents.

install(TARGETS vestrimo vestrimo-capture RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/vestrimo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)

# The 32-bit images of the window's own icon, as res/icon_generator wrote them: one source for
# the pictures. These are every size the icon has at 32 bits.
foreach(size 16 24 32 48 256)
    install(FILES ${PROJECT_BINARY_DIR}/res/icon/app_icon_${size}_32.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME vestrimo.png COMPONENT Runtime)
endforeach()

# The manual pages carry the project's version, filled in here rather than typed again.
foreach(page vestrimo.1 vestrimo-capture.1)
    configure_file(${PROJECT_SOURCE_DIR}/dist/linux/${page}.in ${PROJECT_BINARY_DIR}/man/${page}
                   @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT Runtime)
endforeach()

# GNUInstallDirs would name the folder after the project (Vestrimo); the package is vestrimo.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vestrimo COMPONENT Runtime)

# ---- The engine for other projects.

# A consumer writes #include <vestrimo/scene/scene.h>. Inside the tree the headers include one
# another from the source root ("math/vec3.h"); their installed copies say <vestrimo/math/vec3.h>
# instead, so that a consumer's include path gets include/ alone and no folder named math/,
# scene/ or platform/ that could hide one of its own. Installed: the headers of math/, scene/
# and engine/ and every header of ours they include (the platform's type declarations), no
# more. scene/color.h is a helper of the scene's sources, not part of the interface.
file(GLOB vestrimo_header_queue RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/math/*.h ${PROJECT_SOURCE_DIR}/scene/*.h
     ${PROJECT_SOURCE_DIR}/engine/*.h)
list(REMOVE_ITEM vestrimo_header_queue scene/color.h)
set(vestrimo_public_headers)
while(vestrimo_header_queue)
    list(POP_FRONT vestrimo_header_queue header)
    if(header IN_LIST vestrimo_public_headers)
        continue()
    endif()
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${header})
        message(FATAL_ERROR "installed header included but not found: ${header}")
    endif()
    list(APPEND vestrimo_public_headers ${header})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${header})

    file(READ ${PROJECT_SOURCE_DIR}/${header} text)
    string(REGEX MATCHALL "#include \"[^\"]+\"" includes "${text}")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" included "${line}")
        list(APPEND vestrimo_header_queue ${included})
    endforeach()
    string(REGEX REPLACE "#include \"([^\"]+)\"" "#include <vestrimo/\\1>" text "${text}")
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/include/vestrimo/${header} CONTENT "${text}")

    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${PROJECT_BINARY_DIR}/include/vestrimo/${header}
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vestrimo/${folder} COMPONENT Development)
endwhile()

# Installed as libvestrimo.a and known to consumers as Vestrimo::engine.
set_target_properties(vestrimo_engine PROPERTIES OUTPUT_NAME vestrimo EXPORT_NAME engine)
install(TARGETS vestrimo_engine EXPORT VestrimoTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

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

# The .pc file finds its prefix from where it lies, so the installed tree can be moved.
file(RELATIVE_PATH vestrimo_pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" vestrimo_pc_to_prefix "${vestrimo_pc_to_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/vestrimo.pc.in
               ${PROJECT_BINARY_DIR}/pkgconfig/vestrimo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/vestrimo.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)

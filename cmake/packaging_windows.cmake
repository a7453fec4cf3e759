# The Windows installer, made with NSIS (makensis, which Linux has too) from
# dist/windows/vestrimo.nsi: `cmake --build <build> --target installer` gives
# Vestrimo-<version>-win32-setup.exe or -win64-setup.exe in the build folder. It installs what
# the zip holds: the install rules' Runtime component, staged here first (stripped, as CPack
# does for the zip).
find_program(VESTRIMO_MAKENSIS makensis DOC "NSIS compiler for the Windows installer")
if(NOT VESTRIMO_MAKENSIS OR NOT TARGET vestrimo OR NOT TARGET vestrimo-capture)
    return()
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(bits 64)
else()
    set(bits 32)
endif()
set(stage ${PROJECT_BINARY_DIR}/installer-stage)
set(VESTRIMO_INSTALLER ${PROJECT_BINARY_DIR}/Vestrimo-${PROJECT_VERSION}-win${bits}-setup.exe)

add_custom_target(installer
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${stage}
            --component Runtime --strip
    COMMAND ${VESTRIMO_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DBITS=${bits}
            -DSTAGE=${stage} -DICON=${VESTRIMO_WINDOWS_RESOURCE_DIR}/vestrimo.ico
            -DOUTFILE=${VESTRIMO_INSTALLER} ${PROJECT_SOURCE_DIR}/dist/windows/vestrimo.nsi
    BYPRODUCTS ${VESTRIMO_INSTALLER}
    COMMENT "Making ${VESTRIMO_INSTALLER}"
    VERBATIM)
add_dependencies(installer vestrimo vestrimo-capture)

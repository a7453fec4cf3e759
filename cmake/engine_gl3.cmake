# The engine's build for OpenGL 3 and ES 3 contexts: a core profile of OpenGL 3.0 or later, or
# OpenGL ES 3.0 or later, where the fixed-function build draws nothing. The same sources are
# compiled against our OpenGL 1.1 layer's GL/gl.h (gl11/), which draws with shaders in the
# context the program made current, and linked as the shared library libvestrimo-gl3.so.1,
# known to consumers as Vestrimo::engine_gl3 (pkg-config vestrimo-gl3). The layer is linked
# into it and hidden: the library exports the same names as libvestrimo.so.1.
# Built with our programs, and in a library-only build where the layer's OpenGL ES library
# (libGLESv2) is found; VESTRIMO_ENGINE_GL3=OFF leaves it out.
# Its sources, which the cube benchmark compiles too, whether the library is built or not.
get_target_property(VESTRIMO_ENGINE_GL3_SOURCES vestrimo_engine SOURCES)
list(TRANSFORM VESTRIMO_ENGINE_GL3_SOURCES REPLACE "context_check\\.cpp$"
     "context_check_hosted.cpp")
list(TRANSFORM VESTRIMO_ENGINE_GL3_SOURCES REPLACE "gl_calls\\.cpp$" "gl_calls_hosted.cpp")

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
    pkg_check_modules(VESTRIMO_GLESV2 QUIET glesv2)
endif()
option(VESTRIMO_ENGINE_GL3 "Build the engine for OpenGL 3 and ES 3 contexts (needs libGLESv2)"
       ON)
if(VESTRIMO_ENGINE_GL3 AND NOT VESTRIMO_GLESV2_FOUND)
    if(VESTRIMO_PROGRAMS)
        message(FATAL_ERROR "The OpenGL 1.1 layer needs OpenGL ES 3 (libgles-dev), not found")
    endif()
    message(STATUS "libGLESv2 not found: the engine for OpenGL 3 and ES 3 (vestrimo-gl3) is "
                   "not built")
    set(VESTRIMO_ENGINE_GL3 OFF)
endif()
if(NOT VESTRIMO_ENGINE_GL3)
    return()
endif()

add_library(vestrimo_engine_gl3 SHARED ${VESTRIMO_ENGINE_GL3_SOURCES})
# The layer privately: its GL/gl.h is for the engine's sources only; a consumer's own OpenGL
# calls see the system's.
vestrimo_engine_properties(vestrimo_engine_gl3 PRIVATE vestrimo_gl11)
set_target_properties(vestrimo_engine_gl3 PROPERTIES OUTPUT_NAME vestrimo-gl3
                                                     EXPORT_NAME engine_gl3)
vestrimo_shared_engine_properties(vestrimo_engine_gl3)
add_library(Vestrimo::engine_gl3 ALIAS vestrimo_engine_gl3)
# In another project's build it is made only when that project links it.
if(NOT PROJECT_IS_TOP_LEVEL)
    set_target_properties(vestrimo_engine_gl3 PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

# The OpenGL 1.1 layer's shaders, written once in gl11/shaders/: the bodies that every shading
# language the layer may find shares, and the first lines for GLSL ES 3.00. The layer compiles
# them from a header made from them; the web page's early script starts compiling the same
# program while the program loads, so the two must never differ.
include_guard(GLOBAL)

# Sets, in the caller's scope:
# - VESTRIMO_GL11_<PART> to the text of each part (ES3_PREAMBLE, VERTEX_BODY, FRAGMENT_BODY),
#   and VESTRIMO_GL11_<PART>_JS to it as a JavaScript string literal;
# - the attributes' names (the vertex shader's) and the places they are bound to before
#   linking, as GLSL below 3.30 has no layout qualifiers: VESTRIMO_GL11_POSITION_NAME and
#   _PLACE, VESTRIMO_GL11_COLOR_NAME and _PLACE.
# CMake configures again when a shader changes.
function(vestrimo_gl11_shader_text)
    foreach(part es3_preamble vertex fragment)
        set(file ${PROJECT_SOURCE_DIR}/gl11/shaders/${part}.glsl)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
        file(READ ${file} text)
        string(TOUPPER ${part} name)
        if(NOT part STREQUAL "es3_preamble")
            string(APPEND name _BODY)
        endif()
        set(js "${text}")
        string(REPLACE "\\" "\\\\" js "${js}")
        string(REPLACE "'" "\\'" js "${js}")
        string(REPLACE "\n" "\\n" js "${js}")
        set(VESTRIMO_GL11_${name} "${text}" PARENT_SCOPE)
        set(VESTRIMO_GL11_${name}_JS "'${js}'" PARENT_SCOPE)
    endforeach()
    set(VESTRIMO_GL11_POSITION_NAME vestrimo_position PARENT_SCOPE)
    set(VESTRIMO_GL11_POSITION_PLACE 0 PARENT_SCOPE)
    set(VESTRIMO_GL11_COLOR_NAME vestrimo_color PARENT_SCOPE)
    set(VESTRIMO_GL11_COLOR_PLACE 1 PARENT_SCOPE)
endfunction()

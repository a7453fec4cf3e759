# The engine's headers as a consumer includes them, in the build's include/vestrimo/: what the
# install rules install, and what a project that adds ours as a subproject includes from here.
# A consumer writes #include <vestrimo/scene/scene.h>. Inside the tree the headers include one
# another from the source root ("math/vec3.h"); their installed copies say <vestrimo/math/vec3.h>
# instead, so that a consumer's include path gets include/ alone and no folder named math/,
# scene/ or platform/ that could hide one of its own. Installed: the headers of math/, scene/
# and engine/ and every header of ours they include (the platform's type declarations), no
# more. scene/color.h and scene/gl_calls.h are helpers of the sources, not part of the interface;
# vestrimo_api.h is written by the build (VESTRIMO_CONFIG_DIR).
file(GLOB vestrimo_header_queue RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/math/*.h ${PROJECT_SOURCE_DIR}/scene/*.h
     ${PROJECT_SOURCE_DIR}/engine/*.h)
list(REMOVE_ITEM vestrimo_header_queue scene/color.h scene/gl_calls.h)
set(vestrimo_public_headers)
while(vestrimo_header_queue)
    list(POP_FRONT vestrimo_header_queue header)
    if(header IN_LIST vestrimo_public_headers)
        continue()
    endif()
    if(EXISTS ${PROJECT_SOURCE_DIR}/${header})
        set(header_path ${PROJECT_SOURCE_DIR}/${header})
    elseif(EXISTS ${VESTRIMO_CONFIG_DIR}/${header})
        set(header_path ${VESTRIMO_CONFIG_DIR}/${header})
    else()
        message(FATAL_ERROR "installed header included but not found: ${header}")
    endif()
    list(APPEND vestrimo_public_headers ${header})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header_path})

    file(READ ${header_path} text)
    string(REGEX MATCHALL "#include \"[^\"]+\"" includes "${text}")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" included "${line}")
        list(APPEND vestrimo_header_queue ${included})
    endforeach()
    string(REGEX REPLACE "#include \"([^\"]+)\"" "#include <vestrimo/\\1>" text "${text}")
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/include/vestrimo/${header} CONTENT "${text}")
endwhile()

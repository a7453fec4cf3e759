# The web build: Debian's Emscripten (emcc, em++) and its CMake platform file. The programs
# are .js files with a .wasm beside them; the engine draws through our OpenGL 1.1 subset over
# WebGL 2 (gl11/), so no system OpenGL, X11, EGL, PNG or GIF is looked for.
# Debian's emcc finds its JavaScript optimiser's parser (acorn) through NODE_PATH, which the
# optimised builds need.
if(NOT DEFINED ENV{NODE_PATH})
    set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

// Redirects a program's own calls into a system DLL: the module's import address table entry
// for one function is overwritten, so every call the module makes through it reaches the
// replacement. Used by vestrimo-capture and the tests to see SwapBuffers and OpenGL calls.
#pragma once

#include <windows.h>

// Points `module`'s import of `function` from `dll` (case ignored, e.g. "gdi32.dll") at
// `replacement`. Returns what the entry held before, or null if the module imports no such
// function by name (nothing is changed then).
void* ReplaceImport(HMODULE module, const char* dll, const char* function, void* replacement);

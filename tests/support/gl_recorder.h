// Records the OpenGL and GLU calls the engine makes, in order and with their arguments,
// while every call still reaches the real library.
//
// Test executables link gl_recorder.cpp as an object: its definitions of glBegin, glVertex3f
// and the rest take the place of the library's symbols for the code linked with them, and
// forward each call to the real one in libGL or libGLU after recording it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace glrec {

struct Call {
    std::string name;          // "glVertex3f"
    std::vector<double> args;  // numbers in call order; arrays flattened
    std::string text;          // "glVertex3f(1, -1, 1)", enumerants by name
};

// Forgets what was recorded and starts recording.
void Start();
// Stops recording and returns the calls as text, one per call.
std::vector<std::string> Stop();
// Stops recording and returns the calls in full.
std::vector<Call> StopCalls();

// The calls that body makes, as text.
template <typename F>
std::vector<std::string> Record(F&& body) {
    Start();
    std::forward<F>(body)();
    return Stop();
}

}  // namespace glrec

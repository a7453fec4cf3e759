// How a desktop backend reports a failed OpenGL step: the engine goes on without drawing and
// reports nothing itself, so one line on standard error keeps it from passing for success.
#pragma once

#include <cerrno>
#include <cstdio>

inline void SayWhy(const char* what) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
}

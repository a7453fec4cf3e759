/* swap_stamps: preloaded into the program a benchmark watches, it appends the CLOCK_MONOTONIC
 * time of every buffer swap, once the swap has returned, to the file VESTRIMO_SWAP_STAMPS
 * names, one line of nanoseconds each. The same observation of X11 frames (glXSwapBuffers) and
 * Wayland frames (eglSwapBuffers), where no window system offers one for both. */
#define _GNU_SOURCE
#include <EGL/egl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

/* The next definitions of the two swaps, as dlsym hands them over: through an object pointer,
 * as POSIX has it. */

static void Stamp(void) {
    static FILE* out;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (out == NULL) {
        const char* path = getenv("VESTRIMO_SWAP_STAMPS");
        if (path == NULL || (out = fopen(path, "w")) == NULL) {
            return;
        }
        setvbuf(out, NULL, _IOLBF, 0);
    }
    fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
}

EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
    static EGLBoolean (*real)(EGLDisplay, EGLSurface);
    if (real == NULL) {
        *(void**)&real = dlsym(RTLD_NEXT, "eglSwapBuffers");
    }
    const EGLBoolean result = real(display, surface);
    Stamp();
    return result;
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static void (*real)(Display*, GLXDrawable);
    if (real == NULL) {
        *(void**)&real = dlsym(RTLD_NEXT, "glXSwapBuffers");
    }
    real(display, drawable);
    Stamp();
}

// Pbuffer surfaces with an OpenGL ES 3.0, a desktop OpenGL (compatibility) or an OpenGL 3.3
// core-profile context on Mesa's surfaceless EGL platform, all on one display, so that one test
// can draw the same case through the OpenGL 1.1 layer and through Mesa's own OpenGL 1.1 and
// compare the pixels (GlTestContext is the desktop one). Same configuration for all: RGBA 8
// bits, 16-bit depth, 1 stencil bit, as the reference program uses.
#pragma once

enum class GlFlavour { ES3, DESKTOP, CORE };

class EglTestSurface {
public:
    // Aborts the test program if the context cannot be made.
    EglTestSurface(GlFlavour flavour, int width, int height);
    // Destroys context and surface; the display stays (ending it races Mesa's exit handlers).
    ~EglTestSurface();
    EglTestSurface(const EglTestSurface&) = delete;
    EglTestSurface& operator=(const EglTestSurface&) = delete;

    // Makes this context current on the thread, and no context of the other flavour.
    void MakeCurrent();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GlFlavour flavour_;
    int width_;
    int height_;
    void* surface_ = nullptr;
    void* context_ = nullptr;
};

// Releases whatever context is current on the thread, of either flavour.
void ReleaseEglContexts();

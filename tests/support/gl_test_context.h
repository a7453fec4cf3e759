// A real OpenGL compatibility context for tests that need one but no window of their own,
// made current on the calling thread: on Linux EGL on Mesa's surfaceless platform with a
// small pbuffer, on Windows WGL on a hidden window.
#pragma once

class GlTestContext {
public:
    // Creates the context and makes it current; aborts the test program if it cannot.
    explicit GlTestContext(int width = 64, int height = 64);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    // The window system's handles: on Linux the EglTestSurface in surface_; on Windows the
    // hidden window, its device context and the WGL context.
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    int width_;
    int height_;
};

// One context for the whole test program, made current on first use and never ended, its
// driver kept loaded: tearing Mesa down at exit, after drawing, races its own exit handlers.
void UseSharedGlTestContext();

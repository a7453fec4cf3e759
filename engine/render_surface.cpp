// The engine's hold on the host window: the pixel format, the rendering context and the
// buffer swap, the only calls of the engine into the window system (GDI and WGL). A library of
// their own (vestrimo_engine_window): the installed engine draws in a context its user made.
#include <GL/gl.h>

#include "engine/render_engine.h"
#include "platform/windows_api/windows_api.h"

namespace {

// The descriptor's fixed header, every other field 0; constant, so it holds from the start.
constexpr PIXELFORMATDESCRIPTOR DescriptorHeader() {
    PIXELFORMATDESCRIPTOR d{};
    d.nSize = 40;
    d.nVersion = 1;
    d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    d.iPixelType = PFD_TYPE_RGBA;
    return d;
}

}  // namespace

int RenderEngine::Create(HWND window, unsigned int width, unsigned int height, int depthBits,
                         int colorBits) {
    // One descriptor for the whole run. Its header is fixed from the start; the rest is
    // described by the first call, and later calls ask for the same format whatever they get.
    static PIXELFORMATDESCRIPTOR descriptor = DescriptorHeader();
    static bool described = false;
    if (!described) {
        descriptor.cColorBits = static_cast<BYTE>(colorBits);
        descriptor.cDepthBits = static_cast<BYTE>(depthBits);
        descriptor.cStencilBits = 1;
        descriptor.iLayerType = PFD_MAIN_PLANE;
        described = true;
    }

    // Each handle goes into its field as soon as it exists, so a failure leaves what the
    // earlier steps obtained.
    deviceContext = GetDC(window);
    if (deviceContext == nullptr) {
        Destroy();
        return 0;
    }
    // Not tested here: a format of 0 is refused by SetPixelFormat.
    int format = ChoosePixelFormat(deviceContext, &descriptor);
    if (SetPixelFormat(deviceContext, format, &descriptor) == 0) {
        Destroy();
        return 0;
    }
    glContext = wglCreateContext(deviceContext);
    if (glContext == nullptr) {
        Destroy();
        return 0;
    }
    if (wglMakeCurrent(deviceContext, glContext) == 0) {
        Destroy();
        return 0;
    }
    Resize(width, height);
    return 1;
}

void RenderEngine::Present() {
    glFlush();
    SwapBuffers(deviceContext);
}

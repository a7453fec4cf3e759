// Rendering context of RenderEngine: pixel format, context, default state, projection,
// clear and present. The context is made once on the host window and kept for the run;
// the scene list lives in scene_list.cpp.
#include <GL/gl.h>
#include <GL/glu.h>

#include "engine/render_engine.h"
#include "platform/wgl.h"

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

void RenderEngine::InitState() {
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_FLAT);
    // Lighting stays off for the whole run; materials and lights switch the rest.
    glDisable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glLineWidth(1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void RenderEngine::Resize(unsigned int width, unsigned int height) {
    if (height == 0) {
        height = 1;
    }
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Near and far are the float constants of the 32-bit build, widened as they stand.
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    gluPerspective(45.0, aspect, static_cast<double>(0.1f), static_cast<double>(100.1f));
    // The scene graph builds its matrices on the model-view stack from the identity.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Called by every failure path of Create. It releases nothing: the handles stay in their
// fields for the rest of the run, as after a success.
void RenderEngine::Destroy() {}

void RenderEngine::Clear(int colorBuffer, int depthBuffer) {
    GLbitfield mask = colorBuffer != 0 ? GL_COLOR_BUFFER_BIT : 0;
    if (depthBuffer != 0) {
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // Made even with an empty mask; the stencil buffer is never cleared.
    glClear(mask);
}

void RenderEngine::Clear() {
    Clear(1, 1);
}

void RenderEngine::Present() {
    glFlush();
    SwapBuffers(deviceContext);
}

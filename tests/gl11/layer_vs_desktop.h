// A fresh pair of contexts for one comparison: the layer on an OpenGL ES 3.0 surface and
// Mesa's desktop OpenGL on a surface of the same size. Each draws the same function through
// its own function table and hands back the picture.
#pragma once

#include "gl11/gl11_context.h"
#include "tests/gl11/gl_api.h"
#include "tests/gl11/rgba_image.h"
#include "tests/support/egl_test_surface.h"

class LayerVersusDesktop {
public:
    LayerVersusDesktop(int width, int height);
    ~LayerVersusDesktop();
    LayerVersusDesktop(const LayerVersusDesktop&) = delete;
    LayerVersusDesktop& operator=(const LayerVersusDesktop&) = delete;

    // False if the layer's context could not be made.
    bool ready() const { return layer_ != nullptr; }
    // Makes the layer's context current and runs draw through the layer, or the desktop one.
    template <typename Draw>
    RgbaImage DrawLayer(Draw draw) {
        es_.MakeCurrent();
        Gl11MakeCurrent(layer_);
        draw(LayerGlApi());
        return ReadImage(LayerGlApi(), es_.width(), es_.height());
    }
    template <typename Draw>
    RgbaImage DrawDesktop(Draw draw) {
        Gl11MakeCurrent(nullptr);
        desktop_.MakeCurrent();
        draw(DesktopGlApi());
        return ReadImage(DesktopGlApi(), desktop_.width(), desktop_.height());
    }

private:
    EglTestSurface es_;
    EglTestSurface desktop_;
    Gl11Context* layer_ = nullptr;
};

// Making and ending the pair of contexts of one comparison.
#include "tests/gl11/layer_vs_desktop.h"

LayerVersusDesktop::LayerVersusDesktop(int width, int height)
    : es_(GlFlavour::ES3, width, height), desktop_(GlFlavour::DESKTOP, width, height) {
    es_.MakeCurrent();
    layer_ = Gl11CreateContext();
}

LayerVersusDesktop::~LayerVersusDesktop() {
    es_.MakeCurrent();
    Gl11DestroyContext(layer_);
}

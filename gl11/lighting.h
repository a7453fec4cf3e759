// Fixed-function lighting state of the layer and the per-vertex lighting equation of OpenGL
// 1.x with a one-sided light model, a non-local viewer and the default spot cutoff and
// attenuation, which the subset has no call to change. Colours are computed on the CPU.
#pragma once

namespace gl11 {

const int LIGHT_COUNT = 8;

struct LightSource {
    bool enabled = false;
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float diffuse[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // In eye coordinates, as the model-view matrix of the glLightfv call turned them.
    float position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    float spotDirection[3] = {0.0f, 0.0f, -1.0f};
};

struct MaterialState {
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float emission[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 0.0f;
};

struct LightingState {
    LightSource lights[LIGHT_COUNT];
    MaterialState material;
    float sceneAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};

    // OpenGL's defaults: light 0 alone has a white diffuse and specular colour.
    LightingState();
};

// The colour of a vertex at eyePosition with the unit (or, without GL_NORMALIZE, unscaled)
// eye-space normal, clamped to [0, 1]; alpha is the material's diffuse alpha.
void LightVertex(const LightingState& state, const float eyePosition[3], const float normal[3],
                 float color[4]);

}  // namespace gl11

// The lighting equation: emission, the scene's ambient light times the material's ambient
// reflectance, and for each enabled light its ambient, diffuse and specular terms. Spot factor
// and attenuation are 1: the spot cutoff stays 180 degrees and the attenuation constant 1.
#include "gl11/lighting.h"

#include <algorithm>
#include <cmath>

namespace gl11 {

namespace {

float Dot(const float a[3], const float b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Leaves a zero vector as it is rather than making it NaN.
void Normalize(float v[3]) {
    const float length = std::sqrt(Dot(v, v));
    if (length > 0.0f) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

}  // namespace

LightingState::LightingState() {
    for (int i = 0; i < 3; ++i) {
        lights[0].diffuse[i] = 1.0f;
        lights[0].specular[i] = 1.0f;
    }
}

void LightVertex(const LightingState& state, const float eyePosition[3], const float normal[3],
                 float color[4]) {
    const MaterialState& material = state.material;
    float sum[3];
    for (int c = 0; c < 3; ++c) {
        sum[c] = material.emission[c] + state.sceneAmbient[c] * material.ambient[c];
    }
    for (const LightSource& light : state.lights) {
        if (!light.enabled) {
            continue;
        }
        // VP: the unit vector from the vertex towards the light; for w = 0 the light's own
        // direction.
        float toLight[3];
        const float w = light.position[3];
        for (int c = 0; c < 3; ++c) {
            toLight[c] = w == 0.0f ? light.position[c] : light.position[c] / w - eyePosition[c];
        }
        Normalize(toLight);
        const float diffuseFactor = std::max(Dot(normal, toLight), 0.0f);
        // The viewer is at infinity along +Z: the half vector is VP + (0, 0, 1), normalised.
        float half[3] = {toLight[0], toLight[1], toLight[2] + 1.0f};
        Normalize(half);
        float specularFactor = 0.0f;
        if (diffuseFactor > 0.0f) {
            specularFactor = std::pow(std::max(Dot(normal, half), 0.0f), material.shininess);
        }
        for (int c = 0; c < 3; ++c) {
            sum[c] += light.ambient[c] * material.ambient[c] +
                      diffuseFactor * (light.diffuse[c] * material.diffuse[c]) +
                      specularFactor * (light.specular[c] * material.specular[c]);
        }
    }
    for (int c = 0; c < 3; ++c) {
        color[c] = std::clamp(sum[c], 0.0f, 1.0f);
    }
    color[3] = std::clamp(material.diffuse[3], 0.0f, 1.0f);
}

}  // namespace gl11

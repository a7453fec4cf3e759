/// @file
/// @brief Light, one of OpenGL's fixed-function lights: its switch, position and direction,
/// and colours kept for the scene description file.
#pragma once

#include "math/matrix4.h"
#include "vestrimo_api.h"

/// @brief One fixed-function light, GL_LIGHT0 + #index.
///
/// Update() hands OpenGL the position and the spot direction only; the colours, spot and
/// attenuation values are kept for Scene::Save() and Scene::Load().
class VESTRIMO_API Light {
public:
    /// @brief Non-zero when the light is on; 1 after construction.
    int enabled;
    /// @brief The light's number: it drives GL_LIGHT0 + index; 0 after construction.
    int index;
    /// @brief Where the light shines from, handed over as the direction (x, y, z, 0).
    float position[3];
    /// @brief The spot direction; (0, -1, 0) after construction.
    float direction[3];
    /// @brief Ambient colour, kept only.
    float ambient[4];
    /// @brief Diffuse colour, kept only.
    float diffuse[4];
    /// @brief Specular colour, kept only.
    float specular[4];
    /// @brief Spot cut-off angle and exponent, kept only.
    float spot[2];
    /// @brief Constant, linear and quadratic attenuation, kept only.
    float attenuation[3];
    /// @brief The model-view matrix captured by the last Update(); the identity before.
    Matrix4 matrix;

    /// @brief Light 0, on, at the origin.
    Light();

    /// @brief Records @p flag in #enabled and switches GL_LIGHT0 + #index when #index is 0
    /// to 7.
    void SetEnabled(int flag);
    /// @brief Hands the position and spot direction to OpenGL and captures #matrix; leaves
    /// the model-view matrix current.
    void Update();
};

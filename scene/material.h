/// @file
/// @brief Material, the surface settings a mesh is drawn with.
#pragma once

#include "vestrimo_api.h"

/// @brief Surface colours and switches, handed to OpenGL by Apply().
class VESTRIMO_API Material {
public:
    /// @brief Ambient reflectance.
    float ambient[4];
    /// @brief Specular reflectance.
    float specular[4];
    /// @brief Diffuse reflectance.
    float diffuse[4];
    /// @brief Emitted colour.
    float emission[4];
    /// @brief A colour kept for the program's own use; never handed to OpenGL.
    float color[4];
    /// @brief Specular exponent.
    float shininess;
    /// @brief Non-zero: smooth shading; 0: flat.
    short smooth;
    /// @brief A flag kept for the program's own use; read by nothing.
    short enabled;
    /// @brief Non-zero: both faces drawn; 0: back faces culled.
    short twoSided;
    /// @brief Non-zero: polygons drawn as outlines; 0: filled.
    short wireframe;

    /// @brief The defaults of Reset().
    Material();

    /// @brief Sets the defaults: grey 0.2 reflectances and colour, no emission, shininess
    /// 0.1, flat, one-sided, filled.
    void Reset();
    /// @brief Hands the colours to glMaterialfv for both faces and sets culling, polygon mode
    /// and shade model; restores nothing.
    void Apply();
};

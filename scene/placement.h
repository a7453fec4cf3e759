/// @file
/// @brief Placement, where an object of the scene stands and how it is turned: the leading
/// part of Camera and Model.
#pragma once

#include "math/vec3.h"
#include "vestrimo_api.h"

/// @brief A position and three angles in degrees; stores what it is given.
///
/// The angles take effect at the owner's next Update(). A camera and a model read the
/// position differently: see @ref conventions "Conventions".
class VESTRIMO_API Placement {
public:
    /// @brief The position; (0, 0, 0) after construction.
    Vec3 position;
    /// @brief Turn about the Z axis, in degrees.
    float roll;
    /// @brief Turn about the X axis, in degrees.
    float pitch;
    /// @brief Turn about the Y axis, in degrees.
    float yaw;

    /// @brief At the origin, all angles 0.
    Placement();

    /// @brief Sets the position and the three angles.
    void SetPlacement(float x, float y, float z, float roll, float pitch, float yaw);
    /// @brief Sets the three angles, in degrees.
    void SetRotation(float roll, float pitch, float yaw);
    /// @brief Sets the position.
    void SetPosition(float x, float y, float z);
};

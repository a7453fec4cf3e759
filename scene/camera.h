/// @file
/// @brief Camera, a placement that captures the view matrix through which a scene is drawn.
#pragma once

#include "math/matrix4.h"
#include "scene/placement.h"
#include "vestrimo_api.h"

/// @brief A placed viewpoint; Update() captures its #view from the model-view stack.
///
/// The eye stands at (x, y, -z): see @ref conventions "Conventions" for the signs.
class VESTRIMO_API Camera : public Placement {
public:
    /// @brief The view matrix of the last Update(); the identity before the first.
    Matrix4 view;

    /// @brief At the origin, all angles 0, #view the identity.
    Camera();

    /// @brief Captures #view = Ry(-yaw) Rx(-pitch) Rz(-roll) T(-x, -y, z) through the
    /// model-view stack, which it leaves current.
    void Update();
};

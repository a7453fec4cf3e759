// Camera: a placement that captures the view matrix through which a scene is drawn.
// Update builds the view on the model-view stack and reads it back; nothing else changes it.
#pragma once

#include "math/matrix4.h"
#include "scene/placement.h"

class Camera : public Placement {
public:
    Matrix4 view;  // identity until the first Update

    Camera();

    // V = Ry(-yaw) Rx(-pitch) Rz(-roll) T(-x, -y, z); leaves the model-view matrix current.
    void Update();
};

// Placement: where an object of the scene stands and how it is turned.
// The leading part of Camera and Model. Stores what it is given; the angles take effect at
// the owner's next Update, which applies them yaw first, then pitch, then roll.
#pragma once

#include "math/vec3.h"

class Placement {
public:
    Vec3 position;
    float roll;   // about Z, degrees
    float pitch;  // about X, degrees
    float yaw;    // about Y, degrees

    Placement();

    void SetPlacement(float x, float y, float z, float roll, float pitch, float yaw);
    void SetRotation(float roll, float pitch, float yaw);
    void SetPosition(float x, float y, float z);
};

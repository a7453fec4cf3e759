// Light: one of OpenGL's fixed-function lights, its switch, position, direction and colours.
// Only the position, the spot direction and the switch ever reach OpenGL; the colours, spot
// and attenuation values are held for the scene description file.
#pragma once

#include "math/matrix4.h"

class Light {
public:
    int enabled;
    int index;  // drives GL_LIGHT0 + index
    float position[3];
    float direction[3];
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float spot[2];
    float attenuation[3];
    Matrix4 matrix;  // model-view matrix captured by the last Update

    Light();

    // Switches GL_LIGHT0 + index when 0 <= index < 8, and records flag in every case.
    void SetEnabled(int flag);
    void Update();
};

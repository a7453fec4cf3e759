// Material: the surface settings a mesh is drawn with, handed to OpenGL by Apply.
// Apply sets every switch it owns (culling, polygon mode, shade model) and restores nothing.
#pragma once

class Material {
public:
    float ambient[4];
    float specular[4];
    float diffuse[4];
    float emission[4];
    float color[4];  // held, never handed to OpenGL
    float shininess;
    short smooth;
    short enabled;  // read by nothing
    short twoSided;
    short wireframe;

    Material();

    void Reset();
    void Apply();
};

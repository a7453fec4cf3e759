// Triangle: three corner indices into its mesh's arrays, and the face normal they span.
// The two array pointers are set by the owning mesh and never owned here.
#pragma once

#include "math/vec3.h"

class Triangle {
public:
    int index0;
    int index1;
    int index2;
    int visible;
    Vec3 normal;  // not normalised: twice the area, pointing to the counter-clockwise side
    Vec3* vertices;
    Vec3* normals;

    Triangle();

    void SetIndices(int a, int b, int c);
    void ComputeNormal();
    // Reverses the winding; normal keeps its old direction until the next ComputeNormal.
    void Flip();
    void Render();
};

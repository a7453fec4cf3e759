// Triangle: corner indices into its mesh's arrays, its face normal and its immediate-mode draw.
#include "scene/triangle.h"

#include <GL/gl.h>

#include "scene/gl_calls.h"

// A triangle starts with indices of -1 and null arrays, so its mesh sets the arrays and
// SetIndices() the corners before ComputeNormal() or a visible Render() reads through them.
Triangle::Triangle()
    : index0(-1), index1(-1), index2(-1), visible(1), vertices(nullptr), normals(nullptr) {}

void Triangle::SetIndices(int a, int b, int c) {
    index0 = a;
    index1 = b;
    index2 = c;
}

void Triangle::ComputeNormal() {
    const Vec3 a = vertices[index1] - vertices[index0];
    const Vec3 b = vertices[index2] - vertices[index0];
    // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1); after Flip() the edges swap and it becomes
    // (0,0,-1).
    normal = a.Cross(b);
}

void Triangle::Flip() {
    const int first = index1;
    index1 = index2;
    index2 = first;
}

void Triangle::Render() {
    vestrimo::detail::GlCalls glCalls;
    if (visible == 0) {
        return;
    }
    const int corners[3] = {index0, index1, index2};
    glBegin(GL_TRIANGLES);
    for (int k : corners) {
        glNormal3f(normals[k].x, normals[k].y, normals[k].z);
        glVertex3f(vertices[k].x, vertices[k].y, vertices[k].z);
    }
    glEnd();
}

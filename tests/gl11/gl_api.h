// The OpenGL 1.1 subset as a table of function pointers, filled once from the layer and once
// from the desktop OpenGL library, so that one drawing function runs through either. Members
// are named without the gl prefix, which the layer's GL/gl.h maps to its own names.
#pragma once

struct GlApi {
    void (*Enable)(unsigned int cap);
    void (*Disable)(unsigned int cap);
    void (*DepthFunc)(unsigned int func);
    void (*ClearDepth)(double depth);
    void (*ClearColor)(float red, float green, float blue, float alpha);
    void (*Hint)(unsigned int target, unsigned int mode);
    void (*ShadeModel)(unsigned int mode);
    void (*LineWidth)(float width);
    void (*PolygonMode)(unsigned int face, unsigned int mode);
    void (*Clear)(unsigned int mask);
    void (*Flush)();
    void (*Viewport)(int x, int y, int width, int height);
    void (*MatrixMode)(unsigned int mode);
    void (*LoadIdentity)();
    void (*LoadMatrixf)(const float* m);
    void (*MultMatrixf)(const float* m);
    void (*Translatef)(float x, float y, float z);
    void (*Rotatef)(float angle, float x, float y, float z);
    void (*Scalef)(float x, float y, float z);
    void (*GetFloatv)(unsigned int pname, float* params);
    void (*Lightfv)(unsigned int light, unsigned int pname, const float* params);
    void (*Materialfv)(unsigned int face, unsigned int pname, const float* params);
    void (*Begin)(unsigned int mode);
    void (*End)();
    void (*Vertex3f)(float x, float y, float z);
    void (*Normal3f)(float x, float y, float z);
    void (*Color4f)(float red, float green, float blue, float alpha);
    void (*Perspective)(double fovy, double aspect, double zNear, double zFar);
    // Not part of the subset: reads the colour buffer, RGBA, bottom row first.
    void (*ReadPixels)(int width, int height, unsigned char* rgba);
};

const GlApi& LayerGlApi();
const GlApi& DesktopGlApi();

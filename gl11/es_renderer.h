// What the layer draws with in OpenGL ES 3.0 / WebGL 2: one shader program that interpolates
// the colours it is given, a vertex array and one vertex buffer that every batch streams
// through.
// Everything here is ES; nothing else of the layer includes the ES headers for drawing.
#pragma once

namespace gl11 {

struct DrawVertex {
    float position[3];  // object coordinates
    float color[4];     // final colour: lit or current, clamped
};

struct EsRenderer {
    unsigned int program = 0;
    int matrixLocation = -1;  // of the model-view-projection matrix
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
};

// In the ES context current on this thread. On failure deletes what it made and returns false.
bool CreateEsRenderer(EsRenderer* renderer);
void DestroyEsRenderer(EsRenderer* renderer);
// Draws count vertices as independent lines (lines true) or triangles through the matrix
// (column-major).
void EsDraw(const EsRenderer& renderer, bool lines, const float matrix[16],
            const DrawVertex* vertices, int count);

}  // namespace gl11

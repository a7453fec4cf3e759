// What the layer draws with in OpenGL ES 3.0 / WebGL 2: two shader programs (smooth and flat
// colour), a vertex array and one vertex buffer that every batch streams through.
// Everything here is ES; nothing else of the layer includes the ES headers for drawing.
#pragma once

struct DrawVertex {
    float position[3];  // object coordinates
    float color[4];     // final colour: lit or current, clamped
};

struct EsRenderer {
    unsigned int smoothProgram = 0;
    unsigned int flatProgram = 0;
    int smoothMatrix = -1;  // uniform locations of the model-view-projection matrix
    int flatMatrix = -1;
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
};

// In the ES context current on this thread. On failure deletes what it made and returns false.
bool CreateEsRenderer(EsRenderer* renderer);
void DestroyEsRenderer(EsRenderer* renderer);
// Draws count vertices as independent lines (lines true) or triangles through the matrix
// (column-major); flat takes each primitive's colour from its last vertex.
void EsDraw(const EsRenderer& renderer, bool lines, bool flat, const float matrix[16],
            const DrawVertex* vertices, int count);

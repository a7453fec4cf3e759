// glBegin/glEnd batches. The current colour and normal are state that every vertex takes
// and keep their values across batches; each vertex is lit and taken to clip coordinates when
// glVertex3f is called, so that a later change of matrix or light leaves it as it is. glEnd
// adds the batch to the primitives collected for one ES draw (draw_state.cpp), as triangles
// or, in GL_LINE polygon mode, as the edges of the triangles that culling keeps, facing
// decided from the window-space winding as OpenGL does. Line segments, and those edges, are
// clipped at the near plane here rather than by ES. Flat shading takes each primitive's
// colour from its last vertex, as OpenGL 1.1 does.
#include <GL/gl.h>

#include <cmath>

#include "gl11/context.h"

using gl11::BatchVertex;
using gl11::CurrentGl11Context;
using gl11::DrawVertex;
using gl11::FlushPrimitives;
using gl11::Gl11ContextOutsideBegin;
using gl11::LightVertex;
using gl11::Multiply;
using gl11::NormalMatrix;
using gl11::TransformVector4;

namespace {

float Clamp01(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// Positive when the triangle's corners run counter-clockwise in window coordinates. The
// determinant of the clip-space x, y and w holds that sign for any part of the triangle in
// front of the eye, before and after clipping.
float WindowWinding(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
    const BatchVertex* corners[3] = {&a, &b, &c};
    auto x = [&corners](int i) { return corners[i]->position[0]; };
    auto y = [&corners](int i) { return corners[i]->position[1]; };
    auto w = [&corners](int i) { return corners[i]->position[3]; };
    return x(0) * (y(1) * w(2) - y(2) * w(1)) - x(1) * (y(0) * w(2) - y(2) * w(0)) +
           x(2) * (y(0) * w(1) - y(1) * w(0));
}

void Append(std::vector<DrawVertex>* list, const BatchVertex& vertex, const float* color) {
    DrawVertex out;
    for (int i = 0; i < 4; ++i) {
        out.position[i] = vertex.position[i];
    }
    for (int i = 0; i < 4; ++i) {
        out.color[i] = color[i];
    }
    list->push_back(out);
}

// How far a point lies inside the near plane in clip space: z + w, negative behind it.
float NearDistance(const float clip[4]) {
    return clip[2] + clip[3];
}

// A segment as OpenGL's clipping leaves it at the near plane: the part with z + w >= 0, its
// new end interpolated in position and colour with the parameter of the clip-space crossing.
// ES would do this itself, but some WebGL renderers drop a segment with an end behind the eye
// (w < 0) altogether.
void AppendClippedSegment(std::vector<DrawVertex>* list, const BatchVertex& a, const float* colorA,
                          const BatchVertex& b, const float* colorB) {
    const float da = NearDistance(a.position);
    const float db = NearDistance(b.position);
    if (da < 0.0f && db < 0.0f) {
        return;
    }
    if (da >= 0.0f && db >= 0.0f) {
        Append(list, a, colorA);
        Append(list, b, colorB);
        return;
    }
    // The crossing from a towards b; the denominator is not 0 as the signs differ.
    const float t = da / (da - db);
    BatchVertex crossing;
    float crossingColor[4];
    for (int i = 0; i < 4; ++i) {
        crossing.position[i] = a.position[i] + t * (b.position[i] - a.position[i]);
    }
    for (int i = 0; i < 4; ++i) {
        crossingColor[i] = colorA[i] + t * (colorB[i] - colorA[i]);
    }
    if (da < 0.0f) {
        Append(list, crossing, crossingColor);
        Append(list, b, colorB);
    } else {
        Append(list, a, colorA);
        Append(list, crossing, crossingColor);
    }
}

// The three edges of each triangle that culling keeps. Flat shading gives every edge the
// triangle's colour, that of its last vertex.
void AppendOutlines(Gl11Context* context, std::vector<DrawVertex>* list) {
    const std::vector<BatchVertex>& batch = context->batch;
    for (std::size_t first = 0; first + 3 <= batch.size(); first += 3) {
        const BatchVertex* corner = &batch[first];
        if (context->cullFace && !(WindowWinding(corner[0], corner[1], corner[2]) > 0)) {
            continue;
        }
        for (int edge = 0; edge < 3; ++edge) {
            const BatchVertex& from = corner[edge];
            const BatchVertex& to = corner[(edge + 1) % 3];
            AppendClippedSegment(list, from, context->flatShading ? corner[2].color : from.color,
                                 to, context->flatShading ? corner[2].color : to.color);
        }
    }
}

}  // namespace

void glBegin(GLenum mode) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context == nullptr || (mode != GL_TRIANGLES && mode != GL_LINES)) {
        return;
    }
    context->insideBegin = true;
    context->primitive = mode;
    context->batch.clear();
    context->clipMatrix = Multiply(context->projection, context->modelView);
    // Only lit vertices use the normal matrix, and lighting cannot change inside the batch.
    if (context->lightingEnabled) {
        NormalMatrix(context->modelView, context->normalMatrix);
    }
}

void glEnd() {
    Gl11Context* context = CurrentGl11Context();
    if (context == nullptr || !context->insideBegin) {
        return;
    }
    context->insideBegin = false;
    // A lost ES context draws nothing; the batch is simply dropped.
    if (!gl11::EsReachable(context)) {
        return;
    }
    const bool lines = context->primitive == GL_LINES || context->lineMode;
    if (lines != context->pendingLines) {
        FlushPrimitives(context);
        context->pendingLines = lines;
    }
    std::vector<DrawVertex>& list = context->pending;
    const std::vector<BatchVertex>& batch = context->batch;
    if (context->primitive == GL_LINES) {
        // A segment without its second end is dropped. Flat shading gives both ends the
        // colour of the second.
        for (std::size_t first = 0; first + 2 <= batch.size(); first += 2) {
            const BatchVertex& a = batch[first];
            const BatchVertex& b = batch[first + 1];
            AppendClippedSegment(&list, a, context->flatShading ? b.color : a.color, b, b.color);
        }
    } else if (context->lineMode) {
        AppendOutlines(context, &list);
    } else {
        // An incomplete triangle at the end is dropped. Flat shading gives every corner of a
        // triangle the colour of its last one.
        const std::size_t count = batch.size() - batch.size() % 3;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t last = i - i % 3 + 2;
            Append(&list, batch[i], context->flatShading ? batch[last].color : batch[i].color);
        }
    }
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    Gl11Context* context = CurrentGl11Context();
    if (context == nullptr || !context->insideBegin) {
        return;
    }
    const float position[4] = {x, y, z, 1.0f};
    BatchVertex vertex;
    TransformVector4(context->clipMatrix, position, vertex.position);
    if (context->lightingEnabled) {
        float eye[4];
        TransformVector4(context->modelView, position, eye);
        const float* n = context->normal;
        const float* m = context->normalMatrix;
        float normal[3];
        for (int row = 0; row < 3; ++row) {
            normal[row] = m[row] * n[0] + m[3 + row] * n[1] + m[6 + row] * n[2];
        }
        if (context->normalize) {
            const float length =
                std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
            // A zero normal stays zero: the vertex then gets no diffuse or specular light.
            if (length > 0.0f) {
                for (float& component : normal) {
                    component /= length;
                }
            }
        }
        LightVertex(context->lighting, eye, normal, vertex.color);
    } else {
        for (int i = 0; i < 4; ++i) {
            vertex.color[i] = Clamp01(context->color[i]);
        }
    }
    context->batch.push_back(vertex);
}

void glNormal3f(GLfloat nx, GLfloat ny, GLfloat nz) {
    if (Gl11Context* context = CurrentGl11Context()) {
        context->normal[0] = nx;
        context->normal[1] = ny;
        context->normal[2] = nz;
    }
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    if (Gl11Context* context = CurrentGl11Context()) {
        context->color[0] = red;
        context->color[1] = green;
        context->color[2] = blue;
        context->color[3] = alpha;
    }
}

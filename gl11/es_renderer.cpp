// The ES side of drawing: compiles the program, keeps the vertex array and buffer, and streams
// each batch through them in one draw. Positions arrive in clip coordinates and colours final;
// the program only interpolates them, so flat shading is done by giving a primitive's
// vertices one colour.
#include "gl11/es_renderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdio>

namespace gl11 {

namespace {

const char* const VERTEX_SHADER =
    "#version 300 es\n"
    "layout(location = 0) in vec4 a_position;\n"
    "layout(location = 1) in vec4 a_color;\n"
    "out vec4 v_color;\n"
    "void main() {\n"
    "    v_color = a_color;\n"
    "    gl_Position = a_position;\n"
    "}\n";

const char* const FRAGMENT_SHADER =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec4 v_color;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    fragColor = v_color;\n"
    "}\n";

// No status is asked for here: a shader that fails to compile makes the link fail, which the
// first draw finds out.
GLuint CompileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    if (shader != 0) {
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
    }
    return shader;
}

// Returns 0 when the objects cannot be made, leaving no shader behind.
GLuint LinkProgram() {
    GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, VERTEX_SHADER);
    GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    GLuint program = vertexShader != 0 && fragmentShader != 0 ? glCreateProgram() : 0;
    if (program != 0) {
        glAttachShader(program, vertexShader);
        glAttachShader(program, fragmentShader);
        glLinkProgram(program);
    }
    // Deleting 0 is ignored; attached shaders live on with their program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return program;
}

// Binds what every draw uses; it stays bound, as nothing else of the layer binds anything.
void Bind(const EsRenderer& renderer) {
    glUseProgram(renderer.program);
    glBindVertexArray(renderer.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, renderer.vertexBuffer);
}

}  // namespace

bool CreateEsRenderer(EsRenderer* renderer) {
    EsRenderer made;
    made.program = LinkProgram();
    glGenVertexArrays(1, &made.vertexArray);
    glGenBuffers(1, &made.vertexBuffer);
    if (made.program == 0 || made.vertexArray == 0 || made.vertexBuffer == 0) {
        DestroyEsRenderer(&made);
        return false;
    }

    glBindVertexArray(made.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, made.vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    *renderer = made;
    return true;
}

void DestroyEsRenderer(EsRenderer* renderer) {
    // ES ignores the name 0, so a half-made renderer is cleaned up the same way.
    glDeleteProgram(renderer->program);
    glDeleteVertexArrays(1, &renderer->vertexArray);
    glDeleteBuffers(1, &renderer->vertexBuffer);
    *renderer = EsRenderer();
}

void EsDraw(EsRenderer* renderer, bool lines, const DrawVertex* vertices, int count) {
    if (count <= 0) {
        return;
    }
    if (!renderer->linkChecked) {
        renderer->linkChecked = true;
        GLint linked = GL_FALSE;
        glGetProgramiv(renderer->program, GL_LINK_STATUS, &linked);
        renderer->linked = linked == GL_TRUE;
        if (!renderer->linked) {
            std::fprintf(stderr,
                         "OpenGL 1.1 layer: its ES program does not link; nothing is drawn\n");
        }
    }
    if (!renderer->linked) {
        return;
    }
    if (!renderer->bound) {
        Bind(*renderer);
        renderer->bound = true;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * sizeof(DrawVertex), vertices,
                 GL_STREAM_DRAW);
    glDrawArrays(lines ? GL_LINES : GL_TRIANGLES, 0, count);
    ++renderer->draws;
}

}  // namespace gl11

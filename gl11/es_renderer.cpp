// The ES side of drawing: compiles the program, keeps the vertex array and buffer, and streams
// each glBegin/glEnd batch through them. Colours arrive final; the program only interpolates
// them, so flat shading is done by giving a primitive's vertices one colour.
#include "gl11/es_renderer.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace gl11 {

namespace {

const char* const VERTEX_SHADER =
    "#version 300 es\n"
    "uniform mat4 u_matrix;\n"
    "layout(location = 0) in vec4 a_position;\n"
    "layout(location = 1) in vec4 a_color;\n"
    "out vec4 v_color;\n"
    "void main() {\n"
    "    v_color = a_color;\n"
    "    gl_Position = u_matrix * a_position;\n"
    "}\n";

const char* const FRAGMENT_SHADER =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec4 v_color;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    fragColor = v_color;\n"
    "}\n";

GLuint CompileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    if (shader == 0) {
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns 0 on failure, leaving no shader behind.
GLuint LinkProgram() {
    GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, VERTEX_SHADER);
    GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    GLuint program = vertexShader != 0 && fragmentShader != 0 ? glCreateProgram() : 0;
    if (program != 0) {
        glAttachShader(program, vertexShader);
        glAttachShader(program, fragmentShader);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Deleting 0 is ignored; linked shaders live on with their program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return program;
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
    made.matrixLocation = glGetUniformLocation(made.program, "u_matrix");

    glBindVertexArray(made.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, made.vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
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

void EsDraw(const EsRenderer& renderer, bool lines, const float matrix[16],
            const DrawVertex* vertices, int count) {
    if (count <= 0) {
        return;
    }
    glUseProgram(renderer.program);
    glUniformMatrix4fv(renderer.matrixLocation, 1, GL_FALSE, matrix);
    glBindVertexArray(renderer.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, renderer.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * sizeof(DrawVertex), vertices,
                 GL_STREAM_DRAW);
    glDrawArrays(lines ? GL_LINES : GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace gl11

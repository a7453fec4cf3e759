// OwnTriangle for the examples in OpenGL 3 and ES 3 contexts: the program's own drawing beside
// the engine's, a yellow triangle in the lower left corner drawn with a shader program, a
// vertex array and a buffer of the program's. The engine leaves these bound as the program
// had them, so Draw needs to bind nothing. Include it after the OpenGL header the program uses.
#pragma once

#include <string>

class OwnTriangle {
public:
    // version: the shaders' first line, "#version 330 core" or "#version 300 es".
    explicit OwnTriangle(const char* version) {
        const std::string head = std::string(version) + "\n";
        const std::string vertex = head +
                                   "layout(location = 0) in vec2 corner;\n"
                                   "void main() { gl_Position = vec4(corner, 0.0, 1.0); }\n";
        const std::string fragment = head +
                                     "precision mediump float;\n"
                                     "out vec4 color;\n"
                                     "void main() { color = vec4(1.0, 1.0, 0.0, 1.0); }\n";
        program_ = glCreateProgram();
        const GLuint shaders[] = {Compile(GL_VERTEX_SHADER, vertex),
                                  Compile(GL_FRAGMENT_SHADER, fragment)};
        for (GLuint shader : shaders) {
            glAttachShader(program_, shader);
        }
        glLinkProgram(program_);
        for (GLuint shader : shaders) {
            glDeleteShader(shader);
        }
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        ok_ = linked == GL_TRUE;

        // In clip coordinates: the corner's share of the window, whatever its size.
        const float corners[] = {-0.95f, -0.95f, -0.75f, -0.95f, -0.85f, -0.75f};
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);
        glUseProgram(program_);
    }
    ~OwnTriangle() {
        glDeleteBuffers(1, &buffer_);
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteProgram(program_);
    }
    OwnTriangle(const OwnTriangle&) = delete;
    OwnTriangle& operator=(const OwnTriangle&) = delete;

    bool ok() const { return ok_; }
    GLuint program() const { return program_; }
    GLuint vertexArray() const { return vertexArray_; }
    GLuint buffer() const { return buffer_; }

    // Over whatever the engine drew: no depth test, with the program's own bindings.
    void Draw() const {
        glDisable(GL_DEPTH_TEST);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_DEPTH_TEST);
    }

private:
    static GLuint Compile(GLenum type, const std::string& source) {
        const GLuint shader = glCreateShader(type);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        return shader;
    }

    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    bool ok_ = false;
};

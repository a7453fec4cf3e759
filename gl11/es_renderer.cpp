// The ES side of drawing: compiles the program, keeps the vertex array and buffer, and streams
// each batch through them in one draw. Positions arrive in clip coordinates and colours final;
// the program only interpolates them, so flat shading is done by giving a primitive's
// vertices one colour.
#include "gl11/es_renderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdio>

#include "gl11/context_version.h"
#include "gl11/shader_text.h"

namespace gl11 {

namespace {

// The shaders' bodies (gl11/shaders/) are the same in every shading language the layer may
// find: GLSL ES 3.00 (ES 3.0, WebGL 2) and desktop GLSL 1.30 to 3.30. Their attribute names are
// the layer's own, so that the program can be told from one of someone else's
// (EsRendererAlive).
using shader_text::COLOR_NAME;
using shader_text::COLOR_PLACE;
using shader_text::FRAGMENT_BODY;
using shader_text::POSITION_NAME;
using shader_text::POSITION_PLACE;
using shader_text::VERTEX_BODY;

// The first lines of both shaders for the context that is current, from its version string
// ("OpenGL ES 3.0 ...", "4.5 (Core Profile) Mesa ..."); null where the layer cannot draw:
// no context, ES below 3.0, desktop OpenGL below 3.0, which has no vertex array objects.
const char* ShaderPreamble() {
    const ContextVersion version = CurrentContextVersion();
    if (version.major < 3) {
        return nullptr;
    }
    if (version.es) {
        return shader_text::ES3_PREAMBLE;
    }
    if (version.major > 3 || version.minor >= 3) {
        return "#version 330 core\n";
    }
    static const char* const OLDER[] = {"#version 130\n", "#version 140\n", "#version 150\n"};
    return OLDER[version.minor];
}

// No status is asked for here: a shader that fails to compile makes the link fail, which the
// first draw finds out.
GLuint CompileShader(GLenum type, const char* preamble, const char* body) {
    GLuint shader = glCreateShader(type);
    if (shader != 0) {
        const char* const parts[] = {preamble, body};
        glShaderSource(shader, 2, parts, nullptr);
        glCompileShader(shader);
    }
    return shader;
}

// Returns 0 when the objects cannot be made, leaving no shader behind.
GLuint LinkProgram() {
    const char* preamble = ShaderPreamble();
    if (preamble == nullptr) {
        return 0;
    }
    GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, preamble, VERTEX_BODY);
    GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, preamble, FRAGMENT_BODY);
    GLuint program = vertexShader != 0 && fragmentShader != 0 ? glCreateProgram() : 0;
    if (program != 0) {
        glAttachShader(program, vertexShader);
        glAttachShader(program, fragmentShader);
        glBindAttribLocation(program, POSITION_PLACE, POSITION_NAME);
        glBindAttribLocation(program, COLOR_PLACE, COLOR_NAME);
        glLinkProgram(program);
    }
    // Deleting 0 is ignored; attached shaders live on with their program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return program;
}

// Binds what every draw uses; it stays bound, as nothing else of the layer binds anything,
// until a hosted renderer gives the program's bindings back.
void Bind(EsRenderer* renderer) {
    if (renderer->hosted && !renderer->programBindingsSaved) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &renderer->savedBindings[0]);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &renderer->savedBindings[1]);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &renderer->savedBindings[2]);
        renderer->programBindingsSaved = true;
    }
    glUseProgram(renderer->program);
    glBindVertexArray(renderer->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->vertexBuffer);
}

// Whether a program linked, and if it was made elsewhere, whether it has the layer's attributes
// at the layer's places. Waits for the compiler if it is still at work.
bool Usable(GLuint program, bool given) {
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE && (!given || (glGetAttribLocation(program, POSITION_NAME) ==
                                                static_cast<GLint>(POSITION_PLACE) &&
                                            glGetAttribLocation(program, COLOR_NAME) ==
                                                static_cast<GLint>(COLOR_PLACE)));
}

// At the first draw: the program is checked, and a given one that does not do replaced by the
// layer's own, compiled now.
void CheckProgram(EsRenderer* renderer) {
    renderer->linkChecked = true;
    renderer->linked = Usable(renderer->program, renderer->programGiven);
    if (!renderer->linked && renderer->programGiven) {
        glDeleteProgram(renderer->program);
        renderer->program = LinkProgram();
        renderer->programGiven = false;
        renderer->linked = renderer->program != 0 && Usable(renderer->program, false);
    }
    if (!renderer->linked) {
        std::fprintf(stderr, "OpenGL 1.1 layer: its ES program does not link; nothing is drawn\n");
    }
}

}  // namespace

bool CreateEsRenderer(EsRenderer* renderer, unsigned int program) {
    EsRenderer made;
    made.programGiven = program != 0;
    made.program = made.programGiven ? program : LinkProgram();
    glGenVertexArrays(1, &made.vertexArray);
    glGenBuffers(1, &made.vertexBuffer);
    if (made.program == 0 || made.vertexArray == 0 || made.vertexBuffer == 0) {
        DestroyEsRenderer(&made);
        return false;
    }

    // Whatever the context had bound is bound again afterwards: in a program's own context
    // these are the program's.
    GLint vertexArray = 0;
    GLint arrayBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glBindVertexArray(made.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, made.vertexBuffer);
    glEnableVertexAttribArray(POSITION_PLACE);
    glVertexAttribPointer(POSITION_PLACE, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(COLOR_PLACE);
    glVertexAttribPointer(COLOR_PLACE, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    glBindVertexArray(static_cast<GLuint>(vertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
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
        CheckProgram(renderer);
    }
    if (!renderer->linked) {
        return;
    }
    if (!renderer->bound) {
        Bind(renderer);
        renderer->bound = true;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * sizeof(DrawVertex), vertices,
                 GL_STREAM_DRAW);
    glDrawArrays(lines ? GL_LINES : GL_TRIANGLES, 0, count);
    ++renderer->draws;
}

void EsRestoreProgramBindings(EsRenderer* renderer) {
    if (!renderer->programBindingsSaved) {
        return;
    }
    glUseProgram(static_cast<GLuint>(renderer->savedBindings[0]));
    glBindVertexArray(static_cast<GLuint>(renderer->savedBindings[1]));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(renderer->savedBindings[2]));
    renderer->programBindingsSaved = false;
    renderer->bound = false;
}

bool EsRendererAlive(const EsRenderer& renderer) {
    // A name that is no program is not asked about its attributes: that would raise an error.
    return glIsProgram(renderer.program) == GL_TRUE &&
           glIsVertexArray(renderer.vertexArray) == GL_TRUE &&
           glIsBuffer(renderer.vertexBuffer) == GL_TRUE && Usable(renderer.program, true);
}

}  // namespace gl11

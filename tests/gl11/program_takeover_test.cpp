// A shader program made outside the layer (a web page makes it while the program loads) and
// given to a new layer context: kept when it linked with the layer's attributes at their
// places, else deleted and replaced by the layer's own at the first draw; drawing is right
// either way.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <vector>

#include "gl11/gl11_context.h"
#include "tests/gl11/gl_api.h"
#include "tests/gl11/rgba_image.h"
#include "tests/support/egl_test_surface.h"

namespace {

const int SIZE = 16;

const char* const VERTEX =
    "#version 300 es\n"
    "in vec4 vestrimo_position;\n"
    "in vec4 vestrimo_color;\n"
    "out vec4 v_color;\n"
    "void main() { v_color = vestrimo_color; gl_Position = vestrimo_position; }\n";
const char* const FRAGMENT =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec4 v_color;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = v_color; }\n";
const char* const BROKEN = "#version 300 es\nvoid main() { gl_Position = nothing; }\n";

GLuint Program(const char* vertexSource, GLuint positionPlace, GLuint colorPlace) {
    GLuint program = glCreateProgram();
    const GLenum types[] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    const char* const sources[] = {vertexSource, FRAGMENT};
    for (int i = 0; i < 2; ++i) {
        GLuint shader = glCreateShader(types[i]);
        glShaderSource(shader, 1, &sources[i], nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glBindAttribLocation(program, positionPlace, "vestrimo_position");
    glBindAttribLocation(program, colorPlace, "vestrimo_color");
    glLinkProgram(program);
    return program;
}

struct GivenCase {
    const char* name;
    const char* vertex;
    GLuint positionPlace;
    GLuint colorPlace;
    bool kept;
};

TEST(ProgramTakeoverTest, AGivenProgramIsKeptOnlyIfItIsTheLayers) {
    const GivenCase cases[] = {
        {"the layer's shaders at its places", VERTEX, 0, 1, true},
        {"attribute places swapped", VERTEX, 1, 0, false},
        {"a shader that does not compile", BROKEN, 0, 1, false},
    };
    for (const GivenCase& c : cases) {
        SCOPED_TRACE(c.name);
        EglTestSurface surface(GlFlavour::ES3, SIZE, SIZE);
        const GLuint given = Program(c.vertex, c.positionPlace, c.colorPlace);
        Gl11Context* context = Gl11CreateContextWithProgram(given);
        ASSERT_NE(context, nullptr);
        Gl11MakeCurrent(context);
        const GlApi& gl = LayerGlApi();
        gl.Viewport(0, 0, SIZE, SIZE);
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.Color4f(1.0f, 0.0f, 1.0f, 1.0f);
        gl.Begin(GL_TRIANGLES);
        gl.Vertex3f(-1.0f, -1.0f, 0.0f);
        gl.Vertex3f(3.0f, -1.0f, 0.0f);
        gl.Vertex3f(-1.0f, 3.0f, 0.0f);
        gl.End();
        gl.Flush();

        const RgbaImage image = ReadImage(gl, SIZE, SIZE);
        const unsigned char* centre = image.At(SIZE / 2, SIZE / 2);
        EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}),
                  (std::vector<int>{255, 0, 255}));
        GLint inUse = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &inUse);
        EXPECT_EQ(static_cast<GLuint>(inUse) == given, c.kept);
        EXPECT_EQ(glIsProgram(given) == GL_TRUE, c.kept);
        Gl11DestroyContext(context);
    }
}

}  // namespace

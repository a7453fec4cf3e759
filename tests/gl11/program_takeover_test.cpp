// A shader program made outside the layer (a web page makes it while the program loads) and
// given to a new layer context: kept when it linked with the layer's attributes at their
// places, else deleted and replaced by the layer's own at the first draw; drawing is right
// either way.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <vector>

#include "gl11/gl11_context.h"
#include "gl11/shader_text.h"
#include "tests/gl11/gl_api.h"
#include "tests/gl11/rgba_image.h"
#include "tests/support/egl_test_surface.h"

namespace {

const int SIZE = 16;

// The page's program is made from the layer's own shader text, as here.
const char* const BROKEN_BODY = "void main() { gl_Position = nothing; }\n";

GLuint Program(const char* vertexBody, GLuint positionPlace, GLuint colorPlace) {
    using namespace gl11::shader_text;
    GLuint program = glCreateProgram();
    const GLenum types[] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    const char* const bodies[] = {vertexBody, FRAGMENT_BODY};
    for (int i = 0; i < 2; ++i) {
        GLuint shader = glCreateShader(types[i]);
        const char* const parts[] = {ES3_PREAMBLE, bodies[i]};
        glShaderSource(shader, 2, parts, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glBindAttribLocation(program, positionPlace, POSITION_NAME);
    glBindAttribLocation(program, colorPlace, COLOR_NAME);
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
        {"the layer's shaders at its places", gl11::shader_text::VERTEX_BODY, 0, 1, true},
        {"attribute places swapped", gl11::shader_text::VERTEX_BODY, 1, 0, false},
        {"a shader that does not compile", BROKEN_BODY, 0, 1, false},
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

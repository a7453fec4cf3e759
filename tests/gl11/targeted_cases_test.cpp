// Small cases, each drawn through the layer on OpenGL ES 3 and through Mesa's desktop OpenGL
// 1.1 and compared pixel by pixel. Each shows one behaviour that an emulation of immediate
// mode easily gets wrong: the current colour and normal, flat shading, the kinds of light,
// gluPerspective, outlines and culling, depth, clears. A probe pixel proves the case draws
// what it is about, so two equally blank pictures cannot pass.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "tests/gl11/layer_vs_desktop.h"

namespace {

// With the whole surface as viewport, a coordinate c lands at (c + 1) * 32 pixels, so the origin
// lies on the border between pixels 31 and 32. The probes' positions are worked out from this size
// and must change with it.
const int SIZE = 64;

// Clears to black and sets the identity on both matrices: object coordinates are clip
// coordinates.
void Start(const GlApi& gl) {
    // Only the viewport, the clear colour, the buffers and the matrices are set here. Colour,
    // normal, lighting and depth function stay as the context has them, so a case about initial
    // values needs a context where nothing has changed them. The modelview matrix is left current,
    // and the cases' later Translatef, Rotatef and Scalef calls count on that.
    gl.Viewport(0, 0, SIZE, SIZE);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
}

// A square from -s to s at depth z as two counter-clockwise triangles.
void Square(const GlApi& gl, float s, float z) {
    // Sets neither colour nor normal, so the square shows whatever was current at the call.
    // Several cases test exactly this.
    gl.Begin(GL_TRIANGLES);
    gl.Vertex3f(-s, -s, z);
    gl.Vertex3f(s, -s, z);
    gl.Vertex3f(s, s, z);
    gl.Vertex3f(s, s, z);
    gl.Vertex3f(-s, s, z);
    gl.Vertex3f(-s, -s, z);
    gl.End();
}

// An n x n grid over [-0.9, 0.9]^2 whose normals bulge like a hemisphere, so that lighting
// varies across it.
void Dome(const GlApi& gl, int n) {
    // The normal's squared length is x * x + y * y + 1.7 - x * x - y * y = 1.7, so it is about 1.3
    // long and needs GL_NORMALIZE, which Lit turns on. At the grid's corners the root is taken of
    // 1.7 - 1.62 = 0.08, still above the floor of 0.05.
    auto corner = [&gl, n](int i, int j) {
        const float x = -0.9f + 1.8f * static_cast<float>(i) / static_cast<float>(n);
        const float y = -0.9f + 1.8f * static_cast<float>(j) / static_cast<float>(n);
        gl.Normal3f(x, y, std::sqrt(std::fmax(0.05f, 1.7f - x * x - y * y)));
        gl.Vertex3f(x, y, 0.0f);
    };
    gl.Begin(GL_TRIANGLES);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            corner(i, j);
            corner(i + 1, j);
            corner(i + 1, j + 1);
            corner(i + 1, j + 1);
            corner(i, j + 1);
            corner(i, j);
        }
    }
    gl.End();
}

// Leaves the light's position and the ambient material at their defaults. Without a LightAt call,
// light 0 shines straight along the z axis onto the picture.
void Lit(const GlApi& gl, float shininess) {
    gl.Enable(GL_LIGHTING);
    gl.Enable(GL_LIGHT0);
    gl.Enable(GL_NORMALIZE);
    gl.ShadeModel(GL_SMOOTH);
    const float diffuse[4] = {0.7f, 0.6f, 0.3f, 1.0f};
    const float specular[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    gl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SHININESS, &shininess);
}

// OpenGL transforms the position by the modelview matrix current at this call, so its place among
// the matrix calls matters. With w = 0 it is a direction, otherwise a point at (x, y, z) / w.
void LightAt(const GlApi& gl, float x, float y, float z, float w) {
    const float position[4] = {x, y, z, w};
    gl.Lightfv(GL_LIGHT0, GL_POSITION, position);
}

// Counter-clockwise red in the upper left half, clockwise green in the lower right half.
void FrontAndBackTriangles(const GlApi& gl) {
    // The two triangles share the diagonal and do not overlap, so the loss of either one leaves
    // its half black.
    gl.Begin(GL_TRIANGLES);
    gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
    gl.Vertex3f(-0.8f, -0.8f, 0.0f);
    gl.Vertex3f(0.8f, 0.8f, 0.0f);
    gl.Vertex3f(-0.8f, 0.8f, 0.0f);
    gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
    gl.Vertex3f(-0.8f, -0.8f, 0.0f);
    gl.Vertex3f(0.8f, 0.8f, 0.0f);
    gl.Vertex3f(0.8f, -0.8f, 0.0f);
    gl.End();
}

// A cube of edge 1 turned to show three faces, through a perspective camera, in outline.
void OutlinedCube(const GlApi& gl, bool cull, bool flat) {
    // The projection is reset before Perspective, but the modelview matrix is only multiplied, so
    // the caller must have set it to the identity, as Start does.
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Perspective(45.0, 1.0, 1.0, 10.0);
    gl.MatrixMode(GL_MODELVIEW);
    // The last call acts on the vertices first: the cube turns about its own centre and is then
    // moved away. Its corners are at most 0.87 from the centre, so it stays between depths 2.1 and
    // 3.9 and neither the near plane at 1 nor the far plane at 10 cuts it.
    gl.Translatef(0.0f, 0.0f, -3.0f);
    gl.Rotatef(30.0f, 1.0f, 0.0f, 0.0f);
    gl.Rotatef(40.0f, 0.0f, 1.0f, 0.0f);
    if (cull) {
        gl.Enable(GL_CULL_FACE);
    }
    gl.ShadeModel(flat ? GL_FLAT : GL_SMOOTH);
    // Line mode outlines triangles and not cube faces, so the diagonal across a face is drawn too.
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    static const float corners[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                                        {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
    // Each triangle runs counter-clockwise seen from outside the cube, which is what makes culling
    // remove the far faces. Keep that order, and the last index too, since flat shading takes its
    // colour from there.
    static const int triangles[12][3] = {{0, 1, 2}, {2, 3, 0}, {4, 7, 6}, {6, 5, 4},
                                         {4, 5, 1}, {1, 0, 4}, {7, 3, 2}, {2, 6, 7},
                                         {4, 0, 3}, {3, 7, 4}, {2, 1, 5}, {5, 6, 2}};
    gl.Begin(GL_TRIANGLES);
    for (const auto& triangle : triangles) {
        for (int k = 0; k < 3; ++k) {
            const float* c = corners[triangle[k]];
            // Maps -1..1 to 0..1, giving each corner a colour of its own: (1, -1, 1) becomes
            // magenta. A wrong vertex chosen in flat shading therefore shows as a wrong colour.
            gl.Color4f(0.5f + 0.5f * c[0], 0.5f + 0.5f * c[1], 0.5f + 0.5f * c[2], 1.0f);
            gl.Vertex3f(0.5f * c[0], 0.5f * c[1], 0.5f * c[2]);
        }
    }
    gl.End();
}

struct Probe {
    int x, y;    // bottom-up, as OpenGL reads
    int rgb[3];  // expected, within PROBE_TOLERANCE; -1: any value
};
// A channel of 0.5 is 127.5 in bytes and may be stored as 127 or 128, so an expected value cannot
// be met exactly everywhere.
const int PROBE_TOLERANCE = 3;
// The test looks at the first channel alone to decide whether to probe, so the position given here
// is not read. Such cases rest on the comparison of the two pictures.
const Probe ANY = {0, 0, {-1, -1, -1}};

// The drawing is a plain function pointer, so a case's lambda must capture nothing and reaches
// OpenGL only through the GlApi it is given. That lets one function draw on both sides. The name
// also serves as the test's name and in file names, so it must be unique and made of letters,
// digits or underscores.
struct DrawCase {
    const char* name;
    void (*draw)(const GlApi& gl);
    Probe probe;
};

const DrawCase DRAW_CASES[] = {
    {"ColourGivenOnceForManyVertices",
     [](const GlApi& gl) {
         Start(gl);
         // One colour call has to serve the twelve vertices of two batches.
         gl.Color4f(0.0f, 0.0f, 1.0f, 1.0f);
         Square(gl, 0.8f, 0.0f);
         Square(gl, 0.4f, -0.5f);
     },
     {32, 32, {0, 0, 255}}},
    {"ColourCarriesOverToTheNextBatch",
     [](const GlApi& gl) {
         Start(gl);
         gl.Color4f(1.0f, 0.5f, 0.0f, 1.0f);
         // The line lies at y = -0.9, outside the square, so it cannot colour the probe itself. It
         // is there to put a batch between the colour call and the square.
         gl.Begin(GL_LINES);
         gl.Vertex3f(-1.0f, -0.9f, 0.0f);
         gl.Vertex3f(1.0f, -0.9f, 0.0f);
         gl.End();
         Square(gl, 0.6f, 0.0f);
     },
     {32, 32, {255, 128, 0}}},
    {"ColourSetInsideABatchCarriesOver",
     [](const GlApi& gl) {
         Start(gl);
         gl.Begin(GL_TRIANGLES);
         gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
         gl.Vertex3f(-1.0f, -1.0f, 0.0f);
         gl.Vertex3f(-0.5f, -1.0f, 0.0f);
         // The colour in force when the batch ends is green, and it must outlive glEnd. A layer
         // that kept the colour from the first vertex would draw the square red.
         gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
         gl.Vertex3f(-0.5f, -0.5f, 0.0f);
         gl.End();
         gl.ShadeModel(GL_SMOOTH);
         Square(gl, 0.4f, 0.0f);
     },
     {32, 32, {0, 255, 0}}},
    {"InitialColourIsWhite",
     [](const GlApi& gl) {
         Start(gl);
         Square(gl, 0.5f, 0.0f);
     },
     {32, 32, {255, 255, 255}}},
    {"ColourIsClampedWithoutLighting",
     [](const GlApi& gl) {
         Start(gl);
         // Clamped to 0..1 this is (1, 0, 0.5, 1), hence the probe's 255, 0, 128.
         gl.Color4f(2.0f, -1.0f, 0.5f, 1.5f);
         Square(gl, 0.5f, 0.0f);
     },
     {32, 32, {255, 0, 128}}},
    {"FlatShadingTakesTheLastVertex",
     [](const GlApi& gl) {
         Start(gl);
         gl.ShadeModel(GL_FLAT);
         gl.Begin(GL_TRIANGLES);
         gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
         gl.Vertex3f(-0.9f, -0.9f, 0.0f);
         gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
         gl.Vertex3f(0.9f, -0.9f, 0.0f);
         // The third vertex decides the colour of a separate triangle, so the whole of it is blue
         // and the red and green given before must not show.
         gl.Color4f(0.0f, 0.0f, 1.0f, 1.0f);
         gl.Vertex3f(0.0f, 0.9f, 0.0f);
         gl.End();
     },
     {32, 20, {0, 0, 255}}},
    {"SmoothShadingInterpolates",
     [](const GlApi& gl) {
         Start(gl);
         gl.ShadeModel(GL_SMOOTH);
         gl.Begin(GL_TRIANGLES);
         gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
         gl.Vertex3f(-0.9f, -0.9f, 0.0f);
         gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
         gl.Vertex3f(0.9f, -0.9f, 0.0f);
         gl.Color4f(0.0f, 0.0f, 1.0f, 1.0f);
         gl.Vertex3f(0.0f, 0.9f, 0.0f);
         gl.End();
     },
     ANY},
    {"NormalGivenOnceForManyVertices",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 10.0f);
         gl.Normal3f(0.3f, 0.5f, 0.8f);
         Square(gl, 0.8f, 0.0f);
     },
     ANY},
    {"InitialNormalAndDefaultLightAndMaterial",
     [](const GlApi& gl) {
         Start(gl);
         // The initial normal (0, 0, 1) faces the default light, and the default material has no
         // specular part. That leaves 0.04 + 0.8 = 0.84, and 0.84 * 255 is 214.
         gl.Enable(GL_LIGHTING);
         gl.Enable(GL_LIGHT0);
         Square(gl, 0.5f, 0.0f);
     },
     // Ambient 0.2 * 0.2 plus diffuse 0.8 straight on.
     {32, 32, {214, 214, 214}}},
    {"DirectionalLight",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 30.0f);
         LightAt(gl, 1.0f, 1.0f, 2.0f, 0.0f);
         Dome(gl, 12);
     },
     ANY},
    {"PositionalLight",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 30.0f);
         // The light stands only 0.6 in front of the dome, so its direction differs clearly from
         // vertex to vertex. Treating the position as a direction would give another picture.
         LightAt(gl, 0.3f, 0.4f, 0.6f, 1.0f);
         Dome(gl, 12);
     },
     ANY},
    {"PositionalLightWithWOtherThanOne",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 30.0f);
         // Divided by w = 2 the light stands at (-0.3, 0.4, 0.6). Ignoring w would put it twice as
         // far out.
         LightAt(gl, -0.6f, 0.8f, 1.2f, 2.0f);
         Dome(gl, 12);
     },
     ANY},
    {"LightPlacedByTheModelViewOfItsCall",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 30.0f);
         gl.Rotatef(70.0f, 0.0f, 1.0f, 0.0f);
         // Turned by 70 degrees the direction becomes about (0.94, 0, 0.34) and is kept like that.
         // The identity loaded next must not bring the light back to the front.
         LightAt(gl, 0.0f, 0.0f, 1.0f, 0.0f);
         gl.LoadIdentity();
         const float spot[3] = {0.0f, 0.0f, -1.0f};
         // The default cutoff of 180 degrees means light 0 is no spotlight, so setting a spot
         // direction must leave the picture unchanged.
         gl.Lightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spot);
         Dome(gl, 12);
     },
     ANY},
    {"LightsOneToSevenAreBlackByDefault",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 30.0f);
         gl.Disable(GL_LIGHT0);
         for (unsigned int i = 1; i < 8; ++i) {
             // Unlike light 0, these have black diffuse and specular colours by default, so
             // turning them on adds nothing to the ambient 0.04, about 10 of 255.
             gl.Enable(GL_LIGHT0 + i);
         }
         Dome(gl, 6);
     },
     // The scene's ambient light times the default ambient material alone: 0.2 * 0.2.
     {32, 32, {10, 10, 10}}},
    {"EmissionAndAmbientWithoutLights",
     [](const GlApi& gl) {
         Start(gl);
         gl.Enable(GL_LIGHTING);
         const float emission[4] = {0.3f, 0.1f, 0.0f, 1.0f};
         const float ambient[4] = {1.0f, 0.5f, 0.25f, 1.0f};
         // No light is enabled, so a channel is its emission plus 0.2 of scene ambient times the
         // ambient material: 0.3 + 0.2 = 0.5, 0.1 + 0.1 = 0.2 and 0 + 0.05 = 0.05, or 128, 51 and
         // 13.
         gl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
         gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
         Square(gl, 0.5f, 0.0f);
     },
     {32, 32, {128, 51, 13}}},
    {"AlphaComesFromTheDiffuseMaterial",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 10.0f);
         const float diffuse[4] = {0.5f, 0.5f, 0.5f, 0.25f};
         // Replaces the diffuse material set by Lit, whose alpha was 1. Compare judges the fourth
         // channel like the others, so a wrong alpha counts even where the colour agrees.
         gl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
         Dome(gl, 6);
     },
     ANY},
    {"MaterialChangedInsideABatch",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 10.0f);
         gl.ShadeModel(GL_FLAT);
         const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
         const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
         gl.Normal3f(0.0f, 0.0f, 1.0f);
         gl.Begin(GL_TRIANGLES);
         gl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, red);
         gl.Vertex3f(-0.9f, -0.9f, 0.0f);
         gl.Vertex3f(0.0f, -0.9f, 0.0f);
         gl.Vertex3f(-0.45f, 0.9f, 0.0f);
         // glMaterial is allowed between glBegin and glEnd. The first triangle must stay red and
         // the second turn blue, so one material for the whole batch is not enough.
         gl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, blue);
         gl.Vertex3f(0.0f, -0.9f, 0.0f);
         gl.Vertex3f(0.9f, -0.9f, 0.0f);
         gl.Vertex3f(0.45f, 0.9f, 0.0f);
         gl.End();
     },
     ANY},
    {"ScaledNormalsWithoutNormalize",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 10.0f);
         gl.Disable(GL_NORMALIZE);
         // Normals go through the inverse of the scale and double in length: (0, 0.6, 0.8) becomes
         // (0, 1.2, 1.6). With normalising off, the default light then counts 1.6 instead of 0.8.
         // The square of 1.6 shrinks back to 0.8 in the picture.
         gl.Scalef(0.5f, 0.5f, 0.5f);
         gl.Normal3f(0.0f, 0.6f, 0.8f);
         Square(gl, 1.6f, 0.0f);
     },
     ANY},
    {"NonUniformScaleWithNormalize",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 10.0f);
         LightAt(gl, 0.0f, 1.0f, 1.0f, 0.0f);
         // Comes after LightAt so that the light is not scaled. The inverse stretches the normals'
         // y by 1 / 0.3 before they are normalised, where the matrix itself would shrink it. The
         // light comes partly from above, so that mistake would change the brightness.
         gl.Scalef(1.0f, 0.3f, 1.0f);
         Dome(gl, 10);
     },
     ANY},
    {"GluPerspectiveMultipliesTheMatrix",
     [](const GlApi& gl) {
         Start(gl);
         gl.MatrixMode(GL_PROJECTION);
         // Perspective must multiply this translation, not replace it. The result is a shift of
         // 0.5 after the division by w, 16 pixels at any depth, so the centre moves from 32 to 48.
         // The square reaches only about 7 pixels to either side and would miss the probe if the
         // shift were lost.
         gl.Translatef(0.5f, 0.0f, 0.0f);
         gl.Perspective(60.0, 1.0, 1.0, 10.0);
         gl.MatrixMode(GL_MODELVIEW);
         gl.Translatef(0.0f, 0.0f, -3.0f);
         gl.Color4f(1.0f, 1.0f, 0.0f, 1.0f);
         Square(gl, 0.4f, 0.0f);
     },
     // Shifted right by the translation applied before the projection.
     {48, 32, {255, 255, 0}}},
    // A line and two outlined triangles, culled, each with one end or corner behind the eye
    // (w < 0), so that only their part in front of the near plane shows. Divided by w before
    // clipping, the far end would land mirrored on the other side of the picture, the line would
    // run the wrong way, and the triangles would seem to turn the other face to the camera.
    {"LinesReachingBehindTheEyeAreClipped",
     [](const GlApi& gl) {
         Start(gl);
         gl.MatrixMode(GL_PROJECTION);
         gl.Perspective(60.0, 1.0, 1.0, 10.0);
         gl.MatrixMode(GL_MODELVIEW);
         // Crosses the near plane at (0, -0.25, -1), a quarter of the way along: a level line
         // from x = -0.43 to 0 at y = -0.43 in the window's -1..1, red shading to the colour
         // the cut end takes, three quarters red and a quarter blue.
         gl.Begin(GL_LINES);
         gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
         gl.Vertex3f(-0.5f, -0.5f, -2.0f);
         gl.Color4f(0.0f, 0.0f, 1.0f, 1.0f);
         // With z = 2 this end has w = -2. The cut at y = -0.25 and w = 1 lands at -0.25 * 1.73 =
         // -0.43, which is pixel row (1 - 0.43) * 32 = 18, just left of column 32: hence the
         // probe.
         gl.Vertex3f(1.5f, 0.5f, -2.0f + 4.0f);
         gl.End();
         gl.Enable(GL_CULL_FACE);
         gl.PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
         gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
         gl.Begin(GL_TRIANGLES);
         // Counter-clockwise in the window once clipped: drawn.
         gl.Vertex3f(-0.8f, 0.2f, -2.0f);
         gl.Vertex3f(-0.2f, 0.2f, -2.0f);
         // Divided by its w of -2, this corner would land at y = -0.43, under the base at 0.17,
         // and the triangle would look clockwise. Clipped at z = -1, its sides end at 0.48 above
         // the base and it stays counter-clockwise.
         gl.Vertex3f(-0.5f, 0.5f, 2.0f);
         // Clockwise once clipped: culled.
         gl.Vertex3f(0.2f, 0.2f, -2.0f);
         gl.Vertex3f(0.5f, 0.5f, 2.0f);
         gl.Vertex3f(0.8f, 0.2f, -2.0f);
         gl.End();
     },
     // Next to the cut end, its colour interpolated in perspective.
     {31, 18, {192, 0, 63}}},
    {"OutlinesOfCulledFacesAreNotDrawn",
     [](const GlApi& gl) {
         Start(gl);
         OutlinedCube(gl, true, false);
     },
     ANY},
    {"OutlinesOfAllFacesWithoutCulling",
     [](const GlApi& gl) {
         Start(gl);
         // There is no depth test here, so the far edges show through and the later triangle wins
         // where outlines cross. The order of drawing is part of what is compared.
         OutlinedCube(gl, false, false);
     },
     ANY},
    {"FlatOutlinesTakeTheTrianglesLastVertex",
     [](const GlApi& gl) {
         Start(gl);
         OutlinedCube(gl, true, true);
     },
     ANY},
    {"BackFacesCulled",
     [](const GlApi& gl) {
         Start(gl);
         // The probe at (44, 20) lies in the lower right half, where the clockwise triangle would
         // be. Black there means it was culled.
         gl.Enable(GL_CULL_FACE);
         FrontAndBackTriangles(gl);
     },
     {44, 20, {0, 0, 0}}},
    {"BackFacesDrawnWithoutCulling",
     [](const GlApi& gl) {
         Start(gl);
         gl.Enable(GL_CULL_FACE);
         // Turning culling on first shows that the later call really takes it back, which a case
         // that never enabled it could not.
         gl.Disable(GL_CULL_FACE);
         FrontAndBackTriangles(gl);
     },
     {44, 20, {0, 255, 0}}},
    {"EqualDepthPassesWithLequal",
     [](const GlApi& gl) {
         Start(gl);
         gl.Enable(GL_DEPTH_TEST);
         gl.DepthFunc(GL_LEQUAL);
         gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
         Square(gl, 0.6f, 0.25f);
         gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
         // The same vertices give the same depth, so only the comparison function decides whether
         // green replaces red.
         Square(gl, 0.6f, 0.25f);
     },
     {32, 32, {0, 255, 0}}},
    {"EqualDepthFailsWithTheDefaultLess",
     [](const GlApi& gl) {
         Start(gl);
         gl.Enable(GL_DEPTH_TEST);
         // No depth function is set, so the initial GL_LESS applies and the second square, at
         // equal depth, is refused.
         gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
         Square(gl, 0.6f, 0.25f);
         gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
         Square(gl, 0.6f, 0.25f);
     },
     {32, 32, {255, 0, 0}}},
    {"ClearColourAndDepth",
     [](const GlApi& gl) {
         Start(gl);
         gl.ClearColor(0.2f, 0.4f, 0.6f, 1.0f);
         gl.ClearDepth(0.5);
         gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
         gl.Enable(GL_DEPTH_TEST);
         gl.Color4f(1.0f, 1.0f, 1.0f, 1.0f);
         // A z of 0.2 is depth (0.2 + 1) / 2 = 0.6, behind the cleared 0.5, so this white square
         // must not appear. The next one, at -0.2, has depth 0.4 and passes.
         Square(gl, 0.8f, 0.2f);
         gl.Color4f(1.0f, 0.0f, 1.0f, 1.0f);
         Square(gl, 0.4f, -0.2f);
         // Colour only: the depth buffer keeps the square, which hides the next one.
         gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
         gl.Clear(GL_COLOR_BUFFER_BIT);
         gl.Color4f(0.0f, 1.0f, 1.0f, 1.0f);
         // Its depth of 0.45 fails against the 0.4 kept in the middle but passes against the 0.5
         // around it. What remains is a cyan frame around a black centre, where the probe is.
         Square(gl, 0.6f, -0.1f);
     },
     {32, 32, {0, 0, 0}}},
    {"WideLines",
     [](const GlApi& gl) {
         Start(gl);
         // Plain wide lines are widened along the minor axis, here upwards and downwards, and not
         // at right angles to the line. The slanted line shows the difference, the level one the
         // bare width.
         gl.LineWidth(3.0f);
         gl.Begin(GL_LINES);
         gl.Vertex3f(-0.8f, -0.5f, 0.0f);
         gl.Vertex3f(0.8f, 0.6f, 0.0f);
         gl.Vertex3f(-0.7f, 0.7f, 0.0f);
         gl.Vertex3f(0.7f, 0.7f, 0.0f);
         gl.End();
     },
     ANY},
    {"RejectedCallsChangeNothing",
     [](const GlApi& gl) {
         Start(gl);
         Lit(gl, 30.0f);
         LightAt(gl, 0.5f, 0.5f, 1.0f, 0.0f);
         const unsigned int bad = 0x1234;
         const float values[4] = {5.0f, -5.0f, 5.0f, 0.0f};
         // OpenGL accepts a shininess from 0 to 128, so this must leave the 30 set by Lit in
         // force.
         const float tooShiny = 200.0f;
         gl.Enable(GL_LIGHT0 + 100000);
         gl.Enable(bad);
         // One past the eight lights 0 to 7. A layer indexing an array by light must check this
         // before it stores anything.
         gl.Lightfv(GL_LIGHT0 + 8, GL_POSITION, values);
         gl.Lightfv(GL_LIGHT0 + 100000, GL_SPOT_DIRECTION, values);
         gl.Lightfv(GL_LIGHT0, bad, values);
         gl.Materialfv(GL_FRONT_AND_BACK, GL_SHININESS, &tooShiny);
         gl.Materialfv(bad, GL_DIFFUSE, values);
         gl.Materialfv(GL_FRONT_AND_BACK, bad, values);
         gl.MatrixMode(bad);
         gl.ShadeModel(bad);
         gl.PolygonMode(GL_FRONT_AND_BACK, bad);
         gl.PolygonMode(bad, GL_LINE);
         gl.DepthFunc(bad);
         gl.Clear(0x80000000u);
         gl.Viewport(0, 0, -1, 5);
         gl.LineWidth(-1.0f);
         float untouched[16] = {};
         gl.GetFloatv(bad, untouched);
         // A batch of no known primitive, and calls OpenGL refuses between glBegin and glEnd.
         gl.Begin(bad);
         gl.Vertex3f(0.0f, 0.0f, 0.0f);
         gl.End();
         gl.Begin(GL_TRIANGLES);
         gl.MatrixMode(GL_PROJECTION);
         // If this took effect, the dome would be moved out of the picture and the comparison
         // would fail. Likewise the culling, line mode and clear that follow must leave no trace.
         gl.Translatef(5.0f, 0.0f, 0.0f);
         gl.Enable(GL_CULL_FACE);
         gl.PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
         gl.Clear(GL_COLOR_BUFFER_BIT);
         gl.End();
         // The batch is already closed, so this second glEnd is refused and must not disturb the
         // dome's batch.
         gl.End();
         Dome(gl, 12);
     },
     ANY},
    {"ViewportOnPartOfTheSurface",
     [](const GlApi& gl) {
         Start(gl);
         // Covers columns 8 to 31 and rows 16 to 55. The square fills the viewport exactly, so the
         // probe in column 40 stays black unless the square was drawn over the whole surface.
         gl.Viewport(8, 16, 24, 40);
         gl.Color4f(1.0f, 0.0f, 1.0f, 1.0f);
         Square(gl, 1.0f, 0.0f);
     },
     {40, 32, {0, 0, 0}}},
    // The layer draws primitives together; each of these changes between them must still act
    // on the ones after it only.
    {"ClearBetweenPrimitivesClearsThoseBefore",
     [](const GlApi& gl) {
         Start(gl);
         gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
         Square(gl, 0.8f, 0.0f);
         gl.ClearColor(0.0f, 0.0f, 1.0f, 1.0f);
         // The probe lies inside the red square but outside the green one. A clear carried out too
         // early would leave red there, and one carried out too late would wipe out the green
         // square.
         gl.Clear(GL_COLOR_BUFFER_BIT);
         gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
         Square(gl, 0.3f, 0.0f);
     },
     {10, 10, {0, 0, 255}}},
    {"DepthTestTurnedOffBetweenPrimitives",
     [](const GlApi& gl) {
         Start(gl);
         gl.Enable(GL_DEPTH_TEST);
         gl.DepthFunc(GL_LEQUAL);
         gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
         Square(gl, 0.8f, -0.5f);
         gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
         Square(gl, 0.8f, 0.5f);
         // With the test on, green at depth 0.75 loses against red at 0.25. Were this change
         // applied to the earlier squares as well, green would cover the probe. Were it lost, blue
         // would be missing from the middle.
         gl.Disable(GL_DEPTH_TEST);
         gl.Color4f(0.0f, 0.0f, 1.0f, 1.0f);
         Square(gl, 0.3f, 0.5f);
     },
     {10, 10, {255, 0, 0}}},
    {"ViewportChangedBetweenPrimitives",
     [](const GlApi& gl) {
         Start(gl);
         gl.Viewport(0, 0, SIZE / 2, SIZE);
         gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
         Square(gl, 1.0f, 0.0f);
         // Now the picture's right half, whose centre is pixel (48, 32). If one viewport served
         // both squares, the red one would be cut off or spread and the green one would sit
         // elsewhere.
         gl.Viewport(SIZE / 2, 0, SIZE / 2, SIZE);
         gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
         Square(gl, 0.5f, 0.0f);
     },
     {48, 32, {0, 255, 0}}},
    {"LinesBetweenTrianglesKeepTheirPlace",
     [](const GlApi& gl) {
         Start(gl);
         gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
         Square(gl, 0.8f, 0.0f);
         gl.Color4f(0.0f, 1.0f, 0.0f, 1.0f);
         gl.Begin(GL_LINES);
         // The line runs through pixel row 32, since 1.03 * 32 is 32.96, and so crosses the probe.
         // The blue square drawn afterwards must hide it there. Drawing lines after the gathered
         // triangles would leave green, and drawing them first would let the red square cover
         // them.
         gl.Vertex3f(-1.0f, 0.03f, 0.0f);
         gl.Vertex3f(1.0f, 0.03f, 0.0f);
         gl.End();
         gl.Color4f(0.0f, 0.0f, 1.0f, 1.0f);
         Square(gl, 0.3f, 0.0f);
     },
     {32, 32, {0, 0, 255}}},
};

// Names the case in test listings.
void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

class TargetedCaseTest : public testing::TestWithParam<DrawCase> {};

// Draws one case through both implementations, then judges it in three ways: the pictures agree,
// the probe has its expected colour in each, and the picture is not of a single colour.
TEST_P(TargetedCaseTest, LayerMatchesDesktopOpenGl) {
    const DrawCase& drawCase = GetParam();
    LayerVersusDesktop pair(SIZE, SIZE);
    ASSERT_TRUE(pair.ready());
    const RgbaImage layer = pair.DrawLayer(drawCase.draw);
    const RgbaImage desktop = pair.DrawDesktop(drawCase.draw);

    const Agreement agreement = Compare(layer, desktop, 2);
    // Of 64 * 64 = 4096 pixels, 20 may differ by more than 2 in a channel; 21 give a share of
    // 0.9949 and fail.
    EXPECT_GE(agreement.within, 0.995) << agreement;
    const Probe& probe = drawCase.probe;
    if (probe.rgb[0] >= 0) {
        for (int c = 0; c < 3; ++c) {
            // Checking the desktop picture too tells a wrong expectation in the table from a wrong
            // layer.
            EXPECT_NEAR(desktop.At(probe.x, probe.y)[c], probe.rgb[c], PROBE_TOLERANCE)
                << "desktop OpenGL, channel " << c;
            EXPECT_NEAR(layer.At(probe.x, probe.y)[c], probe.rgb[c], PROBE_TOLERANCE)
                << "layer, channel " << c;
        }
    }
    // The picture must show something besides the clear colour.
    bool drawn = false;
    // Compares with the lower left pixel, whatever its colour, so the check also works for cases
    // that draw into that corner. Alpha is left out: a difference in it alone does not count as
    // something drawn.
    for (std::size_t i = 0; i < desktop.pixels.size(); i += 4) {
        drawn = drawn || desktop.pixels[i] != desktop.pixels[0] ||
                desktop.pixels[i + 1] != desktop.pixels[1] ||
                desktop.pixels[i + 2] != desktop.pixels[2];
    }
    EXPECT_TRUE(drawn);
    // Both pictures are written only when a check has failed, under the case's name, so they can
    // be laid side by side.
    if (testing::Test::HasFailure()) {
        SavePng(GL11_TEST_OUTPUT_DIR + std::string(drawCase.name) + "_layer.png", layer);
        SavePng(GL11_TEST_OUTPUT_DIR + std::string(drawCase.name) + "_desktop.png", desktop);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetedCaseTest, testing::ValuesIn(DRAW_CASES),
                         [](const testing::TestParamInfo<DrawCase>& info) {
                             // Names the tests by case instead of by index, so that one can be
                             // picked by a filter and adding a case in the middle does not rename
                             // the others.
                             return std::string(info.param.name);
                         });

}  // namespace

// The cost of a frame's scene work: RenderEngine's Update and Render of the demonstration
// scene and of a scene of 1,000 cubes, each beside a hand-written immediate-mode loop making
// the same OpenGL calls. A frame is clear, scene work and glFinish on a headless context.
// Ends with the ratio engine / hand-written for each scene.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/demo_scene.h"
#include "bench/support/ratio_report.h"
#include "engine/render_engine.h"
#include "scene/scene.h"
#include "tests/support/gl_test_context.h"

namespace {

// The host control of the demonstration's dialog at 96 DPI.
constexpr int kWidth = 750;
constexpr int kHeight = 559;
constexpr int kGrid = 10;  // 10 x 10 x 10 cubes
// Centre to centre. A cube's corners lie at ±1 and are scaled by 0.5, so it is 1 wide, and
// unturned neighbours stand 2 apart.
constexpr float kSpacing = 3.0f;
constexpr float kCubeScale = 0.5f;
constexpr float kCubesEyeZ = 45.0f;  // the eye at (0, 0, -45), looking at the whole grid

// The state the dialog's set-up leaves: depth test, no lighting, the projection.
void DefaultState() {
    // The benchmarks share the one context main makes, and RawDraw leaves culling on and the clear
    // colour blue. Each benchmark therefore starts by calling this, or its first frame would
    // depend on what ran before it.
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(kWidth) / kHeight, 0.1f, 100.1f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Centres the grid on the origin: index 0 gives (0 - 4.5) * 3 = -13.5 and index 9 gives 13.5. Both
// versions of the 1,000 cubes use it, so their positions agree exactly.
float GridCoordinate(int i) {
    return (static_cast<float>(i) - (kGrid - 1) / 2.0f) * kSpacing;
}

// ---- the engine ----

void EngineDemo(benchmark::State& state) {
    DefaultState();
    // The angle is a global that outlives a run; back at zero, each repetition turns the cube
    // through the same angles as RawDemo, whose yaw also starts at 0.
    g_angle = 0.0f;
    DemoSetUp();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DemoFrame();
        glFinish();
        // After glFinish, as in RawDemo, so that the first frame shows the cube unturned.
        DemoAdvance();
    }
    g_engine.Release();
}

void EngineCubes(benchmark::State& state) {
    DefaultState();
    RenderEngine engine;
    // The scenes must exist before the reference below is taken, and the models must be allocated
    // before the loop fills them.
    engine.AllocScenes(1);
    Scene& scene = engine.scenes[0];
    scene.Alloc(1, 1, kGrid * kGrid * kGrid);
    scene.SetClearColor(0.0f, 0.0f, 0.6f, 1.0f);
    scene.cameras[0].SetPlacement(0.0f, 0.0f, kCubesEyeZ, 0.0f, 0.0f, 180.0f);
    for (int i = 0; i < kGrid * kGrid * kGrid; ++i) {
        Model& model = scene.models[i];
        model.CreateCube();
        // x runs fastest, then y, then z: cube 257 has grid indices 7, 5, 2 and so stands at (7.5,
        // 1.5, -7.5), turned by 257 degrees. RawCubes derives the same values.
        model.SetPlacement(GridCoordinate(i % kGrid), GridCoordinate(i / kGrid % kGrid),
                           GridCoordinate(i / (kGrid * kGrid)), 0.0f, 0.0f, static_cast<float>(i));
        model.scale.Set(kCubeScale, kCubeScale, kCubeScale);
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.Update();
        engine.Render();
        glFinish();
    }
    engine.Release();
}

// ---- the same calls, written by hand ----

const float kCubeVertices[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                                   {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
// Corner indices, two triangles a face, each counter-clockwise seen from outside. RawDraw culls
// back faces, so reversing a triangle's order would make it vanish from the outside.
const int kCubeTriangles[12][3] = {{0, 1, 2}, {2, 3, 0}, {4, 7, 6}, {6, 5, 4},
                                   {4, 5, 1}, {1, 0, 4}, {7, 3, 2}, {2, 6, 7},
                                   {4, 0, 3}, {3, 7, 4}, {2, 1, 5}, {5, 6, 2}};
const float kMaterialColour[4] = {0.2f, 0.2f, 0.2f, 0.2f};
const float kEmission[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const float kShininess = 0.1f;

// The placement is fixed input, apart from the yaw RawDemo advances; the matrix is rebuilt from it
// every frame by RawCubeMatrix and must be filled before RawDraw reads it.
struct RawCube {
    float x, y, z, yaw, scale;
    float matrix[16];
};

// Builds the view matrix on OpenGL's own stack and copies it out for RawDraw to reload. z is
// added, not negated, so an eye z of 45 means a position of -45: the origin moves to z = 45, and
// the half turn then brings it to -45, in front of the viewer.
void RawCamera(float x, float y, float z, float yaw, float* view) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(-yaw, 0.0f, 1.0f, 0.0f);
    // The turns by zero change nothing in the matrix but stay in, because the comparison is
    // between equal sequences of calls.
    glRotatef(-0.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(-0.0f, 0.0f, 0.0f, 1.0f);
    glTranslatef(-x, -y, z);
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
}

// OpenGL transforms the light's position and direction by the modelview matrix current at the
// call, hence the identity first. Lighting is off, so this adds calls to the frame but nothing to
// the picture.
void RawLight(float* matrix) {
    const float position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float direction[3] = {0.0f, -1.0f, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, 0.0f);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
}

// Calls apply to a vertex in reverse order: scale, then turn, then move. With the translation last
// in effect, a cube turns about its own centre rather than about the origin.
void RawCubeMatrix(RawCube& cube) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(cube.x, cube.y, cube.z);
    glRotatef(cube.yaw, 0.0f, 1.0f, 0.0f);
    glRotatef(0.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(0.0f, 0.0f, 0.0f, 1.0f);
    glScalef(cube.scale, cube.scale, cube.scale);
    glGetFloatv(GL_MODELVIEW_MATRIX, cube.matrix);
}

void RawDraw(const float* view, const std::vector<RawCube>& cubes) {
    // RawFrame has already cleared by now, so this colour takes effect from the next frame; the
    // first one of a run is cleared to the black of DefaultState.
    glClearColor(0.0f, 0.0f, 0.6f, 1.0f);
    glLoadMatrixf(view);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_LINES);
    glVertex3f(-10.0f, 0.0f, 0.0f);
    glVertex3f(10.0f, 0.0f, 0.0f);
    glEnd();
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glBegin(GL_LINES);
    glVertex3f(0.0f, -10.0f, 0.0f);
    glVertex3f(0.0f, 10.0f, 0.0f);
    glEnd();
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.0f, -10.0f);
    glVertex3f(0.0f, 0.0f, 10.0f);
    glEnd();
    for (const RawCube& cube : cubes) {
        // Starts again from the view for every cube, since glMultMatrixf multiplies onto the
        // current matrix and the cubes' placements would otherwise pile up.
        glLoadMatrixf(view);
        glMultMatrixf(cube.matrix);
        // With lighting off the materials and the zero normals do not reach the picture: the cubes
        // take the current colour, the blue left by the last axis.
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kMaterialColour);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kMaterialColour);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kMaterialColour);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kEmission);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, &kShininess);
        glEnable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_FLAT);
        for (const auto& triangle : kCubeTriangles) {
            // One glBegin and glEnd a triangle, not one a cube: 1,000 cubes make 12,000 pairs and
            // 36,000 vertices. Batching them would make this a different, cheaper loop from the
            // one being compared.
            glBegin(GL_TRIANGLES);
            for (int k : triangle) {
                glNormal3f(0.0f, 0.0f, 0.0f);
                glVertex3f(kCubeVertices[k][0], kCubeVertices[k][1], kCubeVertices[k][2]);
            }
            glEnd();
        }
    }
}

struct RawEye {
    float x, y, z, yaw;
};

// All matrices are computed before anything is drawn, the split the engine has between Update and
// Render. glFinish ends the frame so that its drawing is counted in the time.
void RawFrame(const RawEye& eye, std::vector<RawCube>& cubes) {
    float view[16];
    float light[16];
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RawCamera(eye.x, eye.y, eye.z, eye.yaw, view);
    RawLight(light);
    for (RawCube& cube : cubes) {
        RawCubeMatrix(cube);
    }
    RawDraw(view, cubes);
    glFinish();
    // Nothing reads the light's matrix after RawLight fills it; this marks it as used.
    benchmark::DoNotOptimize(light);
}

void RawDemo(benchmark::State& state) {
    DefaultState();
    std::vector<RawCube> cubes(1, RawCube{0.0f, 0.0f, 0.0f, 0.0f, 1.0f, {}});
    for (auto _ : state) {
        RawFrame(RawEye{1.0f, 1.0f, 8.0f, 180.0f}, cubes);
        cubes[0].yaw += 1.0f;
    }
}

void RawCubes(benchmark::State& state) {
    DefaultState();
    std::vector<RawCube> cubes;
    for (int i = 0; i < kGrid * kGrid * kGrid; ++i) {
        // The index doubles as the yaw in degrees. The matrix starts as zeros and is filled by the
        // first RawFrame.
        cubes.push_back(RawCube{GridCoordinate(i % kGrid),
                                GridCoordinate(i / kGrid % kGrid),
                                GridCoordinate(i / (kGrid * kGrid)),
                                static_cast<float>(i),
                                kCubeScale,
                                {}});
    }
    for (auto _ : state) {
        RawFrame(RawEye{0.0f, 0.0f, kCubesEyeZ, 180.0f}, cubes);
    }
}

}  // namespace

// Real time: llvmpipe rasterises on threads of its own. Short repetitions of each pair,
// interleaved, so that load from elsewhere on the machine falls on both alike.
BENCHMARK(RawDemo)->UseRealTime()->MinTime(0.2)->Repetitions(15)->ReportAggregatesOnly(true);
// The function names are also the keys main pairs for the ratios, so renaming one means changing
// its string there.
BENCHMARK(EngineDemo)->UseRealTime()->MinTime(0.2)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(RawCubes)->UseRealTime()->MinTime(0.3)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(EngineCubes)->UseRealTime()->MinTime(0.3)->Repetitions(15)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    if (!bench::Initialize(&argc, &argv)) {
        return 1;
    }
    // Made before the benchmarks run, as they call OpenGL at once, and kept alive until the report
    // is done.
    GlTestContext context(kWidth, kHeight);
    bench::RunAndReport({{"demonstration scene", "EngineDemo", "RawDemo"},
                         {"1,000 cubes", "EngineCubes", "RawCubes"}},
                        bench::Statistic::MedianRealTime);
    return 0;
}

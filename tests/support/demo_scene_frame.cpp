// Draws the demonstration's frame through g_engine exactly as the dialog does, less the
// window: default state, projection, set-up, then clear, frame and flush, twice.
#include "tests/support/demo_scene_frame.h"

#include <GL/gl.h>

#include "app/demo_scene.h"
#include "engine/render_engine.h"

void DrawDemoSceneFrame(int width, int height, float angle) {
    g_engine.InitState();
    g_engine.Resize(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    DemoSetUp();
    g_angle = angle;
    // The first frame hands the dark blue background over for the second one's clear.
    for (int frame = 0; frame < 2; ++frame) {
        g_engine.Clear();
        DemoFrame();
        glFlush();
    }
    g_engine.Release();
}

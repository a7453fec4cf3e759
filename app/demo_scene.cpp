// The demonstration content: one scene, one camera, one light and a spinning cube.
#include "app/demo_scene.h"

float g_angle = 0.0f;

void DemoSetUp() {}
void DemoFrame() {}
void DemoAdvance() {}

// Builds a scene with two cameras and a light in the engine's scene list, saves it as a scene
// description file, loads the file into a scene of its own and prints what that one holds.
// Needs no window and no OpenGL context: only the engine's records and its file.
//
// Usage: scene_round_trip FILE
#include <vestrimo/engine/render_engine.h>
#include <vestrimo/scene/scene.h>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];

    g_engine.AllocScenes(1);
    Scene& original = g_engine.scenes[0];
    original.Alloc(2, 1, 0);
    original.cameras[0].SetPlacement(1.0f, 1.0f, 8.0f, 0.0f, 0.0f, 180.0f);
    original.cameras[1].SetPlacement(-4.0f, 2.5f, 0.0f, 0.0f, -15.0f, 90.0f);
    Light& lamp = original.lights[0];
    lamp.index = 0;
    lamp.enabled = 1;  // the flag only: SetEnabled would also switch the light in OpenGL
    lamp.position[0] = 2.0f;
    lamp.position[1] = 5.0f;
    lamp.position[2] = 1.0f;
    if (!original.Save(path)) {
        std::fprintf(stderr, "cannot save %s\n", path);
        g_engine.Release();
        return 1;
    }

    Scene copy;
    if (!copy.Load(path)) {
        std::fprintf(stderr, "cannot load %s\n", path);
        g_engine.Release();
        return 1;
    }
    std::printf("%u cameras, %u lights\n", copy.cameraCount, copy.lightCount);
    for (unsigned int i = 0; i < copy.cameraCount; ++i) {
        const Camera& c = copy.cameras[i];
        std::printf("camera %u at (%.3f, %.3f, %.3f), roll %.3f, pitch %.3f, yaw %.3f\n", i,
                    c.position.x, c.position.y, c.position.z, c.roll, c.pitch, c.yaw);
    }
    for (unsigned int i = 0; i < copy.lightCount; ++i) {
        const Light& l = copy.lights[i];
        std::printf("light %u: GL_LIGHT%d %s, at (%.3f, %.3f, %.3f)\n", i, l.index,
                    l.enabled ? "on" : "off", l.position[0], l.position[1], l.position[2]);
    }
    copy.Release();
    g_engine.Release();
    return 0;
}

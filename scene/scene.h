// Scene: cameras, lights and models with a background colour and an on/off switch.
// Update captures every matrix (cameras, lights, models); Render draws the axes and the
// models through the current camera. Save and Load live in io/scene_file.cpp.
#pragma once

#include "scene/camera.h"
#include "scene/light.h"
#include "scene/model.h"

class Scene {
public:
    Camera* cameras;
    unsigned int cameraCount;
    unsigned int currentCamera;  // all bits set: none
    Model* models;
    unsigned int modelCount;
    Light* lights;
    unsigned int lightCount;
    int enabled;
    float clearColor[4];

    Scene();

    // Expects a scene that holds no arrays; makes camera 0 current.
    void Alloc(unsigned int nCameras, unsigned int nLights, unsigned int nModels);
    void Release();
    void SetClearColor(float r, float g, float b, float a);
    void Update();
    void Render();
    void ComputeNormals();

    // The scene description file: 1 on success, 0 on failure. A failed Save leaves the old
    // file as it was; the one exception, a file written in place whose old content cannot be
    // written back, is told in io/file_writer.h.
    int Load(const char* fileName);
    int Save(const char* fileName);
};

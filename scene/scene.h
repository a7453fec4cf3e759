/// @file
/// @brief Scene, cameras, lights and models with a background colour and an on/off switch.
#pragma once

#include "scene/camera.h"
#include "scene/light.h"
#include "scene/model.h"
#include "vestrimo_api.h"

/// @brief Cameras, lights and models; owns its arrays, which only Release() frees.
class VESTRIMO_API Scene {
public:
    /// @brief The cameras, #cameraCount of them, owned.
    Camera* cameras;
    /// @brief Number of cameras.
    unsigned int cameraCount;
    /// @brief Index of the camera Render() draws through; all bits set means none.
    unsigned int currentCamera;
    /// @brief The models, #modelCount of them, owned.
    Model* models;
    /// @brief Number of models.
    unsigned int modelCount;
    /// @brief The lights, #lightCount of them, owned.
    Light* lights;
    /// @brief Number of lights.
    unsigned int lightCount;
    /// @brief Non-zero when Render() draws the scene.
    int enabled;
    /// @brief Background colour, handed to glClearColor by Render() for the next clear.
    float clearColor[4];

    /// @brief An empty, enabled scene with a transparent black background.
    Scene();

    /// @brief Allocates the three arrays with their defaults and makes camera 0 current. The
    /// scene must hold no arrays: it frees none.
    void Alloc(unsigned int nCameras, unsigned int nLights, unsigned int nModels);
    /// @brief Releases every model and frees the three arrays; a second call does nothing
    /// more.
    void Release();
    /// @brief Sets #clearColor.
    void SetClearColor(float r, float g, float b, float a);
    /// @brief Captures every camera's, then every light's, then every model's matrix; leaves
    /// the model-view matrix current.
    void Update();
    /// @brief Draws through the current camera: hands over #clearColor, draws the red, green
    /// and blue axis lines from -10 to 10, then each model. Without a current camera, or when
    /// not #enabled, makes no call.
    void Render();
    /// @brief Computes the face normals of every model (Model::ComputeNormals()).
    void ComputeNormals();

    /// @brief Replaces the cameras and lights by those of a scene description file; on failure
    /// the scene stays as it was.
    /// @return 1 on success, 0 on failure.
    int Load(const char* fileName);
    /// @brief Writes the cameras and lights as a scene description file. A failed save
    /// leaves an existing file as it was, unless a file that must be rewritten in place
    /// cannot be given its old content back.
    /// @return 1 on success, 0 on failure.
    int Save(const char* fileName);
};

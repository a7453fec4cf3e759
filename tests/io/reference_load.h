// The plain way to read a scene description file, kept as the measure for Scene::Load:
// fscanf with the file's own formats, in whatever locale the caller runs (tests use "C").
// Also shared by the fuzz target, which compares the two on every input.
#pragma once

#include <string>

#include "scene/scene.h"

// Reads fileName into scene like Scene::Load, with the C library's formatted input. Refuses
// (0, scene unchanged) a count larger than the file's size in bytes.
int ReferenceLoad(Scene& scene, const char* fileName);

// Empty when the two scenes hold the same counts, current camera and, bit for bit, the same
// camera and light values; otherwise names the first difference.
std::string SceneDifference(const Scene& a, const Scene& b);

// The scenes the comparisons load into: kind 0 a new one, kind 1 one whose counts and arrays
// a failed count scan keeps.
const int LOAD_TARGET_KINDS = 2;
void PrepareLoadTarget(Scene& scene, int kind);

// fileName loaded by Scene::Load into ours and by ReferenceLoad into reference, both first
// prepared as kind: the two results and whether each replaced the scene's arrays.
struct LoadComparison {
    int ours;
    int reference;
    bool oursReplacedCameras;
    bool referenceReplacedCameras;
    bool oursReplacedLights;
    bool referenceReplacedLights;
};
LoadComparison LoadBothWays(const char* fileName, int kind, Scene& ours, Scene& reference);

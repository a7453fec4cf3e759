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

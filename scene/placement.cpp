// Placement setters: plain stores, no checks, no graphics calls.
#include "scene/placement.h"

// Keeps position and angles exactly as given; they reach a matrix only when the owning Camera or
// Model next runs Update, so setter order before that is free.
Placement::Placement() : roll(0.0f), pitch(0.0f), yaw(0.0f) {}

void Placement::SetPlacement(float x, float y, float z, float r, float p, float w) {
    position.x = x;
    position.y = y;
    position.z = z;
    SetRotation(r, p, w);
}

void Placement::SetRotation(float r, float p, float w) {
    roll = r;
    pitch = p;
    yaw = w;
}

void Placement::SetPosition(float x, float y, float z) {
    position.Set(x, y, z);
}

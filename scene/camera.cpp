// Camera: builds its view on the model-view stack and reads it back; no other state.
#include "scene/camera.h"

#include <GL/gl.h>

#include "scene/gl_calls.h"

Camera::Camera() {
    view.Identity();
}

void Camera::Update() {
    vestrimo::detail::GlCalls glCalls;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(-yaw, 0.0f, 1.0f, 0.0f);
    glRotatef(-pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(-roll, 0.0f, 0.0f, 1.0f);
    // z is passed as stored: the eye sits at (x, y, -z).
    glTranslatef(-position.x, -position.y, position.z);
    glGetFloatv(GL_MODELVIEW_MATRIX, view.m);
}

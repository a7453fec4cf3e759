// Reads the colour buffer of the current OpenGL ES context: RGBA, bottom row first.
#pragma once

void ReadEsPixels(int width, int height, unsigned char* rgba);
// glGetError of OpenGL ES: the first error the ES context recorded since the last call, or 0.
unsigned int TakeEsError();

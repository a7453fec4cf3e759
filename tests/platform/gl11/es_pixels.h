// Reads the colour buffer of the current OpenGL ES context: RGBA, bottom row first.
#pragma once

void ReadEsPixels(int width, int height, unsigned char* rgba);

// Colours of the scene records: four 32-bit floats, red, green, blue, alpha.
#pragma once

inline void SetColor(float* color, float red, float green, float blue, float alpha) {
    color[0] = red;
    color[1] = green;
    color[2] = blue;
    color[3] = alpha;
}

// CRect: a RECT with the width and height arithmetic that painting code wants.
#pragma once

#include "platform/windows_api/windows_api.h"

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
};

// The forms in which the program's resources (dialog templates, icons) are linked into it,
// and how the platform layer finds them by number. The program's resource library (res/)
// defines the lookups, as a resource section would on Windows.
#pragma once

#include "platform/windows_api/windows_types.h"

// One control of a dialog template; position and size in dialog units.
struct DialogItemTemplate {
    DWORD style;
    DWORD exStyle;
    short x;
    short y;
    short cx;
    short cy;
    int id;
    LPCSTR windowClass;  // a predefined class such as "Static"
    LPCSTR title;
};

// A dialog template in its extended form; position and size in dialog units, which the
// window system converts with the base units of the template's font.
struct DialogTemplate {
    DWORD style;
    DWORD exStyle;
    short x;
    short y;
    short cx;
    short cy;
    LPCSTR caption;
    WORD pointSize;
    WORD weight;
    BYTE italic;
    BYTE charset;
    LPCSTR typeface;
    LPCSTR menu;         // null: none
    LPCSTR windowClass;  // null: the dialog class
    DWORD helpId;
    const DialogItemTemplate* items;
    int itemCount;
};

// One image of an icon: rows from the top, each pixel 0xAARRGGBB with straight alpha.
// Images of 4 and 8 bits per pixel hold the colours of their palette and alpha 0 or 255.
struct IconImage {
    int width;
    int height;
    int bitCount;
    const std::uint32_t* pixels;
};

struct IconGroup {
    const IconImage* images;
    int imageCount;
};

// The program's resources by number; null when there is none.
const DialogTemplate* FindDialogResource(int id);
const IconGroup* FindIconResource(int id);

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
inline int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Dialog units to pixels: a horizontal unit is a quarter of the base width, a vertical unit
// an eighth of the base height. Positions and sizes are converted each on its own.
inline int DialogUnitsToPixelsX(int units, int baseX) {
    return MulDiv(units, baseX, 4);
}
inline int DialogUnitsToPixelsY(int units, int baseY) {
    return MulDiv(units, baseY, 8);
}

// The settings of the program's manifest that the window system acts on.
struct ApplicationManifest {
    LPCSTR requestedExecutionLevel;  // "asInvoker"
    BOOL uiAccess;
    BOOL dpiAware;  // sizes follow the display's DPI instead of 96
};

// The program's manifest; null when it has none.
const ApplicationManifest* FindManifestResource();

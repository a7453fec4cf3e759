// What the web backend asks of its page (platform/web/shell.html): the elements that show the
// dialog and its drawing surface, the keyboard and the close box as events, the wait for the
// next event or timer, and the hook that sees each presented frame. The C++ side of the
// page's JavaScript; everything the backend does in the browser goes through here.
#pragma once

namespace web::page {

// Events the page reports, as PageTakeEvent returns them.
constexpr int kNoEvent = 0;
constexpr int kEscapeKey = 1;
constexpr int kReturnKey = 2;
constexpr int kCloseBox = 3;

// Starts listening to the keyboard, the close box and the drawing surface's changes. False,
// having started nothing and told the visitor, when the browser has no WebGL 2 at all; whether
// it gives a context is known only when the one context is made (NoWebGl then).
bool Start();

// The browser gave the canvas no WebGL 2 context: the window goes and the page says why.
void NoWebGl();

// The top-level window: its caption (also the document's title) and its client size in
// pixels, shown; or hidden again.
void ShowWindow(const char* caption, int width, int height);
void HideWindow();

// The drawing surface: the canvas placed at x, y of the window's client area with the given
// size in window pixels (CSS pixels); or hidden. Its drawing buffer has the device pixels the
// canvas covers on screen, which the page keeps up to date (devicePixelRatio, zoom, the
// window scaled down to fit a narrow screen) and reports as kSurfaceResized.
void PlaceCanvas(int x, int y, int width, int height);
void HideCanvas();

// The page makes the canvas's WebGL 2 context while it parses, for the first frame's sake,
// with the attributes of the program's pixel format (shell.html). Where the format asked for
// has other depth or stencil, the canvas is replaced by a fresh one, so that the context made
// next has the format's; otherwise making the context takes the page's over.
void TakeEarlyContext(bool depth, bool stencil);
// The OpenGL 1.1 layer's shader program that the page started compiling with that context,
// as a name of the WebGL context current, which must be the page's; 0 if there is none (the
// context was replaced, or this was asked before). Given once: the layer owns it then.
unsigned TakeEarlyProgram();

// The oldest event for the window not yet taken, or kNoEvent. Events of the drawing surface
// are handed to web::SurfaceChanged on the way.
int TakeEvent();

// Returns to the browser until an event arrives or `milliseconds` have passed (never, for a
// negative value). The program's stack waits meanwhile (Asyncify), so the page stays live.
void Wait(double milliseconds);

// The frame numbered `frame` (1 for the first) is in the drawing buffer and about to be shown:
// calls the page's Module.onVestrimoFrame(frame, gl) if it has one, so that a test can read
// the frame exactly as presented.
void Presented(unsigned frame);

}  // namespace web::page

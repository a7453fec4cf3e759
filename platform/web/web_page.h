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

// Starts listening to the keyboard and the close box. False, having started nothing, when the
// browser offers no WebGL 2 context.
bool Start();

// The top-level window: its caption (also the document's title) and its client size in
// pixels, shown; or hidden again.
void ShowWindow(const char* caption, int width, int height);
void HideWindow();

// The drawing surface: the canvas placed at x, y of the window's client area with the given
// size in pixels, which is also the size of its drawing buffer; or hidden.
void PlaceCanvas(int x, int y, int width, int height);
void HideCanvas();

// The oldest event not yet taken, or kNoEvent.
int TakeEvent();

// Returns to the browser until an event arrives or `milliseconds` have passed (never, for a
// negative value). The program's stack waits meanwhile (Asyncify), so the page stays live.
void Wait(double milliseconds);

// The frame numbered `frame` (1 for the first) is in the drawing buffer and about to be shown:
// calls the page's Module.onVestrimoFrame(frame, gl) if it has one, so that a test can read
// the frame exactly as presented.
void Presented(unsigned frame);

}  // namespace web::page

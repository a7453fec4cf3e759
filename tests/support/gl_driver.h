// Keeps the OpenGL driver that Mesa loaded in memory until the program ends.
// Ending an EGL display unloads the driver; under LeakSanitizer that turns the driver's own
// drawing caches into reported leaks, and its stale thread-local storage crashes the leak
// check. Call once a context exists; later calls do nothing more.
#pragma once

void KeepGlDriverLoaded();

// The one engine object. Its constructor is constexpr, so it is constant-initialised: it
// exists, empty, before the application object or any other code of the program runs.
#include "engine/render_engine.h"

RenderEngine g_engine;

// The page's side of the web backend in JavaScript (EM_JS), called through web_page.h. The
// page's elements are named in shell.html; page events wait in Module.vestrimoEvents until
// GetMessage takes them: 1-3 keys and close box, 4-6 the drawing surface (lost, restored,
// resized). Nothing here calls into the program while it waits: events only wake it.
#include "platform/web/web_page.h"

#include <emscripten/emscripten.h>

#include "platform/web/web_internal.h"

// clang-format off
EM_JS(int, vestrimo_page_start, (), {
    // Only a browser without WebGL 2 at all is found out here: a probe context would cost as
    // much as the real one, which SetPixelFormat makes and which tells the rest.
    if (typeof WebGL2RenderingContext === 'undefined') {
        if (Module.vestrimoShow) {
            Module.vestrimoShow('no-webgl');
        }
        return 0;
    }
    Module.vestrimoEvents = [];
    Module.vestrimoWake = null;
    var post = function(event) {
        Module.vestrimoEvents.push(event);
        if (Module.vestrimoWake) {
            Module.vestrimoWake();
        }
    };
    window.addEventListener('keydown', function(e) {
        if (e.repeat || e.altKey || e.ctrlKey || e.metaKey) {
            return;
        }
        if (e.key === 'Escape') {
            post(1);
            e.preventDefault();
        } else if (e.key === 'Enter') {
            post(2);
            e.preventDefault();
        }
    });
    var close = document.getElementById('vestrimo-close');
    if (close) {
        close.addEventListener('click', function() { post(3); });
    }

    // The window's scale and the canvas's drawing buffer. The window is laid out in CSS
    // pixels; where it is wider than the page it is scaled down to fit, and the canvas's
    // buffer holds the device pixels it covers, so it stays crisp at any devicePixelRatio.
    var canvas = Module.canvas;
    Module.vestrimoFit = function() {
        var canvas = Module.canvas;
        var win = document.getElementById('vestrimo-window');
        var frame = document.getElementById('vestrimo-frame');
        if (!win || !frame || win.hidden) {
            return;
        }
        win.style.transform = "";
        var room = frame.parentElement.clientWidth;
        var scale = Math.min(1, room / win.offsetWidth);
        // The close box keeps a size a finger or a pointer can hit on screen.
        if (close) {
            var least = Math.ceil((matchMedia('(pointer: coarse)').matches ? 44 : 24) / scale) + 1;
            close.style.minWidth = least + 'px';
            close.style.minHeight = least + 'px';
        }
        var width = win.offsetWidth;
        var height = win.offsetHeight;
        win.style.transform = scale < 1 ? 'scale(' + scale + ')' : "";
        frame.style.width = width * scale + 'px';
        frame.style.height = height * scale + 'px';
        if (canvas.hidden || !canvas.vestrimoWidth) {
            return;
        }
        var ratio = (window.devicePixelRatio || 1) * scale;
        var bufferWidth = Math.max(1, Math.round(canvas.vestrimoWidth * ratio));
        var bufferHeight = Math.max(1, Math.round(canvas.vestrimoHeight * ratio));
        if (canvas.width !== bufferWidth || canvas.height !== bufferHeight) {
            canvas.width = bufferWidth;
            canvas.height = bufferHeight;
            post(6);
        }
    };
    window.addEventListener('resize', Module.vestrimoFit);
    // A move to a screen of another devicePixelRatio, or zoom, need not resize the viewport.
    var watchRatio = function() {
        var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        query.addEventListener('change', function() {
            Module.vestrimoFit();
            watchRatio();
        }, { once: true });
    };
    watchRatio();

    // A lost context is waited for; the browser gives it back when it can.
    Module.vestrimoWatchCanvas = function(watched) {
        watched.addEventListener('webglcontextlost', function(e) {
            e.preventDefault();
            if (Module.vestrimoShow) {
                Module.vestrimoShow('lost');
            }
            post(4);
        });
        watched.addEventListener('webglcontextrestored', function() {
            if (Module.vestrimoShow) {
                Module.vestrimoShow('running');
            }
            post(5);
        });
    };
    Module.vestrimoWatchCanvas(canvas);
    return 1;
});

EM_JS(void, vestrimo_page_no_webgl, (), {
    document.getElementById('vestrimo-window').hidden = true;
    if (Module.vestrimoShow) {
        Module.vestrimoShow('no-webgl');
    }
});

EM_JS(void, vestrimo_page_show_window, (const char* caption, int width, int height), {
    var text = UTF8ToString(caption);
    document.title = text;
    var caption = document.getElementById('vestrimo-caption');
    if (caption) {
        caption.textContent = text;
    }
    var client = document.getElementById('vestrimo-client');
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    document.getElementById('vestrimo-window').hidden = false;
    Module.vestrimoFit();
});

EM_JS(void, vestrimo_page_hide_window, (), {
    document.getElementById('vestrimo-window').hidden = true;
});

EM_JS(void, vestrimo_page_place_canvas, (int x, int y, int width, int height), {
    var canvas = Module.canvas;
    canvas.vestrimoWidth = width;
    canvas.vestrimoHeight = height;
    canvas.style.left = x + 'px';
    canvas.style.top = y + 'px';
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.hidden = false;
    // A new size means a new drawing buffer, which waits for the browser's GPU process, busy
    // compiling for the page meanwhile: the page makes the canvas at the dialog's size.
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    Module.vestrimoFit();
    // The size is taken as it is now; no report of a change is needed.
    Module.vestrimoEvents = Module.vestrimoEvents.filter(function(e) { return e !== 6; });
});

EM_JS(void, vestrimo_page_take_early_context, (int depth, int stencil), {
    var early = Module.vestrimoEarlyContext;
    Module.vestrimoEarlyContext = null;
    var made = early ? early.getContextAttributes() : null;
    if (!early || (made && !!made.depth === !!depth && !!made.stencil === !!stencil)) {
        return;
    }
    // The program made early belongs to the context given up.
    Module.vestrimoEarlyProgram = null;
    // A canvas keeps its first context: another format needs a canvas of its own, in the
    // same place with the same settings and listeners.
    var fresh = Module.canvas.cloneNode(true);
    fresh.vestrimoWidth = Module.canvas.vestrimoWidth;
    fresh.vestrimoHeight = Module.canvas.vestrimoHeight;
    Module.canvas.replaceWith(fresh);
    Module.canvas = fresh;
    Module.vestrimoWatchCanvas(fresh);
});

EM_JS(unsigned, vestrimo_page_take_early_program, (), {
    var program = Module.vestrimoEarlyProgram;
    Module.vestrimoEarlyProgram = null;
    if (!program || !GLctx || GLctx.isContextLost()) {
        return 0;
    }
    // Given a name in the WebGL library's table, as glCreateProgram would.
    var name = GL.getNewId(GL.programs);
    program.name = name;
    program.uniformLocsById = 0;
    program.uniformSizeAndIdsByName = {};
    GL.programs[name] = program;
    return name;
});

EM_JS(void, vestrimo_page_hide_canvas, (), {
    Module.canvas.hidden = true;
});

EM_JS(int, vestrimo_page_take_event, (), {
    var event = Module.vestrimoEvents.shift();
    return event === undefined ? 0 : event;
});

EM_ASYNC_JS(void, vestrimo_page_wait, (double milliseconds), {
    // Emscripten ends the program when main returns without having waited. Once it has
    // waited, main's return reaches only Asyncify's promise: end the program there the same
    // way, with main's status (exit runs the destructors and the page's onExit). That promise
    // can be asked for once the first wait is under way, so in a microtask.
    if (!Module.vestrimoEndWatched) {
        Module.vestrimoEndWatched = true;
        queueMicrotask(function() {
            Asyncify.whenDone().then(function(status) {
                try {
                    exit(status);
                } catch (e) {
                    if (!(e instanceof ExitStatus)) {
                        throw e;
                    }
                }
            });
        });
    }
    await new Promise(function(resolve) {
        var timeout = milliseconds >= 0 ? setTimeout(resolve, milliseconds) : null;
        Module.vestrimoWake = function() {
            if (timeout !== null) {
                clearTimeout(timeout);
            }
            resolve();
        };
    });
    Module.vestrimoWake = null;
});

EM_JS(void, vestrimo_page_presented, (unsigned frame), {
    // A context lost a moment ago, before the page has heard of it, has no frame to show.
    if (Module.onVestrimoFrame && !GLctx.isContextLost()) {
        Module.onVestrimoFrame(frame, GLctx);
    }
});
// clang-format on

namespace web::page {

bool Start() {
    return vestrimo_page_start() != 0;
}

void NoWebGl() {
    vestrimo_page_no_webgl();
}

void ShowWindow(const char* caption, int width, int height) {
    vestrimo_page_show_window(caption, width, height);
}

void HideWindow() {
    vestrimo_page_hide_window();
}

void PlaceCanvas(int x, int y, int width, int height) {
    vestrimo_page_place_canvas(x, y, width, height);
}

unsigned TakeEarlyProgram() {
    return vestrimo_page_take_early_program();
}

void HideCanvas() {
    vestrimo_page_hide_canvas();
}

void TakeEarlyContext(bool depth, bool stencil) {
    vestrimo_page_take_early_context(depth ? 1 : 0, stencil ? 1 : 0);
}

int TakeEvent() {
    for (;;) {
        switch (const int event = vestrimo_page_take_event()) {
            case 4:
                SurfaceChanged(web::SurfaceChange::kLost);
                break;
            case 5:
                SurfaceChanged(web::SurfaceChange::kRestored);
                break;
            case 6:
                SurfaceChanged(web::SurfaceChange::kResized);
                break;
            default:
                return event;
        }
    }
}

void Wait(double milliseconds) {
    vestrimo_page_wait(milliseconds);
}

void Presented(unsigned frame) {
    vestrimo_page_presented(frame);
}

}  // namespace web::page

// The page's side of the web backend in JavaScript (EM_JS), called through web_page.h. The
// page's elements are named in shell.html; page events wait in Module.vestrimoEvents until
// GetMessage takes them.
#include "platform/web/web_page.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, vestrimo_page_start, (), {
    var probe = document.createElement('canvas');
    if (!probe.getContext('webgl2')) {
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
    return 1;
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
});

EM_JS(void, vestrimo_page_hide_window, (), {
    document.getElementById('vestrimo-window').hidden = true;
});

EM_JS(void, vestrimo_page_place_canvas, (int x, int y, int width, int height), {
    var canvas = Module.canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.style.left = x + 'px';
    canvas.style.top = y + 'px';
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.hidden = false;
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
    if (Module.onVestrimoFrame) {
        Module.onVestrimoFrame(frame, GLctx);
    }
});
// clang-format on

namespace web::page {

bool Start() {
    return vestrimo_page_start() != 0;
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

void HideCanvas() {
    vestrimo_page_hide_canvas();
}

int TakeEvent() {
    return vestrimo_page_take_event();
}

void Wait(double milliseconds) {
    vestrimo_page_wait(milliseconds);
}

void Presented(unsigned frame) {
    vestrimo_page_presented(frame);
}

}  // namespace web::page

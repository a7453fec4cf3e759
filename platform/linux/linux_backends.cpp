// The Linux program's backends and the choice among them: the contract's functions call the
// chosen backend's through its table (backend_table.h), and StartWindowSystem makes the choice.
// A backend is added in backend_tables.h, here in the order of detection, and in
// CMakeLists.txt.
#include <cstdlib>
#include <string>
#include <type_traits>

#include "platform/linux/backend_tables.h"
#include "platform/program_services.h"

namespace {

// Tried in this order when VESTRIMO_PLATFORM does not name one: a Wayland session often
// offers an X server as well (Xwayland), but not the other way round.
const BackendTable* const kBackends[] = {&wayland::kTable, &x11::kTable};

// Until StartWindowSystem chooses, the first one.
const BackendTable* chosen = kBackends[0];

std::string KnownNames() {
    std::string names;
    for (const BackendTable* backend : kBackends) {
        names += (names.empty() ? "" : ", ") + std::string(backend->name);
    }
    return names;
}

}  // namespace

// Each function of the contract but StartWindowSystem calls the chosen backend's. The
// assertion keeps the list in backend_table.h the same as the declarations in backend.h.
#define VESTRIMO_CALL_CHOSEN(tag, type, name, parameters, arguments) \
    type name parameters {                                           \
        return chosen->name arguments;                               \
    }                                                                \
    static_assert(std::is_same_v<decltype(&::name), type(*) parameters>);
VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_CALL_CHOSEN, )
#undef VESTRIMO_CALL_CHOSEN

// VESTRIMO_PLATFORM=NAME forces a backend. Otherwise each backend that finds its window
// system is started in turn until one connects; if none does, the first failure is the reason.
const char* StartWindowSystem() {
    static std::string failure;
    const char* forced = std::getenv("VESTRIMO_PLATFORM");
    if (forced != nullptr && *forced != '\0') {
        for (const BackendTable* backend : kBackends) {
            if (std::string(backend->name) == forced) {
                chosen = backend;
                return chosen->StartWindowSystem();
            }
        }
        failure = "unknown window system \"" + std::string(forced) +
                  "\" in VESTRIMO_PLATFORM (known: " + KnownNames() + ")";
        return failure.c_str();
    }
    failure.clear();
    std::string lookedFor;
    for (const BackendTable* backend : kBackends) {
        lookedFor += (lookedFor.empty() ? "" : "; ") + std::string(backend->lookingFor);
        if (!backend->present()) {
            continue;
        }
        chosen = backend;
        const char* why = chosen->StartWindowSystem();
        if (why == nullptr) {
            return nullptr;
        }
        if (failure.empty()) {
            failure = why;
        }
    }
    if (failure.empty()) {
        failure = "no window system found (looked for " + lookedFor + ")";
    }
    return failure.c_str();
}

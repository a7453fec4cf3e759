// The test controls of the headless backend: injected faults, the call log and the reset.
#include "platform/headless/headless_control.h"

#include "platform/headless/headless_internal.h"

namespace {

struct Control {
    // Indexed by the value of Fault, from GetDC at 0 to wglMakeCurrent at 3; a fifth enumerator
    // needs a larger array.
    bool faults[4] = {};
    bool logging = false;
    std::vector<std::string> log;
    std::function<void(const std::string&)> observer;
};

Control& State() {
    static Control control;
    return control;
}

}  // namespace

namespace headless::detail {

void LogCall(const std::string& call) {
    Control& c = State();
    if (c.logging) {
        c.log.push_back(call);
    }
    // Runs after the entry is stored, so while logging, an observer that calls StopCallLog gets
    // this call too.
    if (c.observer) {
        c.observer(call);
    }
}

bool Faulty(Fault fault) {
    return State().faults[static_cast<int>(fault)];
}

void ResetControl() {
    State() = Control{};
}

}  // namespace headless::detail

namespace headless {

void InjectFault(Fault fault, bool on) {
    State().faults[static_cast<int>(fault)] = on;
}

void StartCallLog() {
    State().log.clear();
    State().logging = true;
}

std::vector<std::string> StopCallLog() {
    State().logging = false;
    // The move leaves the stored log in an unspecified state; StartCallLog clears it before
    // recording again.
    return std::move(State().log);
}

void SetCallObserver(std::function<void(const std::string& call)> observer) {
    State().observer = std::move(observer);
}

void Reset() {
    // Once this has dropped the device contexts, ReleaseWindowSurface finds none and returns
    // early. Control goes last, so entries logged during the teardown are dropped too.
    detail::ResetGraphics();
    window_tree::Reset();
    detail::ResetMessages();
    detail::ResetControl();
}

}  // namespace headless

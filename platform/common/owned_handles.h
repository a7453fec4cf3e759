// Handles a backend gives out as pointers to objects it owns: looked up among the owned ones
// by address, so that a stale or foreign handle is never read through.
#pragma once

namespace owned_handles {

// The object among `owned` (smart pointers) that `handle` names, or null.
template <class Owned, class T>
T* Find(const Owned& owned, T* handle) {
    for (const auto& object : owned) {
        if (object.get() == handle) {
            return handle;
        }
    }
    return nullptr;
}

// A device context among `dcs` that still draws into a window (its `window` not null), or
// null: a window's device context outlives it, so that its handle never names another's.
template <class Owned, class T>
T* FindLiveDC(const Owned& dcs, T* dc) {
    T* found = Find(dcs, dc);
    return found != nullptr && found->window != nullptr ? found : nullptr;
}

// Why wglCreateContext cannot make a context for the device context `dc` (a FindLiveDC
// result, with the window's 1-based `format`): null when it can.
template <class T>
const char* WhyNoContext(const T* dc) {
    if (dc == nullptr) {
        return "no such device context";
    }
    return dc->format == 0 ? "the window has no pixel format" : nullptr;
}

}  // namespace owned_handles

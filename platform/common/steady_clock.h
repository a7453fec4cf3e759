// The clock of the backends that wait in the kernel (X11, Wayland): the steady clock, which
// timers and MSG::time run on and which ppoll's timeouts are measured against.
#pragma once

#include <chrono>

#include "platform/common/message_queue.h"

inline MessageQueue::Time SteadyNow() {
    return std::chrono::duration_cast<MessageQueue::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// The wait of the backends that sleep on their connection's descriptor (X11, Wayland): until
// it has something to read or the next timer is due on the steady clock, whichever is first.
#pragma once

#include <poll.h>

#include <algorithm>

#include "platform/common/steady_clock.h"

// ppoll on `connection` until `due` (MessageQueue::kNever: no timeout); its result, with
// connection.revents set.
inline int PollUntilDue(pollfd& connection, MessageQueue::Time due) {
    timespec timeout{};
    timespec* wait = nullptr;
    if (due != MessageQueue::kNever) {
        const auto left = std::max(due - SteadyNow(), MessageQueue::Time::zero());
        timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
        timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
        wait = &timeout;
    }
    return ppoll(&connection, 1, wait, nullptr);
}

// A program under test as a child process: its own environment, its standard error kept in a
// file, its wait status; and what /proc tells of it while it runs (processor time, wake-ups).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// Polls `done` every 20 ms until it holds or `limit` passes.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(10));

class Child {
public:
    // `display`: the DISPLAY the child sees; nullopt runs it without one. The window-system
    // choices of the test's own environment are left out; `extraEnv` adds some back.
    Child(const std::vector<std::string>& argv, const std::optional<std::string>& display,
          const std::vector<std::string>& extraEnv = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // The wait status once the child has ended, or nullopt if it is still running at `limit`.
    std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(10));
    bool Running();
    std::string Stderr() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string errPath_;
};

// The processor time a process has used so far (user and system), or nullopt once it is gone.
std::optional<double> CpuSeconds(pid_t pid);

// How often the process's main thread has gone to sleep and woken again so far (its voluntary
// context switches), or nullopt once it is gone. A program that waits for its timer between
// frames wakes once a frame: this counts its turns without the test guessing at their time.
std::optional<long> Wakeups(pid_t pid);

// Waits until the process has woken `count` more times, or `limit` passes; false if it ended
// or stopped waiting (a spinning program never sleeps).
bool WaitForWakeups(pid_t pid, long count,
                    std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace test_support

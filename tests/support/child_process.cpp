// Child processes of the tests: posix_spawn with a chosen environment, and /proc readings.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

// Starts a program with an edited copy of the test's environment and its standard error in a
// temporary file, then follows it through waitpid and /proc. WaitFor is the common polling loop:
// Wait runs it on Running, WaitForWakeups on Wakeups. Running collects the exit status and keeps
// it, because a child can be reaped only once.
extern char** environ;

namespace test_support {

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so it is tried at least once even with a limit of
    // zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

Child::Child(const std::vector<std::string>& argv, const std::optional<std::string>& display,
             const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        // The "=" in each prefix restricts the match to that exact name; a variable such as
        // DISPLAY_X would be kept.
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("VESTRIMO_PLATFORM=", 0) != 0 &&
            entry.rfind("WAYLAND_DISPLAY=", 0) != 0) {
            env.push_back(entry);
        }
    }
    if (display) {
        env.push_back("DISPLAY=" + *display);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    char errTemplate[] = "/tmp/vestrimo-test-stderr-XXXXXX";
    const int errFd = mkstemp(errTemplate);
    // mkstemp writes the final name over the X characters, so the path is copied only after the
    // call.
    errPath_ = errTemplate;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // args and envp only point into the strings of argv and env, so neither vector may change
    // before posix_spawn has returned.
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    // posix_spawn does not search PATH, so the first argument must be a path to the program.
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(errFd);
}

Child::~Child() {
    // A pid of -1 would make kill signal every process it may reach, and once a status is stored
    // the child is reaped and its number may be reused.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::remove(errPath_.c_str());
}

std::optional<int> Child::Wait(std::chrono::milliseconds limit) {
    // The result can be ignored: status_ is still empty if the limit passed first.
    WaitFor([&] { return !Running(); }, limit);
    return status_;
}

bool Child::Running() {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs, so only a match with pid_ stores a
    // status.
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
    }
    return !status_;
}

std::string Child::Stderr() const {
    std::ifstream in(errPath_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<double> CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // The command name in parentheses may hold spaces; the fields after it are plain.
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(end + 2));
    std::string state;
    fields >> state;
    // An ended process keeps its /proc entry until its parent reaps it, so zombie and dead states
    // count as gone.
    if (state == "Z" || state == "X") {
        return std::nullopt;
    }
    // utime and stime are fields 14 and 15 of the line, 11 and 12 after the state.
    std::string skip;
    for (int i = 0; i < 10; ++i) {
        fields >> skip;
    }
    unsigned long long user = 0;
    unsigned long long system = 0;
    if (!(fields >> user >> system)) {
        return std::nullopt;
    }
    // The times are in clock ticks: at 100 ticks a second, 150 user and 50 system give 2.0
    // seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<long> Wakeups(pid_t pid) {
    // The main thread's own line: the process's status would add up Mesa's threads as well.
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    std::string line;
    std::optional<long> count;
    bool zombie = false;
    while (std::getline(in, line)) {
        if (line.rfind("State:", 0) == 0) {
            const std::size_t at = line.find_first_not_of(" \t", 6);
            zombie = at != std::string::npos && (line[at] == 'Z' || line[at] == 'X');
        } else if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
            count = std::stol(line.substr(line.find(':') + 1));
        }
    }
    return zombie ? std::nullopt : count;
}

bool WaitForWakeups(pid_t pid, long count, std::chrono::milliseconds limit) {
    const std::optional<long> start = Wakeups(pid);
    if (!start) {
        return false;
    }
    std::optional<long> now = start;
    // Polling ends early if the process disappears, so the return line checks again which of the
    // two happened. From a start of 40 with count 5, it needs 45.
    WaitFor([&] { return !(now = Wakeups(pid)) || *now >= *start + count; }, limit);
    return now && *now >= *start + count;
}

}  // namespace test_support

// Frame pacing of the real window: runs `vestrimo` on the display (scripts/bench starts an
// Xvfb), watches its drawing surface with the DAMAGE extension for 10 seconds and reports the
// period of the frames (mean, spread, 99th percentile) and the program's CPU time per frame.
// The reference beside it is the machine itself: a loop that sleeps to the same 40 ms
// deadlines and records when it wakes, which bounds the jitter any program can reach here.
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kWarmUp = 1s;
constexpr auto kMeasured = 10s;
constexpr double kPeriodMs = 40.0;

// Mean, spread and percentiles of the gaps between time stamps, in milliseconds.
void ReportPeriods(benchmark::State& state, const std::vector<Clock::time_point>& stamps) {
    std::vector<double> periods;
    for (std::size_t i = 1; i < stamps.size(); ++i) {
        periods.push_back(
            std::chrono::duration<double, std::milli>(stamps[i] - stamps[i - 1]).count());
    }
    if (periods.empty()) {
        state.SkipWithError("no frames observed");
        return;
    }
    const double mean = std::accumulate(periods.begin(), periods.end(), 0.0) / periods.size();
    double squares = 0;
    std::vector<double> deviations;
    for (double p : periods) {
        squares += (p - mean) * (p - mean);
        deviations.push_back(std::abs(p - mean));
    }
    std::sort(periods.begin(), periods.end());
    std::sort(deviations.begin(), deviations.end());
    auto at = [](const std::vector<double>& sorted, double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
    };
    state.counters["frames"] = static_cast<double>(periods.size() + 1);
    state.counters["mean_ms"] = mean;
    state.counters["stddev_ms"] = std::sqrt(squares / periods.size());
    state.counters["p1_ms"] = at(periods, 0.01);
    state.counters["p99_ms"] = at(periods, 0.99);
    state.counters["p99_dev_ms"] = at(deviations, 0.99);
    state.counters["max_dev_ms"] = deviations.back();
    state.SetIterationTime(mean / 1000.0);
}

// CPU time of a process and all its threads, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return 0;
    }
    std::vector<std::string> fields;
    std::size_t at = end + 2;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        fields.push_back(text.substr(at, space - at));
        at = space == std::string::npos ? text.size() : space + 1;
    }
    // utime and stime: fields 14 and 15 of the line, 12 and 13 after the name.
    if (fields.size() < 13) {
        return 0;
    }
    return (std::stod(fields[11]) + std::stod(fields[12])) / sysconf(_SC_CLK_TCK);
}

// Another client's window may vanish while the walk below reads it; Xlib's default handler
// would end the benchmark on that BadWindow, where the failed request can simply be skipped.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

Window WindowOfProcess(Display* display, pid_t pid) {
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(display);
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) {
        return None;
    }
    for (unsigned i = 0; i < count && found == None; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], wmPid, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &remaining, &data) == Success &&
            data != nullptr) {
            XWindowAttributes attributes{};
            // Mapped once set up: the surface window is final by then.
            if (items == 1 && *reinterpret_cast<long*>(data) == pid &&
                XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                Window r = None;
                Window p = None;
                Window* kids = nullptr;
                unsigned kidCount = 0;
                if (XQueryTree(display, children[i], &r, &p, &kids, &kidCount) && kidCount == 1) {
                    found = kids[0];
                }
                if (kids != nullptr) {
                    XFree(kids);
                }
            }
            XFree(data);
        }
    }
    XFree(children);
    return found;
}

void BM_WindowFramePacing(benchmark::State& state) {
    const char* displayName = std::getenv("DISPLAY");
    XSetErrorHandler(IgnoreXError);
    Display* display = displayName != nullptr ? XOpenDisplay(displayName) : nullptr;
    if (display == nullptr) {
        state.SkipWithError("no X display (DISPLAY); scripts/bench starts an Xvfb");
        return;
    }
    int damageEvent = 0;
    int damageError = 0;
    int major = 1;
    int minor = 1;
    // The version request also tells the server which version this client speaks.
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XDamageQueryVersion(display, &major, &minor)) {
        XCloseDisplay(display);
        state.SkipWithError("the X server has no DAMAGE extension");
        return;
    }
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(VESTRIMO_BINARY), nullptr};
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start vestrimo");
            break;
        }
        Window surface = None;
        const auto giveUp = Clock::now() + 10s;
        while ((surface = WindowOfProcess(display, pid)) == None && Clock::now() < giveUp) {
            std::this_thread::sleep_for(10ms);
        }
        std::vector<Clock::time_point> stamps;
        double cpuStart = 0;
        double cpuEnd = 0;
        if (surface != None) {
            const Damage damage = XDamageCreate(display, surface, XDamageReportNonEmpty);
            const auto start = Clock::now();
            bool counting = false;
            for (;;) {
                const auto now = Clock::now();
                if (!counting && now - start >= kWarmUp) {
                    counting = true;
                    cpuStart = CpuSeconds(pid);
                    stamps.clear();
                }
                if (now - start >= kWarmUp + kMeasured) {
                    cpuEnd = CpuSeconds(pid);
                    break;
                }
                if (XPending(display) == 0) {
                    pollfd connection{ConnectionNumber(display), POLLIN, 0};
                    poll(&connection, 1, 100);
                    continue;
                }
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == damageEvent + XDamageNotify) {
                    stamps.push_back(Clock::now());
                    XDamageSubtract(display, damage, None, None);
                    XFlush(display);
                }
            }
            // The damage object goes with the window when the program ends.
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (surface == None) {
            state.SkipWithError("no window of vestrimo appeared");
            break;
        }
        ReportPeriods(state, stamps);
        const double frames = static_cast<double>(stamps.size());
        if (frames > 0) {
            state.counters["cpu_ms_per_frame"] = (cpuEnd - cpuStart) * 1000.0 / frames;
            state.counters["cpu_share"] =
                (cpuEnd - cpuStart) / std::chrono::duration<double>(kMeasured).count();
        }
    }
    XCloseDisplay(display);
}

// What the machine allows: absolute 40 ms deadlines, slept to, wake-ups recorded.
void BM_ReferenceSleepToDeadlines(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Clock::time_point> stamps;
        timespec deadline{};
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        const auto end = Clock::now() + kMeasured;
        while (Clock::now() < end) {
            deadline.tv_nsec += static_cast<long>(kPeriodMs * 1e6);
            while (deadline.tv_nsec >= 1'000'000'000) {
                deadline.tv_nsec -= 1'000'000'000;
                ++deadline.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
            stamps.push_back(Clock::now());
        }
        ReportPeriods(state, stamps);
    }
}

BENCHMARK(BM_WindowFramePacing)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSleepToDeadlines)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// A console reporter that also keeps each benchmark's median times and fastest CPU time.
#include "bench/support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace bench {

namespace {

// Collects times while the benchmarks run and prints the ratios once they are done. RunAndReport
// lends the library a reporter; the library hands finished runs to ReportRuns and calls Finalize
// at the end. ReportRuns files times in seconds under the function name, and Finalize looks both
// sides of a pair up in the map its statistic selects. Initialize has to come first, since it sets
// the flags the library runs by.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(const std::vector<Pair>& pairs, Statistic statistic)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular),
          pairs_(pairs),
          statistic_(statistic) {}

    // Shows medians and single runs; keeps the figures the ratios need.
    void ReportRuns(const std::vector<Run>& runs) override {
        // Single repetitions of a repeated benchmark stay out of the table, though they still
        // count towards fastest_.
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    shown.push_back(run);
                    medianReal_[name] = Seconds(run.GetAdjustedRealTime(), run);
                    medianCpu_[name] = Seconds(run.GetAdjustedCPUTime(), run);
                }
                continue;
            }
            if (run.repetitions <= 1) {
                shown.push_back(run);
                // emplace keeps a figure that is already there, whereas the median branch above
                // overwrites it.
                medianReal_.emplace(name, Seconds(run.GetAdjustedRealTime(), run));
                medianCpu_.emplace(name, Seconds(run.GetAdjustedCPUTime(), run));
            }
            // Without iterations there is no time per iteration, and a zero would stay the fastest
            // for good.
            if (run.iterations > 0) {
                const double time = Seconds(run.GetAdjustedCPUTime(), run);
                const auto known = fastest_.find(name);
                if (known == fastest_.end() || time < known->second) {
                    fastest_[name] = time;
                }
            }
        }
        if (!shown.empty()) {
            ConsoleReporter::ReportRuns(shown);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Pair& pair : pairs_) {
            const auto& times = Times(pair.statistic.value_or(statistic_));
            const auto ours = times.find(pair.ours);
            const auto reference = times.find(pair.reference);
            // Skips a pair when either side has no time, and avoids dividing by zero. 3 us against
            // 2 us gives ratio 1.500, so above 1 ours is the slower.
            if (ours == times.end() || reference == times.end() || reference->second <= 0) {
                continue;
            }
            std::printf("%s: ours %s, reference %s, ratio %.3f\n", pair.label.c_str(),
                        Format(ours->second).c_str(), Format(reference->second).c_str(),
                        ours->second / reference->second);
        }
    }

private:
    const std::map<std::string, double>& Times(Statistic statistic) const {
        switch (statistic) {
            case Statistic::MedianRealTime:
                return medianReal_;
            case Statistic::FastestCpuTime:
                return fastest_;
            case Statistic::MedianCpuTime:
                return medianCpu_;
        }
        return medianReal_;
    }

    // The adjusted times are already per iteration, in the run's own unit.
    static double Seconds(double adjusted, const Run& run) {
        // The multiplier is units per second: 250 ns becomes 250 / 1e9 = 2.5e-7 s.
        return adjusted / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    // 2.5e-7 s gives "250.00 ns" and 4.25e-5 s "42.5 us"; ms is the largest unit, so 1.5 s gives
    // "1500.00 ms".
    static std::string Format(double seconds) {
        char text[32];
        if (seconds < 1e-6) {
            std::snprintf(text, sizeof text, "%.2f ns", seconds * 1e9);
        } else if (seconds < 1e-3) {
            std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
        } else {
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        }
        return text;
    }

    std::vector<Pair> pairs_;
    Statistic statistic_;
    std::map<std::string, double> medianReal_;
    std::map<std::string, double> medianCpu_;
    std::map<std::string, double> fastest_;
};

}  // namespace

bool Initialize(int* argc, char*** argv, const std::vector<std::string>& defaults) {
    // Lives as long as the program: the library keeps pointers into the argument vector.
    static std::vector<std::string> flags;
    static std::vector<char*> args;
    flags = {"--benchmark_enable_random_interleaving=true"};
    // The list must be complete before data() is taken below, as growing it could move the
    // strings.
    flags.insert(flags.end(), defaults.begin(), defaults.end());
    args.assign(*argv, *argv + *argc);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // Position 1 + i keeps the program's name first and the flags in order: {prog, --x} with
        // default --d becomes {prog, interleaving flag, --d, --x}.
        args.insert(args.begin() + 1 + static_cast<std::ptrdiff_t>(i), flags[i].data());
    }
    *argc = static_cast<int>(args.size());
    // Added after argc is taken, so that the count leaves out the terminating null.
    args.push_back(nullptr);
    *argv = args.data();
    benchmark::Initialize(argc, *argv);
    // The library has removed the flags it knows from argv, so anything left after the program's
    // name is unknown.
    return !benchmark::ReportUnrecognizedArguments(*argc, *argv);
}

void RunAndReport(const std::vector<Pair>& pairs, Statistic statistic) {
    RatioReporter reporter(pairs, statistic);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

}  // namespace bench

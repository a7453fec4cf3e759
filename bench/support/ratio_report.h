// Runs the registered benchmarks interleaved and ends with one line per pair: our time beside
// the reference's and their ratio. Shared by every benchmark executable that compares.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

enum class Statistic {
    // Median real time of the repetitions: for work that runs on threads of its own.
    MedianRealTime,
    // Fastest CPU time per iteration: for short single-thread work on a shared machine,
    // where the fastest repetition is the one least disturbed by other load.
    FastestCpuTime,
    // Median CPU time of the repetitions: with MeasureProcessCPUTime, what the whole process
    // spends, its driver's threads included, whatever else the machine runs.
    MedianCpuTime,
};

// Two registered benchmarks timed side by side.
struct Pair {
    std::string label;  // printed first, e.g. "1,000 cubes"
    std::string ours;   // benchmark function names
    std::string reference;
    // When set, this pair's statistic rather than the one the whole run reports.
    std::optional<Statistic> statistic = std::nullopt;
};

// Interleaves the benchmarks, with the given default flags in front of the command line's
// (later flags win). Returns false, having said why, on flags it does not know.
bool Initialize(int* argc, char*** argv, const std::vector<std::string>& defaults = {});

// Runs what Initialize selected and prints the pairs that both ran.
void RunAndReport(const std::vector<Pair>& pairs, Statistic statistic);

}  // namespace bench

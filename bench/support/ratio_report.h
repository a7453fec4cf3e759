// Runs the registered benchmarks interleaved and ends with one line per pair: our time beside
// the reference's and their ratio. Shared by every benchmark executable that compares.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Two registered benchmarks timed side by side.
struct Pair {
    std::string label;  // printed first, e.g. "1,000 cubes"
    std::string ours;   // benchmark function names
    std::string reference;
};

enum class Statistic {
    // Median real time of the repetitions: for work that runs on threads of its own.
    MedianRealTime,
    // Fastest CPU time per iteration: for short single-thread work on a shared machine,
    // where the fastest repetition is the one least disturbed by other load.
    FastestCpuTime,
};

// Interleaves the benchmarks, with the given default flags in front of the command line's
// (later flags win). Returns false, having said why, on flags it does not know.
bool Initialize(int* argc, char*** argv, const std::vector<std::string>& defaults = {});

// Runs what Initialize selected and prints the pairs that both ran.
void RunAndReport(const std::vector<Pair>& pairs, Statistic statistic);

}  // namespace bench

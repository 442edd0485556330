#pragma once
// What the benchmarks share: the best time of a few runs.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace vbench {

// The best of `runs` runs of `work`, in milliseconds of a steady clock;
// `prepare`, untimed, goes before each run.
inline double BestMilliseconds(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    using Clock = std::chrono::steady_clock;
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        prepare();
        const auto start = Clock::now();
        work();
        const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        best = run == 0 ? elapsed : std::min(best, elapsed);
    }
    return best;
}

inline double BestMilliseconds(int runs, const std::function<void()>& work)
{
    return BestMilliseconds(runs, [] {}, work);
}

// The size of a run, so that growth is measured at two sizes: `size`,
// divided by the first argument when there is one (0.5 doubles it); at least 2.
inline int SizeAsked(int argc, char** argv, int size)
{
    if (argc > 1 && std::atof(argv[1]) > 0)
        return std::max(2, static_cast<int>(size / std::atof(argv[1])));
    return size;
}

// The baseline of the import benchmarks: the best time of reading the file's
// bytes into memory; `bytes` gets their count.
inline double ReadingMilliseconds(int runs, const std::string& path, std::size_t& bytes)
{
    return BestMilliseconds(runs, [&] {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        bytes = all.str().size();
    });
}

} // namespace vbench

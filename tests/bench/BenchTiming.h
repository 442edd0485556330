#pragma once
// What the benchmarks share: the best time of a few runs, the size of a run.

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

// The size of a run (a count of tables, objects, controls): `full`, divided
// by the program's first argument when there is one (0.5 doubles it), so
// that the growth of the times can be measured at two sizes; never below
// `least`.
inline int SizeAsked(int argc, char** argv, int full, int least = 2)
{
    if (argc > 1 && std::atof(argv[1]) > 0)
        return std::max(least, static_cast<int>(full / std::atof(argv[1])));
    return full;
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

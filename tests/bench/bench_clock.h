// Wall-clock timing for the Windows benchmarks.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>

namespace bench {

// How long one run of `work` takes, in milliseconds.
inline double Milliseconds(const std::function<void()>& work) {
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// The shortest of `rounds` runs of `work`, in milliseconds.
inline double BestMilliseconds(const std::function<void()>& work, int rounds) {
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) best = std::min(best, Milliseconds(work));
    return best;
}

}  // namespace bench

#pragma once
// The clocks the benches read, in ms: CPU time of the process (all its threads) or of the calling thread, user
// and kernel time together, and the monotonic clock.

#include <ctime>

inline double ClockMs(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double ProcessCpuMs()
{
    return ClockMs(CLOCK_PROCESS_CPUTIME_ID);
}

inline double ThreadCpuMs()
{
    return ClockMs(CLOCK_THREAD_CPUTIME_ID);
}

inline double MonotonicMs()
{
    return ClockMs(CLOCK_MONOTONIC);
}

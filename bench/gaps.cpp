#include "gaps.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>
#include <unistd.h>
#include <utility>

namespace {

struct {
    std::atomic<double> last_served = 0;
    std::array<void*, 32> stack{};
    std::atomic<int> depth = 0; ///< Of `stack`; 0 while none is kept.
    Gaps gaps;
} state;

double thread_seconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// Keeps the stack half-way to the limit, since the end of a step is often already the next one.
void look_in(int) {
    if (state.depth == 0 && thread_seconds() - state.last_served > gap_limit_seconds / 2)
        state.depth = backtrace(state.stack.data(), static_cast<int>(state.stack.size()));
}

/// Empty for a function that is private to its file, or not C++.
std::string function_name(void* address) {
    Dl_info symbol{};
    if (!dladdr(address, &symbol) || !symbol.dli_sname)
        return {};
    const std::unique_ptr<char, decltype(&std::free)> signature(
        abi::__cxa_demangle(symbol.dli_sname, nullptr, nullptr, nullptr), std::free);
    const std::string name = signature ? signature.get() : "";
    return name.substr(0, name.find_first_of("(<["));
}

std::string step_name() {
    constexpr int functions_named = 4;
    std::string step;
    for (int frame = 0, named = 0; frame < state.depth && named < functions_named; ++frame)
        if (const std::string name = function_name(state.stack[frame]); !name.empty())
            step += (named++ > 0 ? " < " : "") + name;
    return step;
}

} // namespace

void gaps_watch() {
    backtrace(state.stack.data(), 1); // The first call loads the unwinder, which a signal handler must not.
    std::signal(SIGALRM, look_in);

    sigevent to_this_thread{};
    to_this_thread.sigev_notify = SIGEV_THREAD_ID;
    to_this_thread.sigev_signo = SIGALRM;
    to_this_thread._sigev_un._tid = gettid();
    constexpr timespec period{.tv_nsec = 20'000'000};
    constexpr itimerspec repeating{period, period};
    timer_t timer{};
    if (timer_create(CLOCK_MONOTONIC, &to_this_thread, &timer) == 0)
        timer_settime(timer, 0, &repeating, nullptr);
}

void gaps_served() {
    const double now = thread_seconds(), gap = now - state.last_served.exchange(now);
    state.gaps.longest = std::max(state.gaps.longest, gap);
    if (gap > gap_limit_seconds)
        state.gaps.over_limit.push_back({gap, step_name()});
    state.depth = 0;
}

Gaps gaps_take() {
    return std::exchange(state.gaps, {});
}

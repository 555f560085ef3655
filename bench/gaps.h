// bench/gaps.h: how long the program goes without serving events, and what it is doing then.
//
// A timer looks in on the program. When a gap outlasts the limit, it keeps the stack, which names the step. All times
// are CPU time, so that a busy machine does not show up as a slow step.
#pragma once

#include <string>
#include <vector>

constexpr double gap_limit_seconds = 0.1;

struct Gap {
    double seconds = 0;
    std::string step; ///< The innermost functions, each followed by its caller.
};

struct Gaps {
    double longest = 0;
    std::vector<Gap> over_limit;
};

void gaps_watch();
/// The program is serving events.
void gaps_served();
/// What has been seen since the last call.
Gaps gaps_take();

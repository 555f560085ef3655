// system/testing.h: the seam through which tests stand in for time.
//
// The program never installs a clock. The desktop's seam (platform/testing.h) is a clock as well, so that a test of
// the interface keeps one time for its waits and for everything that the engine measures.
#pragma once

#include <cstdint>

namespace sys {

class Clock {
public:
    virtual ~Clock() = default;

    virtual std::int64_t clock_ms() = 0;
};

/// Null gives the real clock back.
void set_clock(Clock* clock);

} // namespace sys

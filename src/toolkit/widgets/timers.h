// toolkit/widgets/timers.h: delayed and periodic work on the program's one thread.
//
// Timers run from whichever loop is polling, never by interruption. The event pump asks when the next one is due,
// and an idle loop sleeps no longer than that. A Timer is a handle that is never reused: removing one that
// has already fired or was removed cannot hit somebody else's.
#pragma once

#include <cstdint>
#include <functional>

constexpr int WIDGET_TIMERS = 10;

enum class TimerKind : std::uint8_t { periodic, one_shot };

struct Timer {
    std::uint64_t serial = 0;

    /// True while the timer is pending.
    explicit operator bool() const;
};

/// The period is in tenths of a second. Null when WIDGET_TIMERS timers are pending.
Timer timer_add(std::function<void()> callback, int tenths, TimerKind kind);
/// May be called from any timer's callback, its own included.
void timer_remove(Timer timer);
void timers_clear();

/// Calls the timers that are due, then blinks the caret. A late periodic timer fires once and starts its period anew.
void timers_run();
/// How long a loop may sleep before a timer is due, at most `limit_ms`.
int timers_sleep_ms(int limit_ms);

#include "toolkit/widgets/timers.h"

#include "system/machine.h"
#include "toolkit/widgets/text/focus.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct TimerEntry {
    std::uint64_t serial = 0;
    std::int64_t period_ms = 0, due_ms = 0;
    TimerKind kind = TimerKind::periodic;
    std::function<void()> callback;
};

/// Shared with the pass that is calling it, so that a callback can remove its own timer.
using TimerSlot = std::shared_ptr<TimerEntry>;

struct Timers {
    std::array<TimerSlot, WIDGET_TIMERS> slots;
    std::uint64_t last_serial = 0;
};

Timers timers;

TimerSlot* find_slot(Timer timer) {
    for (TimerSlot& slot : timers.slots)
        if (slot && slot->serial == timer.serial)
            return &slot;
    return nullptr;
}

/// Not while its callback runs: that may poll in a loop of its own, and must not be entered again from there.
bool is_waiting(const TimerSlot& slot) {
    return slot && slot.use_count() == 1;
}

} // namespace

Timer::operator bool() const {
    return find_slot(*this) != nullptr;
}

Timer timer_add(std::function<void()> callback, int tenths, TimerKind kind) {
    const auto free = std::find(timers.slots.begin(), timers.slots.end(), nullptr);
    if (free == timers.slots.end() || !callback)
        return {};
    const std::int64_t period_ms = std::int64_t{100} * tenths;
    *free = std::make_shared<TimerEntry>(
        TimerEntry{++timers.last_serial, period_ms, sys::clock_ms() + period_ms, kind, std::move(callback)});
    return {timers.last_serial};
}

void timer_remove(Timer timer) {
    if (TimerSlot* slot = find_slot(timer))
        slot->reset();
}

void timers_clear() {
    timers.slots = {};
}

void timers_run() {
    const std::int64_t now = sys::clock_ms();
    for (TimerSlot& slot : timers.slots) {
        if (!is_waiting(slot) || now < slot->due_ms)
            continue;
        const TimerSlot running = slot;
        if (running->kind == TimerKind::one_shot)
            slot.reset();
        running->due_ms = now + running->period_ms;
        running->callback();
    }
    item_caret_tick();
}

int timers_sleep_ms(int limit_ms) {
    const std::int64_t now = sys::clock_ms();
    std::int64_t sleep_ms = limit_ms;
    // An overdue timer is left out: the loop that is about to sleep does not run timers, and would spin.
    for (const TimerSlot& slot : timers.slots)
        if (is_waiting(slot) && slot->due_ms > now)
            sleep_ms = std::min(sleep_ms, slot->due_ms - now);
    return static_cast<int>(sleep_ms);
}

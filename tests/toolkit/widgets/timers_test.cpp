/*
 * Runs one-shot and periodic timers against the driver's clock and counts their callbacks. Timers
 * share a table of `WIDGET_TIMERS` slots, so handles must tell a slot's old timer from its new
 * one.
 */
#include "toolkit/widgets/timers.h"

#include "support/toolkit/driver.h"
#include "toolkit/window/events.h"

#include <gtest/gtest.h>

namespace {

// A delay of 5 falls due between 480 and 520 ms, so a unit is 100 ms. The 1800 ms delay covers
// several periods, yet just one firing follows it, and the next comes a full period later.
TEST(Timers, FireWhenDueAndDoNotCatchUp) {
    Driver driver;
    int once = 0, periodic = 0;
    timer_add([&] { ++once; }, 5, TimerKind::one_shot);
    timer_add([&] { ++periodic; }, 5, TimerKind::periodic);
    driver.advance(480);
    EXPECT_EQ(once + periodic, 0);
    driver.advance(40);
    EXPECT_EQ(once + periodic, 2);

    driver.call([] { evt_delay(1800); });
    driver.advance(2200);
    EXPECT_EQ(periodic, 2);
    driver.advance(200);
    EXPECT_EQ(periodic, 3);
    EXPECT_EQ(once, 1);
}

TEST(Timers, AStaleHandleDoesNotRemoveTheSlotsNextTimer) {
    Driver driver;
    for (int i = 1; i < WIDGET_TIMERS; ++i)
        ASSERT_TRUE(timer_add([] {}, 100, TimerKind::periodic));
    Timer second;
    // The callback can add `second` to a full table because a one-shot gives up its slot before it
    // runs.
    const Timer first = timer_add([&] { second = timer_add([] {}, 100, TimerKind::one_shot); }, 1, TimerKind::one_shot);
    EXPECT_FALSE(timer_add([] {}, 1, TimerKind::one_shot));
    driver.advance(150);
    timer_remove(first);
    EXPECT_TRUE(second);
}

TEST(Timers, ACallbackThatPollsIsNotEnteredAgain) {
    Driver driver;
    int entries = 0;
    const Timer timer = timer_add(
        [&] {
            ++entries;
            evt_delay(300);
            // The timer is overdue again after 300 ms, so this call would enter the callback a
            // second time if nothing held it back.
            timers_run();
            timer_remove(timer);
        },
        1, TimerKind::periodic);
    driver.advance(1000);
    EXPECT_EQ(entries, 1);
}

} // namespace

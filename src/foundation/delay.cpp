/*
 * Waits in naps of at most about 10 ms until a deadline on the platform's clock, serving events
 * between them if asked.
 */
#include "foundation/delay.h"

#include "foundation/hooks.h"
#include "platform/events.h"
#include "platform/system.h"

void util_delay(int seconds, bool pump_events) {
    constexpr int nap_ms = 10;
    const std::int64_t end = platform::clock_ms() + std::int64_t{seconds} * 1000;
    while (platform::clock_ms() < end) {
        if (pump_events)
            foundation_hooks().pump_events();
        platform::wait_for_events(nap_ms);
    }
}

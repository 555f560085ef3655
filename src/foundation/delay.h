// foundation/delay.h: waiting without freezing the windows.
#pragma once

/// Waits at least that long; with `pump_events`, windows are served meanwhile.
void util_delay(int seconds, bool pump_events);

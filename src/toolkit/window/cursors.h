// toolkit/window/cursors.h: the pointer's shape, busy sections and beeps.
#pragma once

#include "foundation/non_copyable.h"

/// Any other number shows the arrow.
enum class Cursor {
    arrow = 0,
    working = 1,
    text = 9,
    move = 12,
    hammer = 14,
    forbidden = 16,
    four_arrows = 18,
    disk = 19,
    zoom_in = 21,
    zoom_out = 22,
    pipette = 24,
};

/// Ignored while the busy cursor is on.
void win_set_cursor(Cursor cursor);
Cursor win_cursor();

/// Switching it off brings back the cursor in force.
void win_busy_cursor(bool on);

/// Shows the busy cursor for as long as it lives; may be nested.
class BusyCursor : NonCopyable {
public:
    BusyCursor();
    ~BusyCursor();

private:
    bool was_on_;
};

/// Busy sections bracket long operations and may be nested. They show nothing themselves: they only keep track of
/// whether the program counts as waiting, which `util_busy_waiting` tells.
void util_busy_begin();
void util_busy_end();
/// Waiting, from the end of the outermost section on, or at once outside any.
void util_busy_cursor_deferred();
/// Not waiting, now and after the outermost section.
void util_busy_cursor_normal();
bool util_busy_waiting();

/// A busy section that ends with its scope.
struct BusySection : private NonCopyable {
    BusySection() { util_busy_begin(); }
    ~BusySection() { util_busy_end(); }
};

/// Sounds the next of the desktop's four sounds.
void win_beep();
/// Beeps two seconds from now, in place of a beep that is pending.
void util_beep_later();
void util_beep_cancel();

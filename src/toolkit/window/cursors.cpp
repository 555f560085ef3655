/*
 * Picks the pointer to show from one shared record, `cursors`, where the busy flag outranks the
 * cursor in force without overwriting it. `show_cursor` reads that record afresh, so callers
 * change it first and then call. Nested busy sections are separate from the busy cursor: they only
 * count depth and settle the flag that `util_busy_waiting` reports. Beeps step through a list of
 * sounds, at once or from a one-shot timer.
 */
#include "toolkit/window/cursors.h"

#include "platform/desktop.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/internal.h"

#include <algorithm>
#include <array>

namespace {

using platform::Pointer;
using platform::Sound;

constexpr int beep_delay_tenths = 20;

struct CursorLook {
    Cursor cursor;
    Pointer pointer;               ///< The system's, which also stands in for a missing picture.
    const char* picture = nullptr; ///< 32 x 32 pixels.
    Point hot_spot{16, 16};
};

// The arrow must stay first, since `show_cursor` falls back on the first entry for a number that
// is not listed, such as 5.
constexpr std::array looks{
    CursorLook{Cursor::arrow, Pointer::arrow},
    CursorLook{Cursor::working, Pointer::working},
    CursorLook{Cursor::text, Pointer::text},
    CursorLook{Cursor::forbidden, Pointer::forbidden},
    CursorLook{Cursor::four_arrows, Pointer::four_arrows},
    CursorLook{Cursor::move, Pointer::hand, "move"},
    CursorLook{Cursor::hammer, Pointer::cross, "hammer"},
    CursorLook{Cursor::disk, Pointer::working, "disk"},
    CursorLook{Cursor::zoom_in, Pointer::cross, "zoom_in"},
    CursorLook{Cursor::zoom_out, Pointer::cross, "zoom_out"},
    CursorLook{Cursor::pipette, Pointer::cross, "pipette", {4, 28}},
};

struct Cursors {
    std::string picture_folder;
    Cursor in_force = Cursor::arrow;
    bool busy = false;

    int busy_depth = 0;
    bool waiting = false;
    bool waiting_afterwards = false;

    std::size_t beeps = 0;
    Timer delayed_beep;
} cursors;

void show_cursor() {
    const auto found = std::ranges::find(looks, cursors.busy ? Cursor::working : cursors.in_force, &CursorLook::cursor);
    const CursorLook& look = found != looks.end() ? *found : looks.front();
    platform::set_pointer(look.pointer, look.picture ? cursors.picture_folder + '/' + look.picture + ".png" : "",
                          look.hot_spot);
}

} // namespace

void cursors_set_folder(std::string picture_folder) {
    cursors.picture_folder = std::move(picture_folder);
}

// The timer is cancelled first because clearing the record loses its handle. The picture folder
// goes too and has to be set again.
void cursors_reset() {
    util_beep_cancel();
    cursors = {};
}

void win_set_cursor(Cursor cursor) {
    if (cursors.busy || cursor == cursors.in_force)
        return;
    cursors.in_force = cursor;
    show_cursor();
}

Cursor win_cursor() {
    return cursors.in_force;
}

void win_busy_cursor(bool on) {
    cursors.busy = on;
    show_cursor();
}

BusyCursor::BusyCursor() : was_on_(cursors.busy) {
    win_busy_cursor(true);
}

// With two nested, the inner one saved true and leaves the cursor on; the outer one saved false
// and ends it.
BusyCursor::~BusyCursor() {
    win_busy_cursor(was_on_);
}

void util_busy_begin() {
    if (cursors.busy_depth++ == 0) {
        cursors.waiting_afterwards = false;
        cursors.waiting = true;
    }
}

void util_busy_end() {
    // Stopping at 0 keeps an unmatched end from making the next outermost begin look nested.
    cursors.busy_depth = std::max(0, cursors.busy_depth - 1);
    if (cursors.busy_depth == 0)
        cursors.waiting = cursors.waiting_afterwards;
}

void util_busy_cursor_deferred() {
    (cursors.busy_depth > 0 ? cursors.waiting_afterwards : cursors.waiting) = true;
}

void util_busy_cursor_normal() {
    cursors.waiting = cursors.waiting_afterwards = false;
}

bool util_busy_waiting() {
    return cursors.waiting;
}

void win_beep() {
    constexpr std::array sounds{Sound::information, Sound::warning, Sound::question, Sound::error};
    platform::beep(sounds[cursors.beeps++ % sounds.size()]);
}

void util_beep_later() {
    util_beep_cancel();
    cursors.delayed_beep = timer_add(win_beep, beep_delay_tenths, TimerKind::one_shot);
}

void util_beep_cancel() {
    timer_remove(std::exchange(cursors.delayed_beep, {}));
}

// toolkit/window/events.h: the event pump, and the mouse and keys as it last saw them.
//
// There is one thread and the program owns every loop, so a loop takes one of two forms:
//
//     while (work_is_left()) { do_some(); evt_step(); }                          // busy: never waits
//     while (!answered) { evt_step(); widget_poll_mouse(); ...; evt_wait(); }    // idle: sleeps between events
//
// A loop that follows a drag is idle too: `while (evt_mouse_down()) { ...; evt_wait(); }`. A loop with neither work
// nor `evt_wait` burns a core, and never ends in a test, whose input arrives while the program waits.
//
// The pump is re-entrant: any callback may pump again. An exception thrown by a callback passes through it.
#pragma once

#include "system/geometry.h"
#include "toolkit/window/keys.h"

struct ToolWindow;

#include <cstdint>
#include <optional>

/// Held keys repeat no faster than this.
inline constexpr int EVT_REPEAT_MS = 90;
/// The longest sleep of an idle loop: short enough for timers and the caret, long enough to cost nothing.
inline constexpr int EVT_IDLE_MS = 50;
/// The longest sleep while the button or a key is held: one frame.
inline constexpr int EVT_FRAME_MS = 16;

/// One step: sends the held keys that are due, serves at most one event, runs the active window's idle callback and
/// lets the display catch up. Never waits.
void evt_step();

/// Sleeps until there is an event to serve, but no longer than the time given or until a timer is due. Serves none.
/// Returns at once when an event was served since the last call, so that the loop gets a turn to act on it.
void evt_wait(int milliseconds = EVT_IDLE_MS);

/// Keeps the windows alive for this long.
void evt_delay(int milliseconds);

/// Lets an action that a loop repeats happen at a fixed rate, however fast the loop turns.
class Pace {
public:
    explicit constexpr Pace(int period_ms) : period_ms_(period_ms) {}

    /// True at the first call, and then once a period. Periods that were missed are not made up.
    bool due();
    /// The next `due` is a whole period from now.
    void restart();

private:
    int period_ms_;
    std::int64_t next_ms_ = 0;
};

/// Hands a key to the active window's event callback.
void evt_send_active(EvtCode code);

/// Each of these three runs one pump step first. However short a click is, a loop that polls sees it, at its place.
bool evt_mouse_down();
Point evt_mouse_local(); ///< In the active window's own pixels, as `evt_mouse_in`.
Point evt_mouse_main();  ///< In the work area.

/// In the window's own pixels (`win_point_in`), without a pump step. Over a window at a scaled display's pixels it
/// reaches each of them where the desktop tells the mouse's place that finely.
Point evt_mouse_in(const ToolWindow* window);

/// In the work area, without a pump step: for a callback of the pump itself.
Point evt_mouse_last();

/// The wheel is polled like the button: the notches turned over one window since the last take add up.
struct WheelTurn {
    ToolWindow* window = nullptr;
    Point position;  ///< In that window's client area.
    int notches = 0; ///< Away from the user; negative towards.
};
std::optional<WheelTurn> evt_wheel_take();

/// Forgets the press: `evt_mouse_down` is false until the next one.
void evt_mouse_clear();

/// As of the last pump step.
bool evt_key_ctrl();
bool evt_key_shift();
bool evt_key_alt();

// shell/app/flags.h: the flags through which commands steer the program's main loop.
//
// They are set by an event, often one that is served in the middle of long work.
#pragma once

struct AppFlags {
    /// The main loop returns as soon as it sees this, and long work stops at its next turn.
    bool quit_requested = false;
    /// The main loop only serves events and timers.
    bool main_loop_hold = false;
    /// The main loop is to load the files queued by opt_push.
    bool scene_open_request = false;
};

inline AppFlags& app_flags() {
    static AppFlags flags;
    return flags;
}

// platform/events.h: what the user does, as a queue of plain records.
//
// The program owns its loop. The desktop's handlers only append to this queue and never call back, so no code of ours
// runs, or throws, inside them.
#pragma once

#include "platform/windows.h"
#include "system/geometry.h"

#include <optional>
#include <string>

namespace platform {

/// The keys that type no character and act for as long as they are held.
enum class Key { down, up, left, right, insert, del, page_down, page_up, end, back_tab, home };
inline constexpr int key_count = 11;

struct Modifiers {
    bool shift = false, ctrl = false, alt = false;

    friend constexpr bool operator==(Modifiers, Modifiers) = default;
};

enum class EventKind {
    mouse_move,   ///< position
    mouse_down,   ///< position; window is the one whose client area was hit, if any
    mouse_up,     ///< position; arrives wherever the pointer is
    key_down,     ///< key
    key_up,       ///< key
    modifiers,    ///< nothing but the modifiers changed
    character,    ///< code, 1..255 in Windows-1252; Ctrl with a letter gives 1..26
    function_key, ///< code, 1 for F1, and so on
    command,      ///< code of the chosen menu entry
    about,        ///< the About entry
    quit,         ///< the main window's close box, or a log-out
    title_press,  ///< window
    window_moved, ///< window, and the position of its client area
    window_close, ///< window; only a request
    window_zoom,  ///< window
    file_dropped, ///< window, path
    wheel,        ///< position; window under it, if any; code: notches turned away from the user, negative towards
    pointer_left, ///< the pointer has left the work area, for the menu bar or another window
    menu_opened,  ///< a menu of the bar has opened
};

struct Event {
    EventKind kind{};
    WindowHandle window{};
    Point position;
    /// Of the mouse, at the display's own pixels (`display_scale` of them to a point), where the desktop has them.
    std::optional<Point> fine_position;
    Key key{};
    int code = 0;
    std::string path;
    Modifiers modifiers; ///< As they were held at the time; set in every event.
};

/// Lets the desktop work: collects new events and presents what has been drawn. Never waits.
void poll_events();

/// The same, then sleeps until a further event is queued or the time has passed.
void wait_for_events(int milliseconds);

bool events_pending();
std::optional<Event> take_event();

} // namespace platform

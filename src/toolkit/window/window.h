// toolkit/window/window.h: the table of tool windows.
//
// Every palette, dialog and view lives in a slot of one fixed table, so a pointer to a window never dangles: after
// closing it names a free slot. Every call here takes a null or closed window and does nothing with it.
//
// Two windows are special. The active one receives the keys and has its idle callback run; the port is the one that
// is drawn in. Positions are those of the client area, measured from the top-left corner of the main window's work
// area, which is the only "screen" the program knows. Frames lie outside: one pixel all round, and 24 on top of a
// captioned window.
//
// These are pixels of the interface, which a scaled display enlarges. A window that shows a picture may be drawn at
// the display's own pixels instead: it has a scale, and everything inside it, its widgets, its drawing and the mouse
// over it, is measured in pixels of its surface, that many to a pixel of the interface.
#pragma once

#include "foundation/colour.h"
#include "platform/surface.h"
#include "platform/windows.h"
#include "system/geometry.h"
#include "toolkit/window/keys.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int MAX_WINDOWS = 15;

/// The highest place for a captioned window: its title bar then touches the status bar.
inline constexpr int WIN_TOP_MIN = platform::captioned_top_min;

/// As either coordinate, centres a new window on both axes.
inline constexpr int WIN_CENTRED = -1;
/// As a coordinate (and so does any lower value), puts a new window 2 pixels from the right or bottom edge.
inline constexpr int WIN_FAR_EDGE = -2;

inline constexpr Pixel WIN_BACKGROUND = platform::window_background;

/// Window flag: takes previews dragged from the shader browser.
inline constexpr int WIN_ACCEPTS_PREVIEWS = 1;
/// Window flag: shows a picture, which Print may print.
inline constexpr int WIN_SHOWS_PICTURE = 2;

/// What a window is to the program, where the toolkit must know it: its owner gives the role, which goes with the
/// window.
enum class WindowRole : std::uint8_t {
    none,
    preview,    ///< the view of the scene
    render_job, ///< the picture of the running render to a file, which keeps the keys until it ends
};

/// Popup and bordered windows may become active over a modal one, and give the activation back when they close.
enum class WindowType { caption, topmost, popup, bordered };
inline constexpr WindowType WIN_TYPE_CAPTION = WindowType::caption;
inline constexpr WindowType WIN_TYPE_TOPMOST = WindowType::topmost;
inline constexpr WindowType WIN_TYPE_POPUP = WindowType::popup;
inline constexpr WindowType WIN_TYPE_BORDERED = WindowType::bordered;

struct ToolWindow;

/// A callback may close its own window or replace itself.
using WindowCallback = std::function<void(ToolWindow*)>;
using MoveCallback = std::function<void(ToolWindow*, int x, int y)>;
using EventCallback = std::function<void(ToolWindow*, EvtCode)>;

/// What `win_open` makes a window from.
struct WindowSpec {
    Rect client{WIN_CENTRED, WIN_CENTRED, 0, 0};
    WindowType type = WIN_TYPE_CAPTION;
    std::string title;
    bool modal = false;
    WindowCallback paint; ///< Runs at the next pump step after opening, resizing or `win_invalidate`.
    WindowCallback close; ///< Gives the window a close box; decides itself whether to call `win_close`.
    WindowCallback grow;  ///< Gives it a grow corner; runs at the press, with the button still down.
    WindowCallback zoom;  ///< Gives it a zoom box.
    MoveCallback move;    ///< The user has dragged it by its title bar.
    int scale = 1;        ///< Pixels of its surface to a pixel of the interface; `win_display_scale` draws sharply.
};

/// One slot of the table. Only toolkit/window/ writes to it.
struct ToolWindow {
    platform::WindowHandle handle{}; ///< None for a free slot; differs for each window that the slot ever holds.
    WindowType type = WIN_TYPE_CAPTION;
    Rect client;
    int scale = 1;
    bool modal = false;
    bool needs_paint = false;
    int flags = 0;
    WindowRole role = WindowRole::none;
    WindowCallback idle, deactivate, paint, close, grow, zoom;
    MoveCallback move;
    EventCallback event;
    ToolWindow* previous_active = nullptr;
};

/// Opens a blank window, which becomes the port and the active window. It is moved as far as is needed to keep it in
/// the work area. Null, after a message, when the table is full.
ToolWindow* win_open(WindowSpec spec);
void win_close(ToolWindow* window);
bool win_is_open(const ToolWindow* window);
/// The open windows, in table order.
std::vector<ToolWindow*> win_all();

/// Also directs drawing to the window until the next `win_set_port`. False when it was active already, or was
/// refused, with a beep, because a modal window is active.
bool win_activate(ToolWindow* window);
ToolWindow* win_active();

/// Runs one pump step first.
ToolWindow* win_under_mouse();

/// Makes the window the one that is drawn in, with the pen, mode and colours that it had last.
void win_set_port(ToolWindow* window);
ToolWindow* win_port();

/// Runs once a pump step while the window is active, but never inside itself.
void win_on_idle(ToolWindow* window, WindowCallback callback);
/// Runs before another window becomes active, and before a grow.
void win_on_deactivate(ToolWindow* window, WindowCallback callback);
void win_on_event(ToolWindow* window, EventCallback callback);
/// Files dropped on the window are told by the `on_file_dropped` event.
void win_accept_drops(ToolWindow* window);

/// -1 for no window.
int win_flags(const ToolWindow* window);
void win_set_flags(ToolWindow* window, int bits, bool on);

/// One open window at most has each role: giving it to one takes it from another.
void win_set_role(ToolWindow* window, WindowRole role);
/// The open window that has the role; null when none has it.
ToolWindow* win_with_role(WindowRole role);

void win_set_title(ToolWindow* window, std::string_view title);
std::string win_title(const ToolWindow* window);
void win_to_front(ToolWindow* window);
/// Of these, the open window that lies in front of the others; null when none is open.
ToolWindow* win_frontmost(std::span<ToolWindow* const> windows);

/// In pixels of the interface, as the position.
Size win_size(const ToolWindow* window);
Point win_position(const ToolWindow* window);
/// The size of its surface, in which it is drawn: its size times its scale.
Size win_pixel_size(const ToolWindow* window);
/// A point of the work area in the window's own pixels.
Point win_point_in(const ToolWindow* window, Point in_work_area);
/// The display's own pixels to a pixel of the interface: 2 on a screen set to 200 %.
int win_display_scale();
/// Gives the client area this size at the recorded position, blanks it and has it painted.
void win_resize(ToolWindow* window, int width, int height);
/// Gives the window another scale, and so a blank surface, for the next `win_resize`.
void win_set_scale(ToolWindow* window, int scale);
/// Records the position that the next `win_resize` moves the window to. Beeps for no window.
void win_note_position(ToolWindow* window, int x, int y);
/// Has the paint callback run at a coming pump step. Windows keep their picture, so uncovering one needs none.
void win_invalidate(ToolWindow* window);

/// What the client area shows; empty for no window.
const platform::Surface& win_surface(const ToolWindow* window);

/// The width and the height of the work area.
int win_main_right();
int win_main_bottom();

/// The callback for a window that needs a box or a corner but has nothing to do.
inline void win_noop(ToolWindow* = nullptr) {}

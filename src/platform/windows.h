// platform/windows.h: the tool windows of the work area.
//
// A window is a retained surface in a frame. Its owner draws into the surface at any time and says what changed; the
// changes reach the display while events are polled, at most some 60 times a second. The frames are drawn here and
// need no window manager, so a window has the same size and place on every desktop.
//
// Places and sizes are in pixels of the interface, which a scaled display enlarges. A window that shows a picture may
// keep its surface at the display's own pixels instead (`WindowStyle::scale`), and is then shown unscaled.
#pragma once

#include "platform/surface.h"
#include "system/geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// Never used twice, so an event for a window that has gone cannot reach another. Unknown handles are ignored.
enum class WindowHandle : std::uint32_t { none };

enum class Frame { none, border, caption };

/// A frame lies outside the client area: a hairline all round, and above a captioned window its title bar.
inline constexpr int frame_border = 1;
inline constexpr int title_bar_height = 24; ///< With the hairline on top of it.

/// The highest place for a captioned window's client area. The strip above its title bar is the status bar's, which
/// lies over the windows: a title bar under it could neither be dragged back nor closed.
inline constexpr int captioned_top_min = 24 + title_bar_height;

inline constexpr std::uint32_t window_background = 0xDDDDDD;

struct WindowStyle {
    Frame frame = Frame::caption;
    bool topmost = false; ///< Stays above the windows that are not.
    bool close_box = false;
    bool zoom_box = false;
    bool grow_corner = false; ///< Shows a grip in the client area's bottom-right corner.
    int scale = 1;            ///< Pixels of the surface to a pixel of the client area, along each axis.
};

/// Opens a blank window in front of the others.
WindowHandle window_create(const Rect& client, const WindowStyle& style, std::string_view title);
void window_destroy(WindowHandle handle);

/// Moves the window. A new size blanks its surface.
void window_place(WindowHandle handle, const Rect& client);
Rect window_client(WindowHandle handle);
/// Blanks the surface at the new scale.
void window_set_scale(WindowHandle handle, int scale);
void window_set_title(WindowHandle handle, std::string_view title);
std::string window_title(WindowHandle handle);
void window_raise(WindowHandle handle);
/// How many windows lie behind it; -1 for an unknown window.
int window_depth(WindowHandle handle);
/// Shows this window, and no other, as the one that has the keyboard.
void window_highlight(WindowHandle handle);
void window_accept_drops(WindowHandle handle);

/// Null for an unknown window. Valid until the window is destroyed. Its size is the client area's times the scale.
Surface* window_surface(WindowHandle handle);
/// Notes that an area of the surface, in its own pixels, has been drawn in.
void window_changed(WindowHandle handle, const Rect& area);

/// Shows a picture at the display's own pixels, `scale` of them to a pixel of the client area, over an area of a window
/// whose surface is at the interface's, which should hold the same picture reduced. Each pixel of the surface that is
/// drawn over later shows as it is instead, until it holds again what it held. Whatever was laid over any part of the
/// area goes, as all goes with a new surface. Only the screen shows these pictures: the surface stays as it is.
void window_lay_sharp(WindowHandle handle, const Rect& area, Surface picture, int scale);
/// Takes away the pictures laid over any part of the area.
void window_forget_sharp(WindowHandle handle, const Rect& area);

/// The frontmost window whose frame or client area holds the point.
WindowHandle window_at(Point point);

enum class WindowPart : std::uint8_t { none, client, title_bar, close_box, zoom_box };
struct WindowPartAt {
    WindowHandle window = WindowHandle::none;
    WindowPart part = WindowPart::none; ///< None on the hairline, and between the windows.
};
/// What the frontmost window has at a point of the work area.
WindowPartAt window_part_at(Point point);

/// Shows a short text in a box beside the pointer, over every window and within the work area; one at a time.
void show_tip(Point pointer, std::string_view text);
void hide_tip();

/// Shows an inverting outline across all windows, or removes the one that is shown at that place.
void toggle_rubber_band(const Rect& outline);

/// Shows a picture over all windows, as a dragged thing is shown under the pointer, with its top left corner at a point
/// of the work area and a pixel of it to a pixel of the interface. There is one at a time: a new one replaces it.
void dragged_picture_show(Surface picture, Point corner);
void dragged_picture_move(Point corner);
void dragged_picture_hide();

} // namespace platform

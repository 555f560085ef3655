// platform/window_stack.h: the tool windows from back to front, and the parts of their frames.
//
// This is all the window management there is, and it is plain data: the work area paints it and moves its windows
// with the mouse. The layers above use platform/windows.h.
#pragma once

#include "platform/text.h"
#include "platform/windows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A picture at the display's own pixels over an area of a window drawn in the interface's (`window_lay_sharp`).
struct SharpPicture {
    Rect area; ///< In the client area.
    int scale = 1;
    Surface picture; ///< The area's size times the scale.
    Surface beneath; ///< What the window's surface held in the area when it was laid.

    /// The colour of a pixel of the picture's, over the window's surface as it is now.
    std::uint32_t shown_at(const Surface& surface, int x, int y) const {
        const int under_x = x / scale, under_y = y / scale;
        const std::uint32_t now = surface.at(area.x + under_x, area.y + under_y);
        return now == beneath.at(under_x, under_y) ? picture.at(x, y) : now;
    }
};

struct Window {
    WindowHandle handle{};
    Rect client;
    WindowStyle style;
    std::string title;
    Surface surface;
    bool accepts_drops = false;
    std::vector<SharpPicture> sharp;
};

struct DraggedPicture {
    Surface picture;
    Point corner;

    Rect place() const { return rect_at(corner, picture.bounds().size()); }
};

/// How far a window's shadow reaches beyond its frame.
inline constexpr int shadow_reach = 6;

/// In the work area. A part that the window lacks is empty.
Rect shadow_rect(const Window& window);
Rect frame_rect(const Window& window);
Rect title_bar_rect(const Window& window);
Rect close_box_rect(const Window& window);
Rect zoom_box_rect(const Window& window);

struct Tip {
    Rect box; ///< In the work area.
    std::string text;
};
const std::optional<Tip>& shown_tip();
Font tip_font();

/// Back to front.
std::vector<const Window*> stacked_windows();
const Window* find_window(WindowHandle handle);
WindowHandle highlighted_window();
const std::vector<Rect>& rubber_bands();
const std::optional<DraggedPicture>& dragged_picture();

/// Destroys every window, rubber band and dragged picture.
void clear_window_stack();

/// Has an area of the work area painted again soon.
void damage(const Rect& area);

} // namespace platform

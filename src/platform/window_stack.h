// platform/window_stack.h: the tool windows from back to front, and the parts of their frames.
//
// This is all the window management there is, and it is plain data: the work area paints it and moves its windows
// with the mouse. The layers above use platform/windows.h.
#pragma once

#include "platform/windows.h"

#include <string>
#include <vector>

namespace platform {

struct Window {
    WindowHandle handle{};
    Rect client;
    WindowStyle style;
    std::string title;
    Surface surface;
    bool accepts_drops = false;
};

/// How far a window's shadow reaches beyond its frame.
inline constexpr int shadow_reach = 6;

/// In the work area. A part that the window lacks is empty.
Rect shadow_rect(const Window& window);
Rect frame_rect(const Window& window);
Rect title_bar_rect(const Window& window);
Rect close_box_rect(const Window& window);
Rect zoom_box_rect(const Window& window);

/// Back to front.
std::vector<const Window*> stacked_windows();
const Window* find_window(WindowHandle handle);
WindowHandle highlighted_window();
const std::vector<Rect>& rubber_bands();

/// Destroys every window and rubber band.
void clear_window_stack();

/// Has an area of the work area painted again soon.
void damage(const Rect& area);

} // namespace platform

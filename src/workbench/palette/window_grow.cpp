/*
 * Follows the mouse in a loop of its own until the button is released, showing each permitted size
 * as a band and leaving the window's own size alone.
 */
#include "workbench/palette/window_grow.h"

#include "toolkit/window/drawing.h"
#include "toolkit/window/events.h"
#include "toolkit/window/window.h"

#include <algorithm>

namespace {

/// Drawing the same band again removes it. Other windows go on drawing between two calls.
void flip_band(Point origin, Size size) {
    gfx_main_begin();
    gfx_move_to(origin);
    gfx_frame_rect(size.width, size.height);
    gfx_main_end();
}

} // namespace

std::optional<Size> window_grow(ToolWindow* window, const std::function<Size(Size wanted)>& allowed) {
    if (!win_is_open(window))
        return std::nullopt;
    const platform::WindowHandle handle = window->handle;
    const Point origin = win_position(window);
    const Size old_size = win_size(window);
    const Point start = evt_mouse_main();

    Size size = old_size;
    flip_band(origin, size);
    for (bool held = true; held && window->handle == handle;) {
        held = evt_mouse_down();
        // Measured from the mouse's place at the call, so the band does not jump: from 300 by 200,
        // a move of (20, -10) asks for 320 by 190.
        const Point moved = evt_mouse_main() - start;
        const Size next = allowed({old_size.width + moved.x, old_size.height + moved.y});
        if (next != size) {
            flip_band(origin, size);
            size = next;
            flip_band(origin, size);
        }
        if (held)
            evt_wait();
    }
    // One band is still drawn here, whether the button was released or the window went away.
    flip_band(origin, size);
    return window->handle == handle && size != old_size ? std::optional(size) : std::nullopt;
}

std::optional<Size> window_grow_height(ToolWindow* window, int lowest, int highest) {
    const int width = win_size(window).width;
    // `lowest` must not exceed `highest`, as std::clamp requires; with 97 and 500, a wanted 620
    // gives 500.
    return window_grow(window, [=](Size wanted) { return Size{width, std::clamp(wanted.height, lowest, highest)}; });
}

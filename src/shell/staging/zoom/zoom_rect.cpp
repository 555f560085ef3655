/*
 * Sorts a mouse position into a grip, and works out the rectangle that a move or a resize leads
 * to. Nothing is kept between calls: each takes a rectangle and returns a new value, with scale,
 * zoom and view size read from the preview frame. The axes go through the same one-dimensional
 * helpers, and a resize joins them again by letting one axis set the length of the other.
 */
#include "shell/staging/zoom/zoom_rect.h"

#include "scene/stage/view.h"

#include <algorithm>

namespace {

// In pixels of the interface; the rectangle itself is in the preview window's.
constexpr int least_side = 10;
/// Below this the bands round the edges shrink, so that there still is an inside to click on.
constexpr int small_side = 50;

enum class Zone { outside, low_edge, between, high_edge };

int on_view(int length) {
    return length * preview_frame().scale;
}

// At scale 1 an axis from 100 to 200 gives the low edge for 91 to 110, between for 111 to 189, and
// the high edge for 190 to 209. With the small bands, 100 to 120 gives 98 to 102, 103 to 117 and
// 118 to 122.
Zone zone_of(int at, int low, int high, bool small) {
    const int inner = on_view(small ? 2 : 10), outer = on_view(small ? 3 : 10);
    if (at <= low - outer || at >= high + outer)
        return Zone::outside;
    return at <= low + inner ? Zone::low_edge : at >= high - inner ? Zone::high_edge : Zone::between;
}

// The high end belongs to the rectangle, so it may reach the last pixel but not the extent: at
// zoom 1, length 100 and extent 640, a wanted 560 becomes 539 and the end lies on 639.
int moved_start(int wanted, int length, int extent) {
    const int start = std::max(wanted, 0);
    return start + length >= extent ? extent - preview_frame().zoom - length : start;
}

/// The rectangle along one axis, of which the mouse holds one end.
struct HeldSide {
    // References into the caller's rectangle, which is why the const setters below can change it.
    int &low, &high;
    bool holds_low;
    int extent; ///< Of the view.

    int length() const { return high - low; }
    int last_pixel() const { return extent - preview_frame().zoom; }

    int length_to(int mouse) const {
        const int end = mouse >= extent ? last_pixel() : std::max(mouse, 0);
        // A mouse dragged past the opposite end gives a negative length, which the minimum
        // replaces; the rectangle never turns over.
        return std::max(holds_low ? high - std::max(mouse, 0) : end - low, on_view(least_side));
    }

    void set_length(int length) const {
        if (holds_low)
            low = high - length;
        else
            high = low + length;
    }

    /// An end that meets the view's edge pushes the other end away.
    void set_length_inside(int length) const {
        set_length(std::max(length, on_view(least_side)));
        if (holds_low ? low < 0 : high > extent) {
            // With extent 480, zoom 1, low at 300 and a length of 200, high would be 500; the pair
            // becomes 279 and 479.
            low = holds_low ? 0 : last_pixel() - length;
            high = low + length;
        }
    }
};

} // namespace

ZoomGrip zoom_rect_grip(const ZoomRect& rect, Point point) {
    const bool small = rect.width() < on_view(small_side) || rect.height() < on_view(small_side);
    const Zone across = zone_of(point.x, rect.x0, rect.x1, small), down = zone_of(point.y, rect.y0, rect.y1, small);
    if (across == Zone::outside || down == Zone::outside)
        return ZoomGrip::outside;
    // One of the two is between here, so they are equal only when both are, which is the inside.
    if (across == Zone::between || down == Zone::between)
        return across == down ? ZoomGrip::inside : ZoomGrip::edge;
    if (down == Zone::low_edge)
        return across == Zone::low_edge ? ZoomGrip::top_left : ZoomGrip::top_right;
    return across == Zone::low_edge ? ZoomGrip::bottom_left : ZoomGrip::bottom_right;
}

ZoomRect zoom_rect_moved(const ZoomRect& rect, Point to) {
    const int x = moved_start(to.x, rect.width(), preview_frame().view_shown_width());
    const int y = moved_start(to.y, rect.height(), preview_frame().view_shown_height());
    return {x, y, x + rect.width(), y + rect.height()};
}

ZoomRect zoom_rect_resized(const ZoomRect& rect, ZoomGrip corner, Point mouse) {
    ZoomRect resized = rect;
    const bool left = corner == ZoomGrip::top_left || corner == ZoomGrip::bottom_left;
    const bool top = corner == ZoomGrip::top_left || corner == ZoomGrip::top_right;
    const HeldSide across{resized.x0, resized.x1, left, preview_frame().view_shown_width()};
    const HeldSide down{resized.y0, resized.y1, top, preview_frame().view_shown_height()};

    // The leader's length is worked out again from the follower's, which may have been rounded or
    // raised to the minimum. In a view of 640 by 480 a width of 321 gives a height of 240, and
    // that brings the width back to 320.
    const auto govern = [](const HeldSide& leader, int length, const HeldSide& follower) {
        follower.set_length_inside(length * follower.extent / leader.extent);
        leader.set_length(follower.length() * leader.extent / follower.extent);
    };
    const int width = across.length_to(mouse.x), height = down.length_to(mouse.y);
    // Growth is measured against the rectangle passed in: from 320 by 240, a mouse asking for 350
    // by 250 lets the width lead, 30 against 10. A tie goes to the height.
    if (width - rect.width() > height - rect.height())
        govern(across, width, down);
    else
        govern(down, height, across);
    return resized;
}

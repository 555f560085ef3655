#include "workbench/view/frame_outline.h"

#include "foundation/math/numeric.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "toolkit/window/drawing.h"
#include "workbench/view/preview_window.h"

#include <algorithm>
#include <optional>

namespace {

constexpr Pixel outline_colour = 0xFFFFFF;

/// The band that the picture holds, in pixels of the window's surface, and which of its edges lie inside the view.
struct Edges {
    Rect band;
    bool top = false, bottom = false, left = false, right = false;

    friend bool operator==(const Edges&, const Edges&) = default;
};

struct {
    std::optional<Edges> drawn; ///< What the window shows.
} state;

/// The first pixel at or after a normalised coordinate, on a side `size` pixels long; beyond the view, one of its ends.
int pixel_at(double coordinate, int size) {
    return to_int(std::round((std::clamp(coordinate, -1.0, 1.0) + 1) / 2 * size));
}

std::optional<Edges> wanted() {
    if (!preview_window())
        return std::nullopt;
    const PreviewFrame& frame = preview_frame();
    const int width = frame.view_shown_width(), height = frame.view_shown_height();
    const ViewPart part = view_part_of_picture(render_settings().width, render_settings().height);
    // Rows count down from the top of the window.
    const int left = pixel_at(part.left, width), right = pixel_at(part.right, width);
    const int top = height - pixel_at(part.top, height), bottom = height - pixel_at(part.bottom, height);
    Edges edges{.band = {left, top, right - left, bottom - top},
                .top = top > 0,
                .bottom = bottom<height, .left = left> 0,
                .right = right < width};
    if (edges.band.width <= 0 || edges.band.height <= 0)
        return std::nullopt;
    // Two edges on one line would cancel each other.
    edges.bottom = edges.bottom && !(edges.top && edges.band.height < 2);
    edges.right = edges.right && !(edges.left && edges.band.width < 2);
    if (!edges.top && !edges.bottom && !edges.left && !edges.right)
        return std::nullopt;
    return edges;
}

/// Inverts the part of the edges that lies in `area`.
void invert(const Edges& edges, const Rect& area) {
    ToolWindow* const port = win_port();
    win_set_port(preview_window());
    gfx_set_mode(GFX_XOR);
    gfx_set_colour(outline_colour);
    const Rect& band = edges.band;
    const auto line = [&](int x, int y, int width, int height) {
        const Rect part = rect_intersection({x, y, width, height}, area);
        if (part.empty())
            return;
        gfx_move_to(part.x, part.y);
        if (part.height == 1)
            gfx_line_by(part.width, 0);
        else
            gfx_line_by(0, part.height);
    };
    if (edges.top)
        line(band.x, band.y, band.width, 1);
    if (edges.bottom)
        line(band.x, band.bottom() - 1, band.width, 1);
    // The sides leave out the corners, which the top and the bottom have drawn.
    const int first = band.y + edges.top, end = band.bottom() - edges.bottom;
    if (edges.left)
        line(band.x, first, 1, end - first);
    if (edges.right)
        line(band.right() - 1, first, 1, end - first);
    gfx_set_mode(GFX_COPY);
    win_set_port(port);
}

void invert(const Edges& edges) {
    invert(edges, edges.band);
}

} // namespace

void frame_outline_follow() {
    if (wanted() == state.drawn)
        return;
    frame_outline_take_off();
    frame_outline_put_back();
}

void frame_outline_take_off() {
    if (state.drawn && preview_window())
        invert(*state.drawn);
    state.drawn.reset();
}

void frame_outline_put_back() {
    if (state.drawn)
        return;
    state.drawn = wanted();
    if (state.drawn)
        invert(*state.drawn);
}

void frame_outline_put_back_in(const Rect& area) {
    if (state.drawn && preview_window())
        invert(*state.drawn, area);
    else
        frame_outline_put_back();
}

void frame_outline_forget() {
    state.drawn.reset();
}

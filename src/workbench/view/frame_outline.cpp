#include "workbench/view/frame_outline.h"

#include "foundation/colour.h"
#include "foundation/math/numeric.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "toolkit/window/drawing.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

/// Outside the picture a channel keeps 7/16 of its level over a floor of 16, so that even black shows the edge.
constexpr int dim_floor = 16, dim_keep_16ths = 7;

Pixel dimmed(Pixel pixel) {
    const auto dim = [](int level) { return dim_floor + level * dim_keep_16ths / 16; };
    return make_pixel(dim(pixel_red(pixel)), dim(pixel_green(pixel)), dim(pixel_blue(pixel)));
}

/// The band that the picture holds, in pixels of the window's surface, and the whole view around it.
struct Frame {
    Rect band, view;

    friend bool operator==(const Frame&, const Frame&) = default;
};

/// A dimmed rectangle, with what the window showed there before.
struct Part {
    Rect area;
    std::vector<Pixel> under;

    Pixel& at(int x, int y) { return under[std::size_t(y - area.y) * area.width + (x - area.x)]; }
    Pixel at(int x, int y) const { return under[std::size_t(y - area.y) * area.width + (x - area.x)]; }
};

struct Shade {
    Frame frame;
    std::vector<Part> parts;
};

struct {
    std::optional<Shade> drawn; ///< What the window shows.
} state;

/// The first pixel at or after a normalised coordinate, on a side `size` pixels long; beyond the view, one of its ends.
int pixel_at(double coordinate, int size) {
    return to_int(std::round((std::clamp(coordinate, -1.0, 1.0) + 1) / 2 * size));
}

std::optional<Frame> wanted() {
    if (!preview_window())
        return std::nullopt;
    const PreviewFrame& frame = preview_frame();
    const Rect view{0, 0, frame.view_shown_width(), frame.view_shown_height()};
    const ViewPart part = view_part_of_picture(render_settings().width, render_settings().height);
    // Rows count down from the top of the window.
    const int left = pixel_at(part.left, view.width), right = pixel_at(part.right, view.width);
    const int top = view.height - pixel_at(part.top, view.height);
    const int bottom = view.height - pixel_at(part.bottom, view.height);
    const Rect band = rect_intersection({left, top, right - left, bottom - top}, view);
    if (band.empty() || band == view)
        return std::nullopt;
    return Frame{band, view};
}

/// Above and below the band across the whole view, then beside it.
Shade shade_of(const Frame& frame) {
    const Rect& band = frame.band;
    const Rect& view = frame.view;
    const Rect areas[] = {{0, 0, view.width, band.y},
                          {0, band.bottom(), view.width, view.bottom() - band.bottom()},
                          {0, band.y, band.x, band.height},
                          {band.right(), band.y, view.right() - band.right(), band.height}};
    Shade shade{frame, {}};
    for (const Rect& area : areas)
        if (!area.empty())
            shade.parts.push_back({area, std::vector<Pixel>(std::size_t(area.width) * area.height)});
    return shade;
}

/// Keeps what the window shows in the part of `area` that `part` covers, and dims it there.
void dim(Part& part, const Rect& area) {
    const platform::Surface& surface = win_surface(preview_window());
    const Rect covered = rect_intersection(rect_intersection(part.area, area), surface.bounds());
    if (covered.empty())
        return;
    std::vector<Pixel> shown(std::size_t(covered.width) * covered.height);
    for (int y = covered.y; y < covered.bottom(); ++y)
        for (int x = covered.x; x < covered.right(); ++x) {
            const Pixel pixel = surface.at(x, y) & 0xFFFFFF;
            part.at(x, y) = pixel;
            shown[std::size_t(y - covered.y) * covered.width + (x - covered.x)] = dimmed(pixel);
        }
    gfx_move_to(covered.origin());
    gfx_draw_pixels(covered.width, covered.height, shown);
}

/// Draws into the preview window, leaving the port as it was.
template <class Draw>
void on_window(Draw draw) {
    ToolWindow* const port = win_port();
    win_set_port(preview_window());
    gfx_set_mode(GFX_COPY);
    draw();
    win_set_port(port);
}

} // namespace

void frame_outline_follow() {
    if (!preview_window())
        return frame_outline_forget();
    const std::optional<Frame> frame = wanted();
    if (frame == (state.drawn ? std::optional(state.drawn->frame) : std::nullopt))
        return;
    // The marks on the dimmed pixels have to come off first.
    overlay_before_blit();
    overlay_after_blit();
}

void frame_outline_take_off() {
    if (state.drawn && preview_window())
        on_window([] {
            for (const Part& part : state.drawn->parts) {
                gfx_move_to(part.area.origin());
                gfx_draw_pixels(part.area.width, part.area.height, part.under);
            }
        });
    state.drawn.reset();
}

void frame_outline_put_back() {
    if (state.drawn)
        return;
    const std::optional<Frame> frame = wanted();
    if (!frame)
        return;
    state.drawn = shade_of(*frame);
    on_window([] {
        for (Part& part : state.drawn->parts)
            dim(part, part.area);
    });
}

void frame_outline_put_back_in(const Rect& area) {
    if (!state.drawn || !preview_window())
        return frame_outline_put_back();
    on_window([&] {
        for (Part& part : state.drawn->parts)
            dim(part, area);
    });
}

void frame_outline_forget() {
    state.drawn.reset();
}

platform::Surface frame_outline_picture() {
    platform::Surface picture = win_surface(preview_window());
    if (!state.drawn)
        return picture;
    // A mark is XORed into a dimmed pixel, and so comes off the dimmed one and goes onto the one kept.
    for (const Part& part : state.drawn->parts) {
        const Rect covered = rect_intersection(part.area, picture.bounds());
        for (int y = covered.y; y < covered.bottom(); ++y)
            for (int x = covered.x; x < covered.right(); ++x) {
                const Pixel kept = part.at(x, y);
                picture.row(y)[x] = kept ^ ((picture.at(x, y) & 0xFFFFFF) ^ dimmed(kept));
            }
    }
    return picture;
}

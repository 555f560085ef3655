/*
 * Shows up to two points over the preview, joined by a line, and blinks them with a timer. Moves,
 * blinks and blits all go through `marker_redraw`, which inverts the last drawn marks to remove
 * them and then draws the new ones. For that, the drawn points are kept apart from the current
 * ones. The points last from start to stop.
 */
#include "workbench/view/markers.h"

#include "scene/stage/view.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/drawing.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int blink_tenths = 5;
constexpr int arm_length = 5; ///< In pixels of the interface, zoomed with the view.

struct Points {
    std::optional<Point> first, second;
};

struct {
    bool active = false;
    MarkerStyle style = MarkerStyle::plus;
    MarkerPoint current = MarkerPoint::first;
    Points points;
    Points drawn; ///< What the window shows now.
    int zoom = 1; ///< The display zoom that the points are measured in.
    Timer blink;
} state;

std::optional<Point>& point_of(MarkerPoint which) {
    return which == MarkerPoint::first ? state.points.first : state.points.second;
}

/// The points are in window pixels: the window's zoom box moves what they stand for.
void follow_zoom() {
    const int zoom = preview_frame().zoom, former = std::exchange(state.zoom, zoom);
    if (zoom == former)
        return;
    // From zoom 1 to 2, (30, 40) becomes (60, 80). Integer division drops fractions on the way
    // back, so 61 becomes 30.
    for (std::optional<Point>* point : {&state.points.first, &state.points.second})
        if (*point)
            **point = {(*point)->x * zoom / former, (*point)->y * zoom / former};
}

/// A line through `centre` that reaches `arm` to either side.
void stroke(Point centre, Point arm) {
    gfx_move_to(centre - arm);
    gfx_line_by(2 * arm.x, 2 * arm.y);
}

void invert(const Points& points) {
    // A second point without a first shows nothing.
    if (!points.first)
        return;
    win_set_port(preview_window());
    gfx_set_mode(GFX_XOR);
    gfx_set_colour(0xFFFFFF);

    // At zoom 2 and scale 1 an arm reaches 10 pixels from the centre, so a stroke moves the pen by
    // 20.
    const int arm = arm_length * preview_frame().zoom * preview_frame().scale;
    if (points.second) {
        gfx_move_to(*points.first);
        gfx_line_to(points.second->x, points.second->y);
        stroke(*points.second, {arm, 0});
        stroke(*points.second, {0, arm});
    }
    stroke(*points.first, {arm, 0});
    stroke(*points.first, {0, arm});
    if (state.style == MarkerStyle::star) {
        stroke(*points.first, {arm, arm});
        stroke(*points.first, {arm, -arm});
    }
    gfx_set_mode(GFX_COPY);
}

} // namespace

void marker_start(MarkerStyle style) {
    if (state.active)
        return;
    state = {.active = true, .style = style, .zoom = preview_frame().zoom};
    indiq_push();
    overlay() = {.before = [] { marker_redraw(false); }, .after = [] { marker_redraw(true); }};
    // Each tick shows the marks if they are off and hides them if they are on. Until a first point
    // is set it draws nothing.
    state.blink = timer_add([] { marker_redraw(!state.drawn.first); }, blink_tenths, TimerKind::periodic);
}

void marker_stop() {
    if (!state.active)
        return;
    timer_remove(state.blink);
    // Has to come before the state is reset, which forgets what is on the window.
    marker_redraw(false);
    indiq_pop();
    state = {};
}

std::optional<Point> marker_point(MarkerPoint which) {
    follow_zoom();
    return point_of(which);
}

void marker_select(MarkerPoint which) {
    state.current = which;
}

bool marker_move(Point point) {
    follow_zoom();
    const PreviewFrame& frame = preview_frame();
    point = {std::clamp(point.x, 0, frame.view_shown_width()), std::clamp(point.y, 0, frame.view_shown_height())};
    // Compared after clamping, so dragging further out past an edge causes no more redraws.
    if (!state.active || point_of(state.current) == point)
        return false;
    point_of(state.current) = point;
    // Shows the new place at once, even when the blink had the marks off.
    marker_redraw(true);
    return true;
}

void marker_redraw(bool show) {
    follow_zoom();
    invert(state.drawn);
    state.drawn = show ? state.points : Points{};
    invert(state.drawn);
}

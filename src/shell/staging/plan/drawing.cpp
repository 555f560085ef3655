/*
 * Draws a plan view in two layers. The scene's edges are plotted into the view's own pixels, which
 * a redraw copies to the window before it puts markers, view arrows and a zoom frame on top. The
 * wireframe has to be drawn once before anything else shows, as it sets the projection and marks
 * the view ready. The dragged marker and the zoom frame are drawn in XOR, so drawing them again
 * from unchanged state takes them off without a full redraw.
 */
#include "toolkit/window/drawing.h"
#include "foundation/math/numeric.h"
#include "scene/geometry/edges.h"
#include "scene/geometry/geometry.h"
#include "shell/staging/plan/record.h"
#include "toolkit/window/cursors.h"

#include <algorithm>
#include <utility>

namespace {

/// In pixels.
constexpr int marker_radius = 5, barb_length = 10, end_on_cone_radius = 10, arrow_half_width = 5, arrow_length = 10;
// Has to divide 360, or the last chord would stop short and leave the circle open; 18 gives 20
// chords.
constexpr int circle_step_degrees = 18;
/// Barbs are left off an arrow whose turned direction is longer than this.
constexpr double longest_barbed = 1e5;

/// Draws on a view's window for as long as it lives. In XOR, what falls on the background still shows in its colour.
class Pen {
public:
    // In XOR the background is mixed into each colour beforehand, so that over the background it
    // cancels out and the plain colour is left. In copy mode the mask is 0 and changes nothing.
    Pen(const PlanView& view, GfxMode mode) : size_(view.size), mask_(mode == GFX_XOR ? view.colours.background : 0) {
        win_set_port(itf_window(view.window_id));
        gfx_set_mode(mode);
    }
    // Later drawing, such as the pixel copy in a redraw, counts on copy mode. The port stays on
    // the view's window.
    ~Pen() { gfx_set_mode(GFX_COPY); }

    void colour(Pixel colour) const { gfx_set_colour(colour ^ mask_); }

    /// False when none of it is in view.
    bool line(CanvasPoint from, CanvasPoint to) const {
        const std::optional<Segment> shown = segment_clip(from, to, size_);
        if (shown) {
            gfx_move_to(shown->from);
            gfx_line_to(shown->to.x, shown->to.y);
        }
        return shown.has_value();
    }

    // Each chord starts at the point that the one before left out, so in XOR the joints are not
    // drawn twice and wiped out. The sine is subtracted because y grows downwards on the canvas.
    void circle(CanvasPoint centre, double radius) const {
        CanvasPoint from{centre.x + radius, centre.y};
        for (int degrees = circle_step_degrees; degrees <= 360; degrees += circle_step_degrees) {
            const SinCos turn = util_sincos_deg(degrees);
            const CanvasPoint to{centre.x + std::round(radius * turn.cos), centre.y - std::round(radius * turn.sin)};
            line(from, to);
            from = to;
        }
    }

private:
    Size size_;
    Pixel mask_;
};

void draw_star(const Pen& pen, CanvasPoint at) {
    // A line leaves out its end point, so each goes one step further.
    for (const Point arm : {Point{1, 0}, Point{0, 1}, Point{1, 1}, Point{1, -1}})
        pen.line({at.x - arm.x * marker_radius, at.y - arm.y * marker_radius},
                 {at.x + arm.x * (marker_radius + 1), at.y + arm.y * (marker_radius + 1)});
}

// Takes no pen, but needs the caller's to be alive and its colour set, since the fill uses the
// current port, mode and colour.
void draw_square(CanvasPoint at) {
    gfx_move_to(to_int(at.x - marker_radius), to_int(at.y - marker_radius));
    gfx_fill_rect(2 * marker_radius, 2 * marker_radius);
}

void draw_arrow(const Pen& pen, CanvasPoint from, CanvasPoint to) {
    if (!pen.line(from, to))
        return;
    // The way back, turned by 45 degrees and lengthened by the square root of 2.
    const CanvasPoint back{from.x - to.x, from.y - to.y}, turned{back.x - back.y, back.x + back.y};
    const double length = std::hypot(turned.x, turned.y);
    // A whole divisor that brings the barbs to at least 10 pixels before truncation. A shaft of
    // 100 pixels to the right gives a length of 141.4, a divisor of 14 and a barb of (-7, -7). A
    // divisor of 0 or 1 means a shaft under about 14 pixels, too short for barbs; this also keeps
    // the division below from dividing by zero.
    const double shrink = std::trunc(length / barb_length);
    if (length > longest_barbed || shrink <= 1)
        return;
    const CanvasPoint barb{std::trunc(turned.x / shrink), std::trunc(turned.y / shrink)};
    pen.line(to, {to.x + barb.x, to.y + barb.y});
    // The first barb given a quarter turn: (-7, -7) becomes (-7, 7), on the other side of the
    // shaft.
    pen.line(to, {to.x + barb.y, to.y - barb.x});
}

// The half angle is in radians. Seen end on, the cone has no direction on the canvas and becomes a
// circle. Otherwise its sides end level with the target, offset at right angles to the axis: with
// the apex at (0, 0), the target at (100, 0) and a tangent of 0.5, they end at (100, 50) and (100,
// -50).
void draw_cone(const Pen& pen, CanvasPoint apex, CanvasPoint target, double half_angle) {
    if (apex == target)
        return pen.circle(apex, end_on_cone_radius);
    const double spread = std::tan(half_angle);
    const CanvasPoint side{std::trunc((apex.y - target.y) * spread), std::trunc((target.x - apex.x) * spread)};
    pen.line(apex, {target.x + side.x, target.y + side.y});
    pen.line(apex, {target.x - side.x, target.y - side.y});
}

void draw_falloff(const Pen& pen, CanvasPoint at, double near_pixels, double far_pixels) {
    const double inner = std::trunc(near_pixels), outer = std::trunc(far_pixels);
    if (inner > 0)
        pen.circle(at, inner);
    // Equal circles would cancel each other in XOR, so the outer one is widened: 40.2 and 40.9
    // both truncate to 40 and are drawn as 40 and 41.
    if (outer > 0)
        pen.circle(at, outer == inner ? outer + 1 : outer);
}

// The arrows sit at the middle of the top and left edges, where `side_of_arrow` looks for a press;
// move both together.
void draw_view_arrows(const PlanView& view) {
    const Pen pen(view, GFX_COPY);
    pen.colour(view.colours.arrows);
    gfx_move_to(view.size.width / 2 - arrow_half_width, 0);
    gfx_line_by(arrow_half_width, arrow_length);
    gfx_line_by(arrow_half_width, -arrow_length);
    gfx_move_to(0, view.size.height / 2 - arrow_half_width);
    gfx_line_by(arrow_length, arrow_half_width);
    gfx_line_by(-arrow_length, arrow_half_width);
}

/// Edges that follow each other often start at the same vertex, which is then projected once.
class EdgeEnd {
public:
    explicit EdgeEnd(const PlanProjection& projection) : projection_(projection) {}

    CanvasPoint at(int vertex) {
        // Stores the new vertex and compares the old one in a single step. The initial -1 matches
        // no vertex, so the first call projects. The kept point goes stale if the projection or
        // the vertex changes, so an object should serve one drawing pass only.
        if (std::exchange(vertex_, vertex) != vertex)
            point_ = projection_.to_canvas(vertices_[vertex].pos);
        return point_;
    }

private:
    const PlanProjection& projection_;
    const PagedArray<Vertex>& vertices_ = vertex_store();
    int vertex_ = -1;
    CanvasPoint point_;
};

} // namespace

void planview_draw_wireframe(PlanView& view) {
    // The cast comes before the multiplication, so that the product is not worked out in int.
    view.pixels.assign(static_cast<std::size_t>(view.size.width) * view.size.height, view.colours.background);
    view.projection = projection_fit(view.box(), view.view, view.size);

    const PagedArray<Edge>& edges = edge_store();
    EdgeEnd first(view.projection), second(view.projection);
    for (int index = 0; index < edges.size(); ++index) {
        const Edge edge = edges[index];
        if (const auto shown = segment_clip(first.at(edge.va), second.at(edge.vb), view.size))
            segment_plot(view.pixels, view.size, *shown, view.colours.lines);
    }
    view.ready = true;
    planview_invalidate(view);
}

void planview_draw_marker(const PlanView& view, const PlanMarker& marker) {
    if (!view.ready)
        return;
    const Pen pen(view, marker.id == view.dragged ? GFX_XOR : GFX_COPY);
    const bool selected = marker.id == view.selected, camera = marker.type == PlanMarkerType::camera;
    const Pixel colour = selected ? view.colours.selected : view.colours.marker;
    const CanvasPoint at = view.projection.to_canvas(marker.position);
    // A marker without a target aims at itself, which makes its cone the end-on circle and leaves
    // its arrow without barbs.
    const CanvasPoint target = view.projection.to_canvas(marker.target.value_or(marker.position));

    pen.colour(camera ? view.colours.camera : colour);
    if (camera)
        draw_square(at);
    else
        draw_star(pen, at);
    if (!view.shows_extras(marker))
        return;

    if (marker.half_angle > 0) {
        pen.colour(colour);
        draw_cone(pen, at, target, marker.half_angle);
    }
    if (marker.type != PlanMarkerType::star)
        draw_arrow(pen, at, target);
    if (selected || marker.type == PlanMarkerType::aimed_star) {
        pen.colour(view.colours.circles);
        // The scale is in pixels per scene unit: a near distance of 2 at a scale of 15 gives a
        // radius of 30.
        draw_falloff(pen, at, marker.near * view.projection.scale, marker.far * view.projection.scale);
    }
}

// Dragging calls this before and after it changes `last`, to take the old frame off and put the
// new one on. The smaller coordinates make the corner, so any direction works: from (80, 60) to
// (30, 90) the frame starts at (30, 60) and measures 50 by 30.
void planview_flip_zoom_frame(const PlanView& view) {
    const Point start = view.gesture.start, last = view.gesture.last;
    const Pen pen(view, GFX_XOR);
    pen.colour(view.colours.marker);
    gfx_move_to(std::min(start.x, last.x), std::min(start.y, last.y));
    gfx_frame_rect(std::abs(last.x - start.x), std::abs(last.y - start.y));
}

void planview_redraw(const PlanView& view) {
    if (!view.ready)
        return;
    const BusySection busy;
    win_set_port(itf_window(view.window_id));
    gfx_move_to(0, 0);
    gfx_draw_pixels(view.size.width, view.size.height, view.pixels);

    // Two passes put the underlay markers beneath the others, whatever their order in the list.
    for (const bool underlay : {true, false})
        for (const PlanMarker& marker : view.markers)
            if (marker.underlay == underlay && marker.id != view.dragged)
                planview_draw_marker(view, marker);
    if (view.arrows && view.gesture.kind != PlanGesture::pan)
        draw_view_arrows(view);

    // What is drawn in XOR comes last, or taking it off would not bring back what lay beneath.
    for (const PlanMarker& marker : view.markers)
        if (marker.id == view.dragged)
            planview_draw_marker(view, marker);
    // The frame has to be back after a redraw during the gesture, because the next drag step
    // begins by flipping it off.
    if (view.gesture.kind == PlanGesture::zoom_rectangle)
        planview_flip_zoom_frame(view);
    itf_paint_id(view.window_id);
}

#include "scene/geometry/box.h"
#include "shell/staging/plan/record.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"
#include "workbench/palette/window_grow.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

/// In pixels: a press must be closer than this to a point, and a rectangle no larger than this is a click.
constexpr int hit_distance = 10, click_size = 2;
constexpr int smallest_window = 128;

/// Shares for plan_box_grow, which halve and double the extent.
constexpr double zoom_in = -0.25, zoom_out = 0.5;

/// Where the zoom box last took a window from; shared by all plan views.
std::optional<Rect> other_placement;

/// A callback for a widget or a window that runs on the window's view, if that is still there.
auto on_view(WindowId window_id, void (*serve)(PlanView&)) {
    return [=](auto) {
        if (PlanView* view = planview_of_window(window_id))
            serve(*view);
    };
}

bool is_on(Point mouse, CanvasPoint point) {
    return std::abs(mouse.x - point.x) < hit_distance && std::abs(mouse.y - point.y) < hit_distance;
}

Point mouse_on_canvas(const PlanView& view) {
    const Point mouse = widget_mouse_position();
    return {std::clamp(mouse.x, 0, view.size.width - 1), std::clamp(mouse.y, 0, view.size.height - 1)};
}

void show_side(PlanView& view, PlanSide side) {
    view.view = side;
    planview_draw_wireframe(view);
}

/// Each arrow stands for looking at the scene from its edge of the canvas, or for going back.
std::optional<PlanSide> side_of_arrow(const PlanView& view, Point mouse) {
    using enum PlanSide;
    if (!view.arrows)
        return std::nullopt;
    if (is_on(mouse, {0, static_cast<double>(view.size.height / 2)}))
        return view.view == side_elevation ? front_elevation : side_elevation;
    if (is_on(mouse, {static_cast<double>(view.size.width / 2), 0}))
        return view.view == plan ? front_elevation : plan;
    return std::nullopt;
}

void begin_move(PlanView& view, PlanGesture::Kind kind) {
    view.gesture.kind = kind;
    planview_live_begin(&view, view.selected);
}

/// Takes a copy of the callback, which may destroy the view.
void ask_to_select(PlanSelectCallback on_select, int id) {
    if (on_select)
        on_select(id);
}

void pick_marker(PlanView& view, Point mouse) {
    const auto under_mouse = [&](Vec3 point) { return is_on(mouse, view.projection.to_canvas(point)); };
    if (const PlanMarker* selected = planview_marker(&view, view.selected); selected && under_mouse(selected->position))
        return begin_move(view, PlanGesture::move_position);
    for (const PlanMarker& marker : view.markers)
        if (marker.pickable && under_mouse(marker.position))
            return ask_to_select(view.on_select, marker.id);
    for (const PlanMarker& marker : view.markers)
        if (marker.pickable && marker.target && view.shows_extras(marker) && under_mouse(*marker.target))
            return marker.id == view.selected ? begin_move(view, PlanGesture::move_target)
                                              : ask_to_select(view.on_select, marker.id);
}

void press(PlanView& view) {
    if (!view.ready)
        return;
    const Point mouse = mouse_on_canvas(view);
    view.gesture = {.start = mouse, .last = mouse, .box = view.box()};
    if (const auto side = side_of_arrow(view, mouse))
        show_side(view, *side);
    else if (view.pan_armed || (evt_key_alt() && !evt_key_ctrl()))
        view.gesture.kind = PlanGesture::pan;
    else if (!view.zoom_armed && !evt_key_ctrl())
        pick_marker(view, mouse);
    else if (evt_key_alt())
        planview_zoom(view, zoom_out);
    else
        view.gesture.kind = PlanGesture::zoom_rectangle;
}

void pan(PlanView& view) {
    const PlanGesture& gesture = view.gesture;
    const Vec3 shift = view.projection.to_scene(gesture.start, {}) - view.projection.to_scene(gesture.last, {});
    view.box() = {gesture.box.min + shift, gesture.box.max + shift};
    planview_draw_wireframe(view);
}

void drag_marker(PlanView& view) {
    const PlanMarker* marker = planview_marker(&view, view.dragged);
    if (!marker || !marker->movable)
        return;
    Vec3 position = marker->position, target = marker->target.value_or(position);
    const bool by_target = view.gesture.kind == PlanGesture::move_target;
    Vec3& held = by_target ? target : position;
    const Vec3 place = view.projection.to_scene(view.gesture.last, held);
    if (place == held)
        return;
    if (evt_key_shift())
        (by_target ? position : target) += place - held;
    held = place;
    // The view reaches farther than a model may: what is saved beyond would be refused when read again.
    position = coordinates_clamped(position);
    target = coordinates_clamped(target);

    planview_move_marker(&view, marker->id, position, marker->target ? std::optional(target) : std::nullopt);
    if (const PlanMoveCallback on_move = view.on_move)
        on_move(marker->id, marker->position, marker->target);
}

/// Nothing happens until the mouse has moved, so a click on a marker does not pull it under the pointer.
void drag(PlanView& view) {
    PlanGesture& gesture = view.gesture;
    const Point mouse = mouse_on_canvas(view);
    if (gesture.kind == PlanGesture::none || mouse == gesture.last)
        return;
    if (gesture.kind == PlanGesture::zoom_rectangle)
        planview_flip_zoom_frame(view);
    gesture.last = mouse;
    if (gesture.kind == PlanGesture::zoom_rectangle)
        planview_flip_zoom_frame(view);
    else if (gesture.kind == PlanGesture::pan)
        pan(view);
    else
        drag_marker(view);
}

void zoom_to(PlanView& view, Point corner, Point opposite) {
    const Point bottom_left{std::min(corner.x, opposite.x), std::max(corner.y, opposite.y)};
    const Point top_right{std::max(corner.x, opposite.x), std::min(corner.y, opposite.y)};
    const int shorter_side = std::min(top_right.x - bottom_left.x, bottom_left.y - top_right.y);
    const PlanProjection& projection = view.projection;
    Box& box = view.box();

    if (shorter_side <= click_size) {
        const Vec3 shift = projection.to_scene(bottom_left, box.centre()) - box.centre();
        box = {box.min + shift, box.max + shift};
        planview_zoom(view, zoom_in);
    } else if (shorter_side / projection.scale < plan_least_extent) {
        status_alert(Alert::zoom_limit);
    } else {
        box = {projection.to_scene(bottom_left, box.min), projection.to_scene(top_right, box.max)};
        planview_draw_wireframe(view);
    }
}

/// As "+" and "-" do, a notch at a time, but about the pointer: the point under it stays there.
void zoom_at(PlanView& view, Point at, int notches) {
    if (!view.ready || view.gesture.kind != PlanGesture::none)
        return;
    const double share = notches > 0 ? zoom_in : zoom_out;
    Box& box = view.box();
    const Vec3 pointed = view.projection.to_scene(at, box.centre());
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        if (!plan_box_grow(box, share)) {
            status_alert(Alert::zoom_limit);
            break;
        }
    }
    // The fit that the drawing makes decides where the point lands; the box then moves by what it missed.
    Box fitted = box;
    const Vec3 missed = pointed - projection_fit(fitted, view.view, view.size).to_scene(at, pointed);
    box = {box.min + missed, box.max + missed};
    planview_draw_wireframe(view);
}

void disarm(PlanView& view) {
    view.zoom_armed = view.pan_armed = false;
    win_set_cursor(Cursor::arrow);
}

void release(PlanView& view) {
    const PlanGesture gesture = std::exchange(view.gesture, {});
    disarm(view);
    planview_live_end(&view);
    planview_invalidate(view);
    if (gesture.kind == PlanGesture::zoom_rectangle)
        zoom_to(view, gesture.start, gesture.last);
}

void serve_own_key(PlanView& view, EvtCode key) {
    // A gesture measures in the projection that it began in.
    if (!view.ready || view.gesture.kind != PlanGesture::none)
        return;
    switch (key) {
    case '*': view.zoom_armed = !view.zoom_armed; break;
    case '/': view.pan_armed = !view.pan_armed; break;
    case '+': planview_zoom(view, zoom_in); break;
    case '-': planview_zoom(view, zoom_out); break;
    case '1': show_side(view, PlanSide::plan); break;
    case '2': show_side(view, PlanSide::front_elevation); break;
    case '3': show_side(view, PlanSide::side_elevation); break;
    case '=': planview_fit_view(&view); break;
    default: break;
    }
}

void serve_key(WindowId window_id, EvtCode key) {
    const PlanView* asked = planview_of_window(window_id);
    if (const PlanKeyHook hook = asked ? asked->on_key : nullptr; hook && hook(key))
        return;
    if (key == EVT_ESCAPE)
        tool_leave();
    else if (PlanView* view = planview_of_window(window_id))
        serve_own_key(*view, key);
}

Cursor cursor_for(const PlanView& view) {
    const Point origin = win_position(itf_window(view.window_id));
    if (!rect_at(origin, view.size).contains(evt_mouse_last()))
        return Cursor::arrow;
    if (evt_key_ctrl() || view.zoom_armed || view.gesture.kind == PlanGesture::zoom_rectangle)
        return evt_key_alt() ? Cursor::zoom_out : Cursor::zoom_in;
    return evt_key_alt() || view.pan_armed || view.gesture.kind == PlanGesture::pan ? Cursor::move : Cursor::arrow;
}

void show_cursor(PlanView& view) {
    if (const Cursor cursor = cursor_for(view); cursor != win_cursor())
        win_set_cursor(cursor);
}

void make_canvas(PlanView& view) {
    const WindowId id = view.window_id;
    widget_destroy(view.canvas);
    view.size = win_size(itf_window(id));
    view.canvas = widget_create(WidgetType::picture, itf_window(id), 0, 0, view.size.width, view.size.height);
    widget_on_press(view.canvas, on_view(id, press));
    widget_on_action(view.canvas, on_view(id, drag));
    widget_on_release(view.canvas, on_view(id, release));
    widget_on_wheel(view.canvas, [id](Widget, Point at, int notches) {
        if (PlanView* view = planview_of_window(id))
            zoom_at(*view, at, notches);
    });
    widget_enable(view.canvas, true);
    widget_show(view.canvas, true);
    widget_on_postdraw(view.canvas, on_view(id, [](PlanView& shown) { planview_redraw(shown); }));
}

void resize(PlanView& view, Size size) {
    itf_set_size(view.window_id, size);
    win_resize(itf_window(view.window_id), size.width, size.height);
    make_canvas(view);
    planview_draw_wireframe(view);
}

Size at_least_smallest(Size size) {
    return {std::max(size.width, smallest_window), std::max(size.height, smallest_window)};
}

void grow(WindowId window_id) {
    const std::optional<Size> size = window_grow(itf_window(window_id), at_least_smallest);
    if (PlanView* view = planview_of_window(window_id); view && size)
        resize(*view, *size);
}

/// The client area of a captioned window whose frame fills this rectangle.
Rect client_in_frame(const Rect& frame) {
    constexpr int border = platform::frame_border, bar = platform::title_bar_height;
    return {frame.x + border, frame.y + bar, frame.width - 2 * border, frame.height - bar - border};
}

/// The largest place for the window beside the view, on one of its four sides, so that the view that the plan edits
/// stays in sight. Nearly the whole work area when there is no view, or no room beside it.
Rect enlarged_placement() {
    constexpr int gap = 8, border = platform::frame_border, bar = platform::title_bar_height;
    const int top = WIN_TOP_MIN - bar, right = win_main_right(), bottom = win_main_bottom();
    Rect best = rect_at({40, 40}, at_least_smallest({right - 50, bottom - 50}));
    const ToolWindow* preview = preview_window();
    if (!preview)
        return best;
    const Rect view = rect_at(win_position(preview), win_size(preview));
    const Rect frame{view.x - border, view.y - bar, view.width + 2 * border, view.height + bar + border};
    const Rect sides[] = {
        {gap, top + gap, frame.x - 2 * gap, bottom - top - 2 * gap},
        {frame.right() + gap, top + gap, right - frame.right() - 2 * gap, bottom - top - 2 * gap},
        {gap, top + gap, right - 2 * gap, frame.y - top - 2 * gap},
        {gap, frame.bottom() + gap, right - 2 * gap, bottom - frame.bottom() - 2 * gap},
    };
    long long best_area = 0;
    for (const Rect& side : sides) {
        const Rect client = client_in_frame(side);
        const long long area = 1LL * client.width * client.height;
        if (client.width >= smallest_window && client.height >= smallest_window && area > best_area) {
            best = client;
            best_area = area;
        }
    }
    return best;
}

/// Back to the smaller place, or to a larger one that is worked out anew, since the view may have moved.
void swap_placement(PlanView& view) {
    ToolWindow* window = itf_window(view.window_id);
    const Rect now = rect_at(win_position(window), view.size);
    const auto area = [](const Rect& rect) { return 1LL * rect.width * rect.height; };
    const bool back = other_placement && area(*other_placement) < area(now);
    const Rect place = back ? *other_placement : enlarged_placement();
    other_placement = now;
    itf_set_position(view.window_id, place.origin());
    win_note_position(window, place.x, place.y);
    resize(view, place.size());
}

} // namespace

ItfCallbacks planview_window_callbacks(WindowId window_id) {
    return {.grow = [window_id](ToolWindow*) { grow(window_id); }, .zoom = on_view(window_id, swap_placement)};
}

void planview_connect(PlanView& view) {
    const WindowId id = view.window_id;
    win_on_idle(itf_window(id), on_view(id, show_cursor));
    win_on_deactivate(itf_window(id), on_view(id, disarm));
    itf_on_event(id, [id](ToolWindow*, EvtCode key) { serve_key(id, key); });
    make_canvas(view);
}

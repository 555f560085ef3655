/*
 * Owns the records of the open plan views and applies the owner's changes to them. Most setters
 * find a marker by its id, write the value and ask for a repaint only if it differs, whereas
 * fitting and zooming change a box and draw the wireframe anew. Opening goes from window to record
 * to `planview_connect`; closing drops the record first and then the window. The marker in
 * `dragged` is the exception to repainting: its moves are drawn directly.
 */
#include "shell/staging/plan/plan_view.h"

#include "foundation/math/numeric.h"
#include "scene/geometry/geometry.h"
#include "shell/staging/plan/record.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/window/cursors.h"

#include <algorithm>
#include <list>
#include <utility>

namespace {

/// These items only carry colours, in their text styles.
constexpr int item_wireframe = 0, item_camera = 1, item_marker = 2, item_circles = 3, item_arrows = 4;

// A share of the extent for each side: a box 100 wide becomes 120 wide.
constexpr double fit_margin = 0.1;
// Keeps half the angle at 89.5 degrees or less, short of a right angle.
constexpr double widest_cone = 179;

// A list, because owners hold pointers to its elements, which must stay valid while other views
// come and go.
std::list<PlanView> views;

PlanColours colours_of(WindowId window) {
    PlanColours colours;
    // An item without a style, or a colour with all bits set, leaves the default from
    // `PlanColours`.
    const auto read = [window](int item, Pixel StyleColours::*which, Pixel& colour) {
        constexpr Pixel unset = ~Pixel{0};
        if (const auto style = itf_item_colours(window, item); style && (*style).*which != unset)
            colour = (*style).*which;
    };
    read(item_wireframe, &StyleColours::text, colours.lines);
    read(item_wireframe, &StyleColours::background, colours.background);
    read(item_camera, &StyleColours::text, colours.camera);
    read(item_marker, &StyleColours::text, colours.marker);
    read(item_marker, &StyleColours::background, colours.selected);
    read(item_circles, &StyleColours::text, colours.circles);
    read(item_arrows, &StyleColours::text, colours.arrows);
    return colours;
}

// A plain star's target is left out, since no arrow leads to it. With no scene and no markers the
// origin is added, which gives the box a centre to be fitted about.
Box box_around_everything(const PlanView& view) {
    Box box = scene_box();
    for (const PlanMarker& marker : view.markers) {
        box.add(marker.position);
        if (marker.target && marker.type != PlanMarkerType::star)
            box.add(*marker.target);
    }
    if (box.empty())
        box.add(Vec3{});
    plan_box_grow(box, fit_margin);
    return box;
}

template <class Value>
void change(const PlanView& view, Value& field, Value value) {
    // `exchange` returns the old value, so setting the same value again costs no repaint.
    if (std::exchange(field, value) != value)
        planview_invalidate(view);
}

} // namespace

PlanView* planview_of_window(WindowId window_id) {
    const auto found = std::ranges::find(views, window_id, &PlanView::window_id);
    return found != views.end() ? &*found : nullptr;
}

// The pointer leads into a vector, so it holds only until a marker is added or removed.
PlanMarker* planview_marker(PlanView* view, int id) {
    if (!view)
        return nullptr;
    const auto found = std::ranges::find(view->markers, id, &PlanMarker::id);
    return found != view->markers.end() ? &*found : nullptr;
}

void planview_invalidate(const PlanView& view) {
    win_invalidate(itf_window(view.window_id));
}

PlanView* planview_create(WindowId window_id, std::function<void()> on_close) {
    // Callbacks find their view by window id, so two views of one window could not be told apart.
    CHECK(!planview_of_window(window_id));
    ItfCallbacks callbacks = planview_window_callbacks(window_id);
    callbacks.close = [on_close = std::move(on_close)](ToolWindow*) { on_close(); };
    // The owner's window is asked as well, and takes this one with it.
    callbacks.close_me = win_noop;
    // No record has been made yet, so a failure leaves nothing to undo.
    if (!itf_open(window_id, std::move(callbacks)))
        return nullptr;

    PlanView& view = views.emplace_front();
    view.window_id = window_id;
    view.colours = colours_of(window_id);
    // The record has to be in the list with its id set by now, as callbacks look it up there.
    planview_connect(view);
    return &view;
}

void planview_destroy(PlanView* view) {
    if (!view)
        return;
    // Copied because the record is gone by the time the window is closed.
    const WindowId window_id = view->window_id;
    // Goes before `itf_close`, so that a callback that runs during the closing finds no view
    // instead of a dying one.
    views.remove_if([view](const PlanView& other) { return &other == view; });
    if (win_active() == itf_window(window_id))
        win_set_cursor(Cursor::arrow);
    itf_close(window_id);
}

void planview_set_callbacks(PlanView* view, PlanSelectCallback on_select, PlanMoveCallback on_move) {
    if (!view)
        return;
    view->on_select = std::move(on_select);
    view->on_move = std::move(on_move);
}

void planview_set_key_hook(PlanView* view, PlanKeyHook on_key) {
    if (view)
        view->on_key = std::move(on_key);
}

void planview_show_arrows(PlanView* view) {
    if (view)
        change(*view, view->arrows, true);
}

int planview_add_marker(PlanView* view, const PlanMarkerSpec& spec) {
    if (!view)
        return no_marker;
    // Inserting at the front keeps the newest first. Ids count up from 0 whatever is removed, so
    // an old id cannot come to mean another marker.
    view->markers.insert(view->markers.begin(), {spec, view->next_id});
    planview_invalidate(*view);
    return view->next_id++;
}

void planview_remove_marker(PlanView* view, int id) {
    if (!planview_marker(view, id))
        return;
    std::erase_if(view->markers, [id](const PlanMarker& marker) { return marker.id == id; });
    if (view->selected == id)
        view->selected = no_marker;
    planview_invalidate(*view);
}

void planview_move_marker(PlanView* view, int id, Vec3 position, std::optional<Vec3> target) {
    PlanMarker* marker = planview_marker(view, id);
    // A missing target counts as unchanged: the same position without a target returns here.
    if (!marker || (position == marker->position && (!target || target == marker->target)))
        return;
    // The old state is kept because drawing it again in XOR is what erases it. The new state is
    // drawn after that, and the rest of the canvas is not repainted.
    const PlanMarker before = *marker;
    marker->position = position;
    if (target)
        marker->target = target;
    if (id != view->dragged)
        return planview_invalidate(*view);
    planview_draw_marker(*view, before);
    planview_draw_marker(*view, *marker);
}

void planview_select(PlanView* view, int id) {
    // An id without a marker, `no_marker` included, leaves the selection as it was.
    if (planview_marker(view, id))
        change(*view, view->selected, id);
}

void planview_set_cone(PlanView* view, int id, double full_angle) {
    // An opening of 40 degrees is stored as 20 degrees, about 0.349 radians; one of 200 is first
    // cut to 179.
    if (PlanMarker* marker = planview_marker(view, id))
        change(*view, marker->half_angle, std::min(full_angle, widest_cone) / 2 * radians_per_degree);
}

void planview_set_falloff(PlanView* view, int id, double near, double far) {
    if (PlanMarker* marker = planview_marker(view, id)) {
        change(*view, marker->near, near);
        change(*view, marker->far, far);
    }
}

void planview_set_underlay(PlanView* view, int id, bool on) {
    if (PlanMarker* marker = planview_marker(view, id))
        change(*view, marker->underlay, on);
}

void planview_fit_all(PlanView* view) {
    if (!view)
        return;
    // All three projections start from the same box, but only the one shown is drawn now.
    view->boxes.fill(box_around_everything(*view));
    planview_draw_wireframe(*view);
}

void planview_fit_view(PlanView* view) {
    if (!view)
        return;
    view->box() = box_around_everything(*view);
    planview_draw_wireframe(*view);
}

void planview_zoom(PlanView& view, double share) {
    // A positive share zooms out and a negative one zooms in: -0.25 moves each face inward by a
    // quarter, so 400 becomes 200. When refused, the box stays as it was.
    if (!plan_box_grow(view.box(), share))
        status_alert(Alert::zoom_limit);
    planview_draw_wireframe(view);
}

void planview_live_begin(PlanView* view, int id) {
    // From here `planview_move_marker` takes its direct path for this id. The repaint asked for
    // here and at the end switches the marker into and out of its XOR drawing.
    if (planview_marker(view, id))
        change(*view, view->dragged, id);
}

void planview_live_end(PlanView* view) {
    if (view)
        change(*view, view->dragged, no_marker);
}

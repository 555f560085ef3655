/*
 * Turns the current material's tree so that an axis of its checker runs along the line between two
 * points picked on the view. A press decides which marker is to move, and holding moves it and
 * stores the point that was hit; once both points exist, each further move turns the tree again.
 * The tool is ended through its button, which Enter, Escape and leaving the preview window
 * release.
 */
#include "materials/editing/line_up.h"

#include "foundation/matrix.h"
#include "scene/material/current.h"
#include "scene/material/placement.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/events.h"
#include "workbench/palette/materials_list.h"
#include "workbench/view/keys.h"
#include "workbench/view/markers.h"
#include "workbench/view/picking.h"
#include "workbench/view/preview_window.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// A press nearer than this to a marker takes hold of it.
constexpr int marker_reach = 10;

using CheckerAxis = Vec3 CheckerParameters::*;

struct {
    Widget button;
    MarkerPoint moving = MarkerPoint::first;
    Vec3 first, second;
    CheckerAxis axis = nullptr; ///< Chosen at the first turn, so that a drag does not jump from one axis to another.
} state;

// Goes down by the child link alone and stops at the first checker. Null when there is none on
// that path.
const CheckerNode* first_checker() {
    const PropNode* node = material_cur_tree();
    while (node && node->kind != PropKind::checker)
        node = node->child.get();
    return node ? node->as<CheckerNode>() : nullptr;
}

CheckerAxis nearest_axis(const CheckerParameters& checker, Vec3 direction) {
    constexpr std::array axes{&CheckerParameters::axis1, &CheckerParameters::axis2, &CheckerParameters::axis3};
    // The sign is dropped, so an axis that points the opposite way counts as near too.
    return std::ranges::max(axes, {}, [&](CheckerAxis axis) { return std::abs(dot(direction, checker.*axis)); });
}

void line_up() {
    const CheckerNode* checker = first_checker();
    // Two equal points give no direction to normalise.
    if (!checker || state.first == state.second)
        return;
    const Vec3 direction = normalised(state.first - state.second);
    if (!state.axis)
        state.axis = nearest_axis(*checker, direction);

    const Vec3 axis = checker->*state.axis;
    const Vec3 pivot = cross(direction, axis);
    const double cosine = dot(direction, axis);
    // Parallel directions leave no pivot to turn about, and rounding could carry the cosine past
    // 1, where the arc cosine is undefined. A cosine of 0.5 gives a turn of 60 degrees.
    if (cosine > -1 && cosine < 1 && length(pivot) > 0)
        prop_tree_rotate(matrix_rotation(normalised(pivot), std::acos(cosine)));
}

// The reach is a square: 9 away both across and down is near, 10 away in either is not.
bool is_near(Point a, Point b) {
    return std::abs(a.x - b.x) < marker_reach && std::abs(a.y - b.y) < marker_reach;
}

void medit_align_on_press(Widget) {
    const auto first = marker_point(MarkerPoint::first), second = marker_point(MarkerPoint::second);
    const Point mouse = widget_mouse_position();
    // While only the first marker stands, a press places the second even right beside it. With
    // both standing, a press near neither keeps the marker that was moved last.
    if (!first || (second && is_near(mouse, *first)))
        state.moving = MarkerPoint::first;
    else if (!second || is_near(mouse, *second))
        state.moving = MarkerPoint::second;
    marker_select(state.moving);
}

void medit_align_on_pick(Widget) {
    const Point mouse = widget_mouse_position();
    const auto hit = pick_hit_at_window(mouse).hit;
    if (!hit)
        return;
    // Until a first point is placed, pressing on another material selects that material instead.
    if (!marker_point(MarkerPoint::first) && hit->material != material_current()) {
        // The rest of this press must not place a point.
        evt_mouse_clear();
        materials_list_select(hit->material, true);
        return;
    }
    // The stored point changes only if the marker did, so the two stay together.
    if (!marker_move(mouse))
        return;

    (state.moving == MarkerPoint::first ? state.first : state.second) = hit->hit_point;
    if (!marker_point(MarkerPoint::second))
        return status_help(Help::pick_second_point);
    status_default();
    line_up();
}

void medit_align_on_key(ToolWindow*, EvtCode key) {
    // Ending goes through the button, so that it does not stay pressed after the tool has gone.
    if (key == EVT_ENTER || key == EVT_ESCAPE)
        widget_release_pressed(state.button);
    else
        app_key_handler(key);
}

void medit_align_on_deactivate(ToolWindow*) {
    // A press on the button itself is about to release it, and would otherwise start the tool again.
    const Rect button = rect_moved(widget_box(state.button), win_position(widget_window(state.button)));
    if (!button.contains(evt_mouse_last()))
        widget_release_pressed(state.button);
}

} // namespace

void medit_align_start(Widget button) {
    // Forgets the points and the axis of an earlier run, so that the axis is chosen afresh.
    state = {.button = button};
    status_help(Help::pick_first_point);
    pick_callbacks_clear();
    pick_callbacks_replace({.press = medit_align_on_press, .hold = medit_align_on_pick});
    marker_start(MarkerStyle::plus);
    preview_window_set_keys(medit_align_on_key);
    win_on_deactivate(preview_window(), medit_align_on_deactivate);
    win_activate(preview_window());
}

// Undoes what starting set up: the markers, the mouse callbacks, and the key and deactivation
// handlers of the preview window.
void medit_align_end() {
    marker_stop();
    status_default();
    pick_callbacks_set();
    preview_window_set_keys(nullptr);
    win_on_deactivate(preview_window(), nullptr);
}

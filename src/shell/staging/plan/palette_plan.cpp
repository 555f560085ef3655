/*
 * Ties a plan view to a palette and its markers to the rows of the palette's list. `attach` comes
 * first, since the other methods work through the callbacks it stores in `spec_`. Whether the plan
 * is open is read from `view_` alone. `show` pushes rows into the view, matched to `markers_` by
 * index, while presses and drags come back as marker ids and are matched to rows again.
 */
#include "shell/staging/plan/palette_plan.h"

#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "workbench/palette/controls.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int item_button = 500;

} // namespace

void PalettePlan::attach(PalettePlanSpec spec) {
    spec_ = std::move(spec);
    const auto toggle = [this] { is_open() ? close() : open(); };
    button_ = control_build(spec_.palette, {item_button, Control::latch, {.action = toggle}});
    command_enable(spec_.command, true);
    if (was_open_) {
        open();
        win_activate(itf_window(spec_.palette));
    }
}

void PalettePlan::detach() {
    // Read before `close`, which clears `view_`; the next `attach` reopens the plan from it.
    was_open_ = is_open();
    close();
    command_enable(spec_.command, false);
    spec_.palette = WindowId::none;
}

void PalettePlan::open() {
    if (is_open() || !itf_window(spec_.palette))
        return;
    view_ = planview_create(spec_.window, [this] { close(); });
    // Comes before the null check, so that the button and the menu show the plan as closed when
    // the window could not be opened.
    show_state();
    if (!view_)
        return;

    const auto picked = [this](int id) {
        const auto marker = std::ranges::find(markers_, id, &RowMarker::id);
        // The index in `markers_` is the row. Backdrop markers are not in it, so pressing one
        // selects nothing.
        if (marker != markers_.end())
            spec_.on_select(static_cast<int>(marker - markers_.begin()));
    };
    const auto moved = [this](int id, Vec3 position, std::optional<Vec3> target) {
        if (id == marker_id(spec_.current()))
            spec_.on_move(position, target);
    };
    planview_set_key_hook(view_, spec_.on_key);
    planview_set_callbacks(view_, picked, moved);
    planview_show_arrows(view_);
    if (spec_.add_backdrop)
        spec_.add_backdrop(view_);
    // The markers must exist before the fit, which frames them too.
    show();
    planview_fit_all(view_);
}

void PalettePlan::close() {
    // `view_` is null before the destruction starts, so `is_open` is already false during it.
    planview_destroy(std::exchange(view_, nullptr));
    markers_.clear();
    show_state();
    if (!win_active())
        win_activate(itf_window(spec_.palette));
}

void PalettePlan::show_state() const {
    control_light(button_, is_open());
    command_check(spec_.command, is_open());
}

void PalettePlan::show() {
    if (!is_open())
        return;
    const int count = spec_.count();
    // Rows go from the end: with five markers and a count of 3, those of rows 4 and 3 are removed.
    for (; std::ssize(markers_) > count; markers_.pop_back())
        planview_remove_marker(view_, markers_.back().id);
    markers_.resize(count);
    for (int row = 0; row < count; ++row)
        show_row(row);
    planview_select(view_, marker_id(spec_.current()));
}

void PalettePlan::show_row(int row) {
    const PlanObject object = spec_.object(row);
    RowMarker& marker = markers_[row];
    // A new row has no type yet, so it always differs and gets its first marker here. A row whose
    // type changed gets a new marker, with a new id.
    if (marker.type != object.type) {
        planview_remove_marker(view_, marker.id);
        marker = {planview_add_marker(view_, {object.type, object.position, object.target}), object.type};
    }
    planview_move_marker(view_, marker.id, object.position, object.target);
    planview_set_cone(view_, marker.id, object.cone);
    planview_set_falloff(view_, marker.id, object.near, object.far);
}

int PalettePlan::marker_id(int row) const {
    return row >= 0 && row < std::ssize(markers_) ? markers_[row].id : no_marker;
}

/*
 * Runs the viewpoints palette, keeping its list, plan view, sliders, dial and coordinate fields in
 * step with the current viewpoint and the line drawing in the view. Edits from the controls go
 * through edit_viewpoint, after which the caller decides whether to redraw at once or by timer.
 * Choosing a viewpoint goes through viewpoint_select, which moves the current mark, takes the copy
 * for Cancel and refills the controls. Opening builds the window before it starts navigation, and
 * closing undoes both. All of it shares one state object, which outlives the window.
 */
#include "shell/staging/viewpoints/viewpoints_palette.h"

#include "foundation/errors.h"
#include "foundation/math/numeric.h"
#include "foundation/text/strings.h"
#include "materials/library/browser.h"
#include "materials/library/preview_recompute.h"
#include "render/flags.h"
#include "scene/material/material.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "shell/app/flags.h"
#include "shell/staging/named_list.h"
#include "shell/staging/plan/palette_plan.h"
#include "shell/staging/viewpoints/nav_preview.h"
#include "shell/staging/zoom/zoom_tool.h"
#include "toolkit/controls/dial.h"
#include "toolkit/controls/slider.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/widgets/value.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/coordinate_fields.h"
#include "workbench/palette/palette_window.h"
#include "workbench/view/tools.h"

#include <algorithm>

namespace {

constexpr int item_boxes = 20, item_wireframe = 21, item_live_label = 33, item_live_check = 34;
constexpr int item_dial = 40, item_dial_number = 41;
constexpr int item_focal_bar = 60, item_focal_caption = 61, item_focal_value = 62;
constexpr int item_upright = 90, item_eye = 200, item_target = 300;
constexpr int item_x_heading = 400, item_z_heading = 401, item_y_heading = 402;

// The values within mode_group are those of NavMode, which lets mode_chosen cast them straight
// back.
constexpr int mode_group = 3000, live_group = 9000, live_option = 50;

constexpr double widest_focal = 90;
/// Long enough to finish typing a number.
constexpr int typing_pause_tenths = 20;

struct {
    bool pov_mode = false; ///< The window with the long list.
    bool viewpoint_live = true;
    /// Left and Right step through the list after the user has worked on it, until the view is pressed; other
    /// keys, and these before, go to the view.
    bool list_has_keys = false;
    NamedList list;
    PalettePlan plan;
    LabelledSlider focal;
    CoordinateFields eye, target;
    Timer viewpoint_redraw_timer;
    // The current viewpoint as viewpoint_window_snapshot last found it; empty when there was none.
    std::optional<Viewpoint> viewpoint_cancel_copy;
    // Rows removed by the user that Cancel can still put back. Adding a viewpoint, choosing
    // another or opening the palette afresh forgets them.
    DeletedRows<Viewpoint> deleted;
} state;

// Depends on pov_mode, so that flag may change only while the palette is closed; otherwise closing
// would name the wrong window.
WindowId window() {
    return state.pov_mode ? WindowId::viewpoints_alternative : WindowId::viewpoints;
}

// Asks the palette system instead of keeping a flag here, so it also notices a close that happened
// while events were being served.
bool is_open() {
    return palette_state() == PaletteId::viewpoints;
}

// From the scene to the controls

void redraw_now() {
    // A redraw still waiting would only repeat this one.
    timer_remove(state.viewpoint_redraw_timer);
    nav_preview_draw();
}

/// Waits longer when the mouse button is still down then.
void redraw_after(int tenths) {
    // There is only ever one timer, and each call starts its wait again. With typing_pause_tenths,
    // the redraw comes two seconds after the last change, not after the first.
    timer_remove(state.viewpoint_redraw_timer);
    state.viewpoint_redraw_timer =
        timer_add([] { evt_mouse_down() ? redraw_after(1) : redraw_now(); }, tenths, TimerKind::one_shot);
}

// With live redraw off, the timer looks again every tenth of a second and draws once the button is
// up.
void redraw_for_drag() {
    if (state.viewpoint_live)
        redraw_now();
    else
        redraw_after(1);
}

// Does not redraw the preview. As the moved listener it is called just after nav_preview_draw, and
// the other callers ask for their own redraw.
void show_place() {
    if (const Viewpoint* viewpoint = viewpoint_current_record()) {
        coordinate_fields_show(state.eye, viewpoint->eye);
        coordinate_fields_show(state.target, viewpoint->target);
    }
    state.plan.show();
}

void show_focal_value(double degrees) {
    itf_slider_set_text(state.focal, std::to_string(to_int(degrees)));
}

// Sets the toggles and the slider without notification, so that filling them does not return
// through mode_chosen or focal_moved as an edit by the user.
void fill() {
    const PaletteFilling filling;
    state.list.show(viewpoint_current());
    toggle_set(mode_group, static_cast<int>(nav_preview_mode()), true, ToggleNotify::never);
    toggle_set(live_group, live_option, state.viewpoint_live, ToggleNotify::never);
    if (const Viewpoint* viewpoint = viewpoint_current_record()) {
        itf_slider_set_value(state.focal, viewpoint->focal, Notify::never);
        show_focal_value(viewpoint->focal);
        compass_dial_set(to_int(viewpoint->pitch * degrees_per_radian));
    }
    show_place();
    redraw_now();
}

// The list

void viewpoint_select(int index) {
    // The inner maximum keeps the range valid for an empty table, where the index becomes 0. After
    // the last of three rows is deleted, index 2 is brought back to 1.
    viewpoint_current() = std::clamp(index, 0, std::max(viewpoint_count() - 1, 0));
    // Clearing the mark everywhere first leaves it on one viewpoint at most, even when a copied
    // record brought it along.
    for (Viewpoint& viewpoint : viewpoint_table())
        viewpoint.flags &= ~VIEWPOINT_CURRENT;
    if (Viewpoint* viewpoint = viewpoint_current_record())
        viewpoint->flags |= VIEWPOINT_CURRENT;
    // Every selection renews Cancel's copy, including a selection of the same index. Callers that
    // must keep the old copy have to return before this, as row_chosen does.
    viewpoint_window_snapshot();
    fill();
}

/// Choosing the current one again must not take Cancel's copy anew. Another one starts what Cancel takes back.
void row_chosen(int index) {
    if (index == viewpoint_current())
        return;
    state.deleted.forget();
    viewpoint_select(index);
}

/// The current viewpoint as Cancel would restore it: its place, but the name and the mark that it has now.
std::optional<Viewpoint> restored_current() {
    const Viewpoint* viewpoint = viewpoint_current_record();
    if (!viewpoint || !state.viewpoint_cancel_copy)
        return std::nullopt;
    Viewpoint restored = *state.viewpoint_cancel_copy;
    restored.name = viewpoint->name;
    restored.flags = viewpoint->flags;
    return restored;
}

/// A copy of the current viewpoint, or else the camera's place. False when the table is full.
bool append_viewpoint() {
    // The copy takes over the flags too, perhaps with VIEWPOINT_CURRENT; the viewpoint_select that
    // follows in both callers puts the mark right.
    const Viewpoint* current = viewpoint_current_record();
    Viewpoint added = current ? *current : Viewpoint{.eye = camera().eye, .target = camera().target};
    added.name = msg_format(Msg::default_viewpoint_name, viewpoint_count());
    added.flags |= VIEWPOINT_RENDER;
    viewpoint_direction_update(added);
    return viewpoint_insert(viewpoint_count(), added);
}

// The new viewpoint goes to the end of the table and becomes current. Ctrl skips the question for
// a name and leaves the default one.
void add() {
    if (material_count() == 0)
        return;
    if (!append_viewpoint()) {
        err_format(Error::too_many_viewpoints);
        return status_message(status_as_alert);
    }
    scene_modified() = true;
    state.deleted.forget();
    viewpoint_select(viewpoint_count() - 1);
    if (!evt_key_ctrl())
        state.list.ask_name(IfRefused::remove);
}

// At least one viewpoint must remain, so the last is refused. The index stays the same after the
// removal and so selects the row that moved up, or the new last one.
void delete_current(Removal removal) {
    if (viewpoint_count() < 2 || !viewpoint_current_record())
        return err_show(Error::last_viewpoint);
    const int index = viewpoint_current();
    // Must come before the removal, while the record still exists. What is kept is the place from
    // Cancel's copy, so edits made before the deletion are taken back along with it.
    if (removal == Removal::deleted)
        state.deleted.keep(index, restored_current().value_or(*viewpoint_current_record()));
    viewpoint_remove(index);
    scene_modified() = true;
    viewpoint_select(index);
}

void rename_viewpoint(int index, std::string_view typed) {
    // The option file has the name between double quotes.
    std::string name(typed);
    std::erase(name, '"');
    viewpoint_table()[index].name = util_str_copy(name, viewpoint_name_max);
    scene_modified() = true;
}

void toggle_render_mark(int index) {
    viewpoint_table()[index].flags ^= VIEWPOINT_RENDER;
    scene_modified() = true;
}

// Edits of the current viewpoint

template <class Edit>
void edit_viewpoint(Edit edit) {
    // Without a current viewpoint the edit is never run and the scene is not marked as modified.
    // The preview is left alone, since each caller redraws at its own pace.
    if (Viewpoint* viewpoint = viewpoint_current_record()) {
        edit(*viewpoint);
        viewpoint_direction_update(*viewpoint);
        scene_modified() = true;
        state.plan.show();
    }
}

void focal_moved(Widget bar) {
    // The slider starts at 0, but a focal of 0 would make the tangent in NavDrawing::draw zero.
    // Anything below 2 therefore counts as 1: 0 and 1.7 both give 1, while 2 stays 2.
    const double value = widget_main_value(bar), degrees = value < 2 ? 1 : value;
    edit_viewpoint([&](Viewpoint& viewpoint) { viewpoint.focal = degrees; });
    show_focal_value(degrees);
    redraw_for_drag();
}

// The dial works in whole degrees and the viewpoint stores radians; fill converts the other way.
void rolled(int degrees) {
    edit_viewpoint([&](Viewpoint& viewpoint) { viewpoint.pitch = degrees * radians_per_degree; });
    redraw_for_drag();
}

// Changes only the up vector and leaves the roll from the dial as it is. A click is no drag, so it
// redraws at once whatever the live setting.
void set_upright() {
    edit_viewpoint([](Viewpoint& viewpoint) { viewpoint.up = {0, 1, 0}; });
    redraw_now();
}

// Without a target only the eye moves, and the viewpoint then looks at the same place from
// elsewhere.
void dragged_in_plan(Vec3 eye, std::optional<Vec3> target) {
    edit_viewpoint([&](Viewpoint& viewpoint) {
        viewpoint.eye = eye;
        viewpoint.target = target.value_or(viewpoint.target);
    });
    show_place();
    redraw_for_drag();
}

// A toggle going off is ignored; the one going on sets the mode.
void mode_chosen(int mode, bool on) {
    if (on) {
        nav_preview_mode() = static_cast<NavMode>(mode);
        redraw_now();
    }
}

/// The keys that the palette shares with its plan view.
bool list_key(EvtCode key) {
    if (app_key_handler(key))
        return true;
    if (key != EVT_LEFT && key != EVT_RIGHT)
        return false;
    // Right goes forwards through the list and Left goes back.
    state.list.step(key == EVT_RIGHT ? 1 : -1);
    return true;
}

void key_pressed(ToolWindow*, EvtCode key) {
    // Left and Right step through the list only while it has the keys. Otherwise the application
    // gets the first chance at a key, then the preview, where the arrows turn the camera.
    const bool stepping = state.list_has_keys && (key == EVT_LEFT || key == EVT_RIGHT);
    if (stepping ? list_key(key) : app_key_handler(key) || nav_preview_key(key))
        return;
    if (key == EVT_ESCAPE) {
        // A field applies what is typed as it is typed: Esc takes that back before it leaves.
        item_take_back_typing();
        tool_leave();
    }
}

/// A callback of the list, which also gives it the keys.
template <class... Arguments>
std::function<void(Arguments...)> on_list(void (*callback)(Arguments...)) {
    return [callback](Arguments... arguments) {
        state.list_has_keys = true;
        callback(arguments...);
    };
}

// Building the window

CoordinateFields make_coordinates(int item, Vec3 Viewpoint::*point) {
    // The member pointer lets one function serve both eye and target. A typed value reaches the
    // viewpoint immediately, but the preview waits for a pause in the typing.
    return coordinate_fields_create(window(), item, [point](int axis, double centimetres) {
        edit_viewpoint([&](Viewpoint& viewpoint) { (viewpoint.*point)[axis] = centimetres; });
        redraw_after(typing_pause_tenths);
    });
}

void build_controls() {
    toggle_add(mode_group, static_cast<int>(NavMode::boxes), window(), itf_none, item_boxes, std::nullopt, mode_chosen);
    toggle_add(mode_group, static_cast<int>(NavMode::wireframe), window(), itf_none, item_wireframe, std::nullopt,
               mode_chosen);
    toggle_group_exclusive(mode_group);
    toggle_add(live_group, live_option, window(), item_live_label, item_live_check, std::nullopt,
               [](int, bool on) { state.viewpoint_live = on; });

    state.focal = itf_slider_create(window(), item_focal_bar, item_focal_caption, item_focal_value, std::nullopt, 0,
                                    widest_focal, 0, focal_moved);
    compass_dial(window(), item_dial, item_dial_number, rolled);
    controls_build(window(), {
                                 {item_upright, Control::button, {.action = set_upright}},
                                 {item_x_heading, Control::label},
                                 {item_z_heading, Control::label},
                                 {item_y_heading, Control::label},
                             });
    state.eye = make_coordinates(item_eye, &Viewpoint::eye);
    state.target = make_coordinates(item_target, &Viewpoint::target);
}

// The plan asks for its objects by index, so a marker is read from the table each time and never
// holds a place of its own.
PlanObject plan_object(int index) {
    const Viewpoint& viewpoint = viewpoint_table()[index];
    return {
        .type = PlanMarkerType::camera, .position = viewpoint.eye, .target = viewpoint.target, .cone = viewpoint.focal};
}

void build_list_and_plan() {
    state.list.create({.window = window(),
                       .naming_help = Help::type_viewpoint_name,
                       .count = viewpoint_count,
                       .name = [](int index) { return viewpoint_table()[index].name; },
                       .is_marked = [](int index) { return (viewpoint_table()[index].flags & VIEWPOINT_RENDER) != 0; },
                       .toggle_mark = on_list(toggle_render_mark),
                       .rename = on_list(rename_viewpoint),
                       .on_select = on_list(row_chosen),
                       .on_add = on_list(add),
                       .on_delete = on_list(delete_current)});
    // Here row_chosen is passed without on_list: choosing a marker in the plan does not give the
    // list the palette's arrow keys. In the plan itself, list_key always uses Left and Right to
    // step.
    state.plan.attach({.palette = window(),
                       .window = WindowId::viewpoints_plan,
                       .command = Command::viewpoint_plan,
                       .count = viewpoint_count,
                       .current = viewpoint_current,
                       .object = plan_object,
                       .on_select = row_chosen,
                       .on_move = dragged_in_plan,
                       .on_key = list_key});
}

// Also runs when the palette is already open. The lit drawing is then kept, but the listener is
// set anew and the current viewpoint is selected again, which renews Cancel's copy.
void start_navigation() {
    state.list_has_keys = false;
    nav_preview_prepare({.pressed =
                             [] {
                                 state.list_has_keys = false;
                                 planview_live_begin(state.plan.view(), state.plan.marker_id(viewpoint_current()));
                             },
                         .moved = show_place,
                         .released = [] { planview_live_end(state.plan.view()); }});
    // Preparing a large scene serves events, which may have closed the palette.
    if (!is_open())
        return nav_preview_free();
    // Set only after the check above: if the palette was closed meanwhile, viewpoint_window_close
    // has already run and would not clear this again.
    render_flags().view_blit_suspended = true;
    viewpoint_select(viewpoint_current());
}

} // namespace

// An empty table first gets a viewpoint at the camera's place, so that there is something to show
// and edit. When the palette is open already, only the navigation is started again.
void viewpoint_window_open() {
    if (viewpoint_count() == 0)
        append_viewpoint();
    if (!is_open()) {
        if (!palette_window_open({.id = PaletteId::viewpoints, .window = window(), .keys = key_pressed}))
            return;
        browser_suspend();
        app_flags().main_loop_hold = true;
        state.deleted.forget();
        build_controls();
        build_list_and_plan();
    }
    start_navigation();
}

void viewpoint_window_close() {
    // A redraw that is still pending would otherwise fire after the palette has gone.
    timer_remove(state.viewpoint_redraw_timer);
    nav_preview_free();
    state.plan.detach();
    compass_dial_destroy();
    palette_window_close(window());

    RenderFlags& flags = render_flags();
    app_flags().main_loop_hold = false;
    // The viewpoint left as current is the one applied, with all edits made so far.
    if (Viewpoint* viewpoint = viewpoint_current_record())
        viewpoint_apply(*viewpoint);
    zoom_undo();
    // When the program is quitting, neither the preview nor the browser is brought back.
    if (!app_flags().quit_requested) {
        preview_recompute(ToolAfter::dropped);
        browser_resume();
    }
    // Cleared last, so the suspension holds through the steps above, including the recomputing of
    // the preview.
    flags.view_blit_suspended = false;
}

void viewpoint_window_snapshot() {
    const Viewpoint* viewpoint = viewpoint_current_record();
    state.viewpoint_cancel_copy = viewpoint ? std::optional(*viewpoint) : std::nullopt;
}

// Takes back the edits of the current viewpoint and the deletions. With neither a copy nor a
// deleted row it does nothing.
void viewpoint_window_restore() {
    const std::optional<Viewpoint> restored = restored_current();
    if (!restored && state.deleted.empty())
        return;
    // Must come before the deleted rows return, because inserting them can shift the index of the
    // viewpoint that the copy belongs to.
    if (restored)
        edit_viewpoint([&](Viewpoint& viewpoint) { viewpoint = *restored; });
    // With no rows to put back, the selection and Cancel's copy both stay, so later edits can be
    // taken back to the same place.
    if (state.deleted.empty())
        return fill();
    const int first =
        state.deleted.put_back([](int index, Viewpoint deleted) { viewpoint_insert(index, std::move(deleted)); });
    scene_modified() = true;
    // Selecting the row that put_back reports takes a new copy and refills the controls.
    viewpoint_select(first);
}

void viewpoint_pov_switch() {
    const bool was_open = is_open();
    // Closing has to happen before the flag is flipped, because window() would already name the
    // other window.
    if (was_open)
        palette_close();
    state.pov_mode = !state.pov_mode;
    if (was_open)
        viewpoint_window_open();
}

void viewpoint_plan_open() {
    state.plan.open();
}

void viewpoint_plan_close() {
    state.plan.close();
}

bool viewpoint_plan_is_open() {
    return state.plan.is_open();
}

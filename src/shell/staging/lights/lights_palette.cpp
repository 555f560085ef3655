/*
 * The palette edits the scene's lights through sliders, fields, a list, a plan window and presses
 * on the view. Most edits concern the light at light_current(), where a negative index means none,
 * and pass through edit_light, which compares the light before and after and refreshes and reports
 * only a real change. In the other direction, fill() brings the controls, the plan and the marker
 * in line with the scene. Cancel relies on a snapshot of the current light and on the rows deleted
 * since a light was last chosen. Opening suspends the browser and closing resumes it.
 */
#include "shell/staging/lights/lights_palette.h"

#include "foundation/errors.h"
#include "foundation/math/numeric.h"
#include "foundation/text/units.h"
#include "materials/colour/colour_picker.h"
#include "materials/colour/colour_rows.h"
#include "materials/library/browser.h"
#include "scene/material/material.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "shell/staging/lights/light_edits.h"
#include "shell/staging/named_list.h"
#include "shell/staging/plan/palette_plan.h"
#include "toolkit/controls/slider.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/widgets/value.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/coordinate_fields.h"
#include "workbench/palette/palette_window.h"
#include "workbench/view/markers.h"
#include "workbench/view/picking.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

#include <algorithm>

namespace {

constexpr WindowId window = WindowId::lights;

constexpr int item_swatch = 0, item_first_kind = 20, item_shadow_label = 33, item_shadow_check = 34;
constexpr int item_position = 200, item_target = 300;
constexpr int item_x_heading = 400, item_z_heading = 401, item_y_heading = 402;
/// Of the bars; a slider's caption and value follow its bar.
constexpr int item_strength = 30, item_near = 40, item_far = 50, item_cone = 60, item_softness = 70, item_ambient = 90;

constexpr int kind_group = 3000, shadow_group = 9000, shadow_option = 99;
// The place in this table is also the option's number in the group and its offset from
// item_first_kind, so spot, at 2, is item 22. The order must match the window's items.
constexpr LightKind kind_of_option[] = {LightKind::point, LightKind::directional, LightKind::spot};

// Lights hold half the angle of their cone, while the slider's text and the plan show the whole:
// 45 is shown as 90.
constexpr double widest_half_cone = 90;

struct {
    NamedList list;
    PalettePlan plan;
    LabelledSlider strength, near, far, cone, softness, ambient;
    CoordinateFields position, target;
    // Empty while there is no current light.
    std::optional<Light> snapshot;
    DeletedRows<Light> deleted;
} state;

int light_count() {
    return static_cast<int>(lights().size());
}

// The pointer leads into the list itself, so it must be fetched anew after a light is added,
// deleted or moved.
Light* current_light() {
    return light_current() >= 0 ? &lights()[light_current()] : nullptr;
}

// From the scene to the controls

void show_slider(const LabelledSlider& slider, double value, std::string_view text, bool enabled) {
    // Without notification, as the slider's action would edit the light again while it is only
    // being shown.
    itf_slider_set_value(slider, value, Notify::never);
    itf_slider_set_text(slider, text);
    if (widget_is_enabled(slider.bar) != enabled)
        itf_slider_enable(slider, enabled);
}

// The small amount is added away from zero, because the ambient slider also has negative shares:
// -0.29 has to give -29 just as 0.29 gives 29.
std::string percent(double share) {
    // A stored 0.29 is a hair less than that.
    return std::to_string(to_int(share * 100 + std::copysign(1e-9, share)));
}

void show_sliders(const Light& light) {
    // A directional light has no falloff, so its two distances are disabled; the cone and its
    // softness belong to spots alone.
    const bool spot = light.kind == LightKind::spot, fades = light.kind != LightKind::directional;
    // Dragging the strength down to nothing must not take the slider out of the user's hand.
    const bool shadows = light.casts_shadows || widget_hot() == state.strength.bar;
    // The check shows the stored state, even while a drag in progress keeps the strength slider
    // enabled without shadows.
    toggle_set(shadow_group, shadow_option, light.casts_shadows, ToggleNotify::never);
    show_slider(state.strength, light.shadow_strength, percent(light.shadow_strength), shadows);
    show_slider(state.near, light.near, scene_length_format(light.near), fades);
    show_slider(state.far, light.far, scene_length_format(light.far), fades);
    show_slider(state.cone, light.cone_angle, std::to_string(to_int(2 * light.cone_angle)), spot);
    show_slider(state.softness, light.softness, percent(light.softness), spot);
}

void show_ambient(double value) {
    show_slider(state.ambient, value, percent(value), true);
}

void show_coordinates(const Light& light) {
    coordinate_fields_show(state.position, light.position);
    coordinate_fields_show(state.target, light.target);
}

void mark_in_view(const Light& light) {
    const ViewPixel pixel = view_point_to_pixel(light.position);
    // A clamped pixel is not where the light really is, so no star is shown there.
    if (pixel.clamped)
        return marker_stop();
    marker_start(MarkerStyle::star);
    marker_move(view_image_to_window(pixel.column, pixel.row));
}

void fill() {
    const PaletteFilling filling;
    state.list.show(light_current());
    state.plan.show();
    show_ambient(ambient_to_slider(ambient_colour()));
    // The list, the plan and the ambient slider above mean something without a light. What follows
    // needs one.
    const Light* light = current_light();
    if (!light)
        return marker_stop();

    // The distance from the table's start is the option's number. A new kind has to be added to
    // the table, or this would point past its end.
    const auto kind_option = std::ranges::find(kind_of_option, light->kind) - kind_of_option;
    toggle_set(kind_group, static_cast<int>(kind_option), true, ToggleNotify::never);
    // A row must be selected before the light's colour can go into the current one.
    if (colour_rows_current() < 0)
        colour_rows_select(0);
    colour_rows_set_current_colour(light->colour);
    show_sliders(*light);
    // A point light shines the same way all round, so its target has no effect to edit.
    coordinate_fields_enable(state.target, light->kind != LightKind::point);
    show_coordinates(*light);
    mark_in_view(*light);
}

PlanObject plan_object(int index) {
    const Light& light = lights()[index];
    // The plan draws a target only for lights that aim at one; a point light hands over none, and
    // dragged_in_plan allows for that.
    const bool aimed = light.kind != LightKind::point;
    // Unlike the sliders, the plan also asks for the falloff flag, so distances that are set but
    // not in use are handed over as 0.
    const bool fades = light.kind != LightKind::directional && (light.flags & LIGHT_FALLOFF);
    return {.type = aimed ? PlanMarkerType::aimed_star : PlanMarkerType::star,
            .position = light.position,
            .target = aimed ? std::optional(light.target) : std::nullopt,
            .cone = light.kind == LightKind::spot ? 2 * light.cone_angle : 0,
            .near = fades ? light.near : 0,
            .far = fades ? light.far : 0};
}

// The camera is there for orientation and can be neither picked nor moved.
void add_camera_marker(PlanView* view) {
    const int id = planview_add_marker(view, {.type = PlanMarkerType::camera,
                                              .position = camera().eye,
                                              .target = camera().target,
                                              .movable = false,
                                              .pickable = false,
                                              .extras_when_selected = false});
    planview_set_underlay(view, id, true);
}

// The list

void show_light(int index) {
    // The index comes first, since both the snapshot and fill() work on the current light.
    light_current() = index;
    lights_palette_snapshot();
    fill();
}

/// Cancel then takes back only what is done from here on.
void choose(int index) {
    state.deleted.forget();
    show_light(index);
}

void add() {
    if (light_count() == LIGHTS_MAX) {
        err_format(Error::too_many_lights);
        return status_message(status_as_alert);
    }
    if (material_count() == 0)
        return;
    // Ctrl copies the current light; without one, a new light is added all the same.
    if (evt_key_ctrl() && current_light())
        light_duplicate(light_current());
    else
        light_add();
    choose(light_current());
    palette_changed();
    // The name is asked for last, when the light is already listed and shown.
    state.list.ask_name(IfRefused::remove);
}

void delete_current(Removal removal) {
    // Read before the deletion, which may change the current light. It is also the place to which
    // Cancel returns the row.
    const int index = light_current();
    const Light* light = current_light();
    // As Cancel would have restored it.
    const std::optional<Light> kept = light ? std::optional(state.snapshot.value_or(*light)) : std::nullopt;
    // light_delete can refuse. The copy above was made first because the pointer is of no use once
    // the light has gone.
    if (!kept || !light_delete(index))
        return err_show(Error::last_light);
    // Other kinds of removal are not kept, so Cancel does not bring those lights back.
    if (removal == Removal::deleted)
        state.deleted.keep(index, *kept);
    // Not choose(), which would forget the row just kept for Cancel.
    show_light(light_current());
    palette_changed();
}

// The order of the lights does not alter the picture, so the scene is marked as modified without a
// new preview. choose() keeps the moved light current and drops deleted rows, whose kept places no
// longer fit the new order.
void reorder(int from, int to) {
    light_move(from, to);
    scene_modified() = true;
    choose(to);
}

void rename_light(int index, std::string_view name) {
    light_rename(lights()[index], name);
    scene_modified() = true;
}

// Works on the row whose mark was pressed, which need not be the current light.
void switch_light(int index) {
    light_switch(lights()[index]);
    palette_changed();
}

// Edits of the current light

/// Whether an edit shows in the preview.
enum class Shows { always, with_shadows };

/// Applies an edit, and brings the sliders, the plan and the view up to date with it.
template <class Edit>
void edit_light(Edit edit, Shows shows = Shows::always) {
    Light* light = current_light();
    if (!light)
        return;
    // A full copy is compared afterwards, so an edit need not say whether it did anything. A held
    // button or a slider at rest then causes no new preview.
    const Light before = *light;
    edit(*light);
    if (*light == before)
        return;
    // The direction depends on the position and the target, so it is renewed after the edit and
    // before the preview is told.
    light_direction_update(*light);
    // The coordinate fields are left out on purpose: typing in them is one of the edits, and
    // rewriting a field would disturb it. Edits that move a light by other means call
    // show_coordinates themselves.
    show_sliders(*light);
    mark_in_view(*light);
    state.plan.show();
    // Set here as well, because the report below is skipped for a shadow edit while the preview
    // draws no shadows.
    scene_modified() = true;
    if (shows == Shows::always || shading_switches().switch_shadows)
        palette_changed();
}

void kind_chosen(int option, bool on) {
    if (!on)
        return;
    edit_light([option](Light& light) { light.kind = kind_of_option[option]; });
    // edit_light refreshes the sliders but not the target fields, which a change of kind may
    // enable or disable.
    fill();
}

void shadows_switched(int, bool on) {
    // Refreshing the sliders afterwards also enables or disables the strength.
    edit_light([on](Light& light) { light.casts_shadows = on; }, Shows::with_shadows);
}

void colour_chosen(int, RgbColour colour) {
    edit_light([colour](Light& light) { light_set_colour(light, colour); });
}

// The ambient colour belongs to the scene and not to a light, so it bypasses edit_light and works
// with an empty list. At 0.5 the grey is 31, from 31.875 cut down; with Ctrl held it is 31 + 195,
// or 226.
void ambient_moved(Widget bar) {
    const double value = widget_main_value(bar);
    show_ambient(value);
    ambient_colour() = ambient_of_slider(value, evt_key_ctrl());
    palette_changed();
}

void dragged_in_plan(Vec3 position, std::optional<Vec3> target) {
    edit_light([&](Light& light) {
        light.position = position;
        // The plan may send no target, and the light then keeps the one it has.
        light.target = target.value_or(light.target);
        show_coordinates(light);
    });
}

void held_on_view(Widget) {
    // A press that meets no surface does nothing.
    const std::optional<HitRecord> hit = pick_surface_at(widget_mouse_position());
    if (!hit)
        return;
    edit_light([&](Light& light) {
        // Ctrl moves the light over the point and aims it there, or leaves the target alone when
        // Shift is held too. Alt sets the far distance to reach the point, and Alt with Shift the
        // near one. Without Ctrl or Alt the light stays equal to its copy and edit_light stops
        // there.
        if (evt_key_ctrl()) {
            // False means that the light stayed where it was, so the fields can be left as they
            // are.
            if (light_place_over(light, hit->hit_point, hit->normal, !evt_key_shift()))
                show_coordinates(light);
        } else if (evt_key_alt()) {
            const auto set_distance = evt_key_shift() ? light_edit_near : light_edit_far;
            set_distance(light, length(light.position - hit->hit_point));
        }
    });
}

void key_pressed(ToolWindow*, EvtCode key) {
    // The application's own keys come before those of the palette.
    if (app_key_handler(key))
        return;
    if (key == EVT_ESCAPE) {
        // A field applies what is typed as it is typed: Esc takes that back before it leaves.
        item_take_back_typing();
        tool_leave();
    } else if (key == EVT_DOWN || key == EVT_UP)
        state.list.step(key == EVT_DOWN ? 1 : -1);
}

// Building the window

LabelledSlider make_slider(int item, double minimum, double maximum, WidgetCallback action) {
    return itf_slider_create(window, item, item + 1, item + 2, std::nullopt, minimum, maximum, 0, std::move(action));
}

LabelledSlider make_light_slider(int item, double maximum, void (*set)(Light&, double), Shows shows = Shows::always) {
    // Captures by value, because the action runs long after this call has returned. The inner
    // function may use references, as edit_light runs it at once.
    return make_slider(item, 0, maximum, [=](Widget bar) {
        edit_light([&](Light& light) { set(light, widget_main_value(bar)); }, shows);
    });
}

CoordinateFields make_coordinates(int item, Vec3 Light::*point) {
    // The pointer to a member lets one routine serve both the position and the target. Each call
    // changes a single axis and leaves the other two.
    return coordinate_fields_create(window, item, [point](int axis, double centimetres) {
        edit_light([&](Light& light) { (light.*point)[axis] = centimetres; });
    });
}

void build_controls() {
    colour_picker_host(window);
    colour_picker_use_custom(false);
    colour_rows_init(window, itf_none, itf_none, itf_none);
    colour_rows_add(item_swatch, itf_none, std::nullopt);
    colour_rows_on_colour(colour_chosen);
    // With a single row there is nothing to choose between, so choosing it has no action.
    colour_rows_on_row(nullptr);

    for (int option = 0; option < std::ssize(kind_of_option); ++option)
        toggle_add(kind_group, option, window, itf_none, item_first_kind + option, std::nullopt, kind_chosen);
    toggle_group_exclusive(kind_group);
    toggle_add(shadow_group, shadow_option, window, item_shadow_label, item_shadow_check, std::nullopt,
               shadows_switched);

    state.strength = make_light_slider(item_strength, 1, light_edit_shadow_strength, Shows::with_shadows);
    // These ranges are provisional: lights_palette_open works out the greatest distance afterwards
    // and sets them again.
    state.near = make_light_slider(item_near, light_max_distance(), light_edit_near);
    state.far = make_light_slider(item_far, light_max_distance(), light_edit_far);
    state.cone = make_light_slider(item_cone, widest_half_cone, light_set_cone_angle);
    // Softness is tied to no other field, so it is written directly, while the sliders above go
    // through routines that keep fields in step.
    state.softness = make_light_slider(item_softness, 1, [](Light& light, double share) { light.softness = share; });
    state.ambient = make_slider(item_ambient, -1, 1, ambient_moved);

    for (const int heading : {item_x_heading, item_z_heading, item_y_heading})
        control_build(window, {heading, Control::label});
    state.position = make_coordinates(item_position, &Light::position);
    state.target = make_coordinates(item_target, &Light::target);
}

void build_list_and_plan() {
    // Selecting in the list and in the plan both lead to choose(), so either way the other follows
    // and a new snapshot is taken.
    state.list.create({.window = window,
                       .naming_help = Help::type_light_name,
                       .count = light_count,
                       .name = [](int index) { return lights()[index].name; },
                       .is_marked = [](int index) { return (lights()[index].flags & LIGHT_ON) != 0; },
                       .toggle_mark = switch_light,
                       .rename = rename_light,
                       .on_select = choose,
                       .on_add = add,
                       .on_delete = delete_current,
                       .on_move = reorder});
    state.plan.attach({.palette = window,
                       .window = WindowId::lights_plan,
                       .command = Command::lights_plan,
                       .count = light_count,
                       .current = light_current,
                       .object = plan_object,
                       .on_select = choose,
                       .on_move = dragged_in_plan,
                       .add_backdrop = add_camera_marker});
}

} // namespace

void lights_palette_open() {
    if (palette_state() != PaletteId::lights) {
        // Leaves before the browser is suspended, so a failed opening needs no matching resume.
        if (!palette_window_open({.id = PaletteId::lights, .window = window, .keys = key_pressed}))
            return;
        browser_suspend();
        preview_window_set_keys(app_key_callback_esc);
        build_controls();
        build_list_and_plan();
    }
    pick_callbacks_clear();
    pick_callbacks_replace({.hold = held_on_view});
    // Done on a repeated opening too, as the scene may have changed since the sliders were built.
    // They are set without notification, so that a new range does not edit a light.
    light_max_distance_update();
    for (const LabelledSlider& slider : {state.near, state.far})
        itf_slider_set_range(slider, 0, light_max_distance(), Notify::never);
    // If there are lights but none is current, the first is taken; an empty list gives -1.
    // choose() also fills the controls and takes the first snapshot.
    choose(light_count() > 0 ? std::max(light_current(), 0) : -1);
}

void lights_palette_close() {
    lights_switch_off_black();
    marker_stop();
    pick_callbacks_clear();
    preview_window_set_keys(nullptr);
    // The plan calls back into this palette, so it is detached before the window goes.
    state.plan.detach();
    colour_rows_close();
    palette_window_close(window);
    // The counterpart of browser_suspend, left until the palette's window is closed.
    browser_resume();
}

void lights_palette_snapshot() {
    const Light* light = current_light();
    // A copy and not a pointer, so later edits do not reach it.
    state.snapshot = light ? std::optional(*light) : std::nullopt;
}

void lights_palette_restore() {
    Light* light = current_light();
    // The current light goes back first. With neither a snapshot to apply nor a deleted row there
    // is nothing to undo, and no change is reported.
    if (light && state.snapshot)
        *light = *state.snapshot;
    else if (state.deleted.empty())
        return;
    // Without deleted rows the same light stays current, and filling is enough. Otherwise the rows
    // go back into the list, and choose() selects the index that put_back returns, forgets the
    // kept rows and takes a new snapshot.
    if (state.deleted.empty())
        fill();
    else
        choose(state.deleted.put_back([](int index, Light deleted) { light_insert(index, std::move(deleted)); }));
    palette_changed();
}

void lights_plan_open() {
    state.plan.open();
}

void lights_plan_close() {
    state.plan.close();
}

bool lights_plan_is_open() {
    return state.plan.is_open();
}

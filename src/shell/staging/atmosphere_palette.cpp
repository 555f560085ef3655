/*
 * Opening the palette builds its controls, takes over the preview's keys and presses, and gives a
 * scene without distances a default far one. Edits go straight into atmosphere_settings(), where
 * distances are squared; the fields show their roots. Typed text changes the scene without
 * rewriting its field, while keys and picks go through set_distance, which rewrites both fields.
 * Cancel puts back a snapshot taken on opening and on a press on a distance field. Closing gives
 * up the keys and the pick callbacks again.
 */
#include "shell/staging/atmosphere_palette.h"

#include "foundation/text/units.h"
#include "materials/colour/colour_picker.h"
#include "materials/colour/colour_rows.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/environment.h"
#include "scene/stage/view.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/events.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/palette_window.h"
#include "workbench/view/picking.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr WindowId window = WindowId::atmosphere;

enum Item {
    item_colour = 10,
    item_on_check = 20,
    item_on_label = 21,
    item_near = 30,
    item_near_caption = 31,
    item_far = 40,
    item_far_caption = 41,
};
constexpr int on_group = 9000;
constexpr int field_length = 10;

/// These apply to the squared distances, as the scene holds them.
constexpr double unset_below = 0.001;
// Applied to a square, these change the distance itself by about 5 percent: the root of 1.1 is
// 1.049 and that of 0.9 is 0.949.
constexpr double step_up = 1.1, step_down = 0.9;
// Also a share of the square, so the near distance starts at a tenth of the far one.
constexpr double first_near_share = 0.01;

struct {
    Widget near, near_caption, far, far_caption;
    AtmosphereSettings snapshot;
} state;

double squared(double value) {
    return value * value;
}

// Both must be close to zero. A near distance of 0 with a far one set is an ordinary setting, fog
// that starts at the eye.
bool distances_unset() {
    const AtmosphereSettings& fog = atmosphere_settings();
    return std::abs(fog.atm_near2) < unset_below && std::abs(fog.atm_far2) < unset_below;
}

// A far depth of 500 gives a distance of 1000, held as 1000000.
double default_far2() {
    return squared(2 * view_far_depth());
}

void show_distances() {
    // The lower limit keeps a negative stored value from reaching the square root.
    const auto shown = [](double distance2) { return scene_length_format(std::sqrt(std::max(distance2, 0.0))); };
    control_set_text(state.near, shown(atmosphere_settings().atm_near2));
    control_set_text(state.far, shown(atmosphere_settings().atm_far2));
}

void atmosphere_fields_enable() {
    for (const Widget control : {state.near, state.near_caption, state.far, state.far_caption})
        control_enable(control, atmosphere_settings().atm_on);
}

/// From the scene to the controls.
void fill() {
    const PaletteFilling filling;
    colour_rows_set_colour(0, atmosphere_settings().atm_colour);
    // Without notification, as atmosphere_on_toggle would report a change that nobody made.
    toggle_set(on_group, 0, atmosphere_settings().atm_on, ToggleNotify::never);
    show_distances();
    atmosphere_fields_enable();
}

// From the controls, and from the preview, to the scene.

/// Fog that is off changes no pixel, but is saved all the same.
void fog_changed() {
    if (atmosphere_settings().atm_on)
        palette_changed();
    else
        scene_modified() = true;
}

void set_distance(double& distance2, double value) {
    // The exchange stores the value and compares it with the old one in one step. A value that is
    // not finite is turned away before it is stored, and an equal one neither rewrites the fields
    // nor marks the scene.
    if (!std::isfinite(value) || std::exchange(distance2, value) == value)
        return;
    show_distances();
    fog_changed();
}

void reset_distances() {
    set_distance(atmosphere_settings().atm_near2, 0);
    set_distance(atmosphere_settings().atm_far2, default_far2());
}

void atmosphere_on_toggle(int, bool on) {
    atmosphere_settings().atm_on = on;
    // Fog without distances gets usable ones here, before the fields are enabled for editing.
    if (distances_unset())
        reset_distances();
    atmosphere_fields_enable();
    // Not fog_changed(): switching the fog off changes the picture too, but by now atm_on is false
    // and that routine would only mark the scene as modified.
    palette_changed();
}

/// The field keeps the text as it is typed: "1.5" must be able to become "1.55".
void distance_typed(double& distance2, const std::string& text) {
    const auto distance = scene_length_parse(text);
    // Text without a value, a number already stored and one whose square overflows leave the scene
    // as it was.
    if (!distance || squared(*distance) == distance2 || !std::isfinite(squared(*distance)))
        return;
    distance2 = squared(*distance);
    fog_changed();
}

void atmosphere_near_on_text(const std::string& text) {
    distance_typed(atmosphere_settings().atm_near2, text);
}

void atmosphere_far_on_text(const std::string& text) {
    distance_typed(atmosphere_settings().atm_far2, text);
}

void atmosphere_on_colour(int, RgbColour colour) {
    atmosphere_settings().atm_colour = colour;
    palette_changed();
}

/// Ctrl turns presses and keys in the preview from the far distance to the near one.
double& addressed_distance() {
    return evt_key_ctrl() ? atmosphere_settings().atm_near2 : atmosphere_settings().atm_far2;
}

void atmosphere_on_pick(Widget) {
    // The pick gives a plain distance from the eye, so it is squared to match the stored form. A
    // press that yields no distance changes nothing.
    if (const auto distance = pick_distance_at(widget_mouse_position(), camera().eye))
        set_distance(addressed_distance(), squared(*distance));
}

void atmosphere_on_key(ToolWindow*, EvtCode key) {
    // Keys that the application takes for itself go no further.
    if (app_key_handler(key))
        return;
    if (key == EVT_ESCAPE) {
        tool_leave();
        return;
    }
    const AtmosphereSettings& fog = atmosphere_settings();
    // The distance keys rest while the fog is off, like the disabled fields. Esc is handled above
    // so that it works either way.
    if (!fog.atm_on)
        return;
    // Ctrl chooses the distance for the plus and minus keys; "=" resets both whatever is held.
    double& distance2 = addressed_distance();
    // Zero would stay zero however often it was multiplied. With a far distance of 200, held as
    // 40000, the near one starts at 400, which is 20.
    if (key == '+' || key == EVT_UP)
        set_distance(distance2, distance2 == 0 ? fog.atm_far2 * first_near_share : distance2 * step_up);
    else if (key == '-' || key == EVT_DOWN)
        set_distance(distance2, distance2 * step_down);
    else if (key == '=')
        reset_distances();
}

/// Cancel undoes the typing that follows a press on the field.
ControlOptions distance_field(Widget& keep, void (*on_text)(const std::string&)) {
    return {.keep = &keep, .max_length = field_length, .on_text = on_text, .on_press = atmosphere_palette_snapshot};
}

void build() {
    const std::initializer_list<ControlEntry> controls = {
        {item_near_caption, Control::label, {.keep = &state.near_caption}},
        {item_near, Control::number_field, distance_field(state.near, atmosphere_near_on_text)},
        {item_far_caption, Control::label, {.keep = &state.far_caption}},
        {item_far, Control::number_field, distance_field(state.far, atmosphere_far_on_text)},
    };
    controls_build(window, controls);
    toggle_add(on_group, 0, window, item_on_label, item_on_check, std::nullopt, atmosphere_on_toggle);

    colour_picker_host(window);
    colour_picker_use_custom(false);
    colour_rows_init(window, itf_none, itf_none, itf_none);
    colour_rows_add(item_colour, itf_none, std::nullopt);
    colour_rows_select(0);
    colour_rows_on_colour(atmosphere_on_colour);
}

} // namespace

void atmosphere_palette_open() {
    if (palette_state() != PaletteId::atmosphere) {
        // Leaves before the preview's keys and presses are taken, so a failed opening has nothing
        // to give back.
        if (!palette_window_open({.id = PaletteId::atmosphere, .window = window}))
            return;
        build();
    }
    // Set on a repeated opening too, when the window and its controls are already there.
    preview_window_set_keys(atmosphere_on_key);
    pick_callbacks_replace({.hold = atmosphere_on_pick});

    // The default goes in before fill() and the snapshot, so the fields show it and Cancel returns
    // to it, not to the unset distances. Only fog that is on has changed the picture.
    if (AtmosphereSettings& fog = atmosphere_settings(); distances_unset()) {
        fog.atm_far2 = default_far2();
        if (fog.atm_on)
            palette_adjusted();
    }
    fill();
    atmosphere_palette_snapshot();
}

void atmosphere_palette_close() {
    preview_window_set_keys({});
    pick_callbacks_set();
    colour_rows_close();
    palette_window_close(window);
}

void atmosphere_palette_snapshot() {
    state.snapshot = atmosphere_settings();
}

void atmosphere_palette_restore() {
    // The present switch is written into the snapshot first, so that copying the whole back does
    // not undo it.
    state.snapshot.atm_on = atmosphere_settings().atm_on;
    atmosphere_settings() = state.snapshot;
    fill();
    palette_changed();
}

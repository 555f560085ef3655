/*
 * The background's mode is not stored as such but read from a flag and an exponent in
 * background_settings(). Entering a mode may overwrite the bottom colour or the exponent, so both
 * are also set aside and return when a mode needs them again. Handlers write to the scene and
 * report the change, and fill() carries the scene back to the controls. The gradient's direction
 * follows from the dial's angle and the camera, and align_with_dial brings it up to date. Cancel
 * restores the settings together with what was set aside.
 */
#include "shell/staging/background_palette.h"

#include "foundation/math/numeric.h"
#include "foundation/matrix.h"
#include "materials/colour/colour_picker.h"
#include "materials/colour/colour_rows.h"
#include "render/shade/background.h"
#include "scene/material/material.h"
#include "scene/stage/camera.h"
#include "scene/stage/environment.h"
#include "toolkit/controls/dial.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/window/events.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/palette_window.h"

namespace {

constexpr WindowId window = WindowId::background;

enum Item {
    item_first_mode_label = 1,
    item_first_mode_check = 11,
    item_power = 20,
    item_power_caption = 21,
    item_top = 40,
    item_bottom = 41,
    item_dial = 90,
    item_dial_number = 91,
};
enum Row { row_top, row_bottom };
enum Mode { mode_uniform, mode_linear, mode_power };
constexpr int mode_group = 10000;

/// The slider runs down through two decades of the exponent, from 100.1 to 1.1.
constexpr double power_decades = 2, power_offset = 0.1;

/// What a mode overwrites, kept for when it is left again.
struct SetAside {
    RgbColour bottom;
    double power = 1;
};

struct {
    Widget power, power_caption;
    int row = row_top; ///< selected again at the next opening
    SetAside aside;
    struct {
        BackgroundSettings settings;
        SetAside aside;
    } snapshot;
} state;

double power_from_slider(double value) {
    return util_pow10(power_decades - value) + power_offset;
}

// The inverse of power_from_slider: an exponent of 10.1 gives 2 - log10(10), which is 1. Exponents
// of 0.1 and less have no logarithm here and go to the lower end.
double slider_from_power(double power) {
    return power > power_offset ? power_decades - std::log10(power - power_offset) : power_decades;
}

Mode stored_mode() {
    const BackgroundSettings& background = background_settings();
    // The uniform flag outranks the exponent. Exactly 1 means linear, a value the slider cannot
    // produce, as it ends at 1.1.
    return background.bg_uniform ? mode_uniform : background.bg_power == 1 ? mode_linear : mode_power;
}

/// Makes a gradient's direction and the dial agree for the present camera. True when that turned the direction.
bool align_with_dial() {
    BackgroundSettings& background = background_settings();
    // A uniform background has no direction to turn.
    if (background.bg_uniform || evt_key_ctrl())
        return false;
    // Kept for the comparison at the end, which tells the caller whether there is a change to
    // report.
    const Vec3 before = background.bg_up;
    background_prepare();
    // Two equal colours do not end a gradient while it is being edited.
    background.bg_uniform = false;
    background_up_from_dial();
    return background.bg_up != before;
}

void background_mode_apply(Mode mode) {
    BackgroundSettings& background = background_settings();
    // Equal colours are what the uniform mode leaves behind, so they must not replace the second
    // colour set aside. With red over blue, going uniform makes the bottom red and keeps blue;
    // going back to linear brings blue back.
    if (background.bg_bottom != background.bg_top)
        state.aside.bottom = background.bg_bottom;
    // The flag is set first, because the lines below read it.
    background.bg_uniform = mode == mode_uniform;
    background.bg_bottom = background.bg_uniform ? background.bg_top : state.aside.bottom;
    if (!background.bg_uniform)
        background.bg_power = mode == mode_power ? state.aside.power : 1;
}

/// From the scene to the controls.
void fill(Mode mode) {
    const PaletteFilling filling;
    const BackgroundSettings& background = background_settings();
    colour_rows_set_colour(row_top, background.bg_top);
    colour_rows_set_colour(row_bottom, background.bg_bottom);
    toggle_set(mode_group, mode, true, ToggleNotify::never);
    // Shows the exponent set aside and not the one in use. In linear mode that is 1, while the
    // disabled slider still shows what the power mode would return to.
    control_set_value(state.power, slider_from_power(state.aside.power));
    control_enable(state.power, mode == mode_power);
    control_enable(state.power_caption, mode == mode_power);
    compass_dial_set(background.bg_dial);
    compass_dial_enable(mode != mode_uniform);
}

// From the controls to the scene.

void background_mode_on_toggle(int value, bool on) {
    // An option going off is ignored; the one that goes on does the work.
    if (!on)
        return;
    const auto mode = static_cast<Mode>(value);
    background_mode_apply(mode);
    align_with_dial();
    // The chosen mode is passed on, not stored_mode(): a power mode entered with an exponent of 1
    // would read back as linear and leave its slider disabled.
    fill(mode);
    palette_changed();
}

void background_power_on_change(double value) {
    // Written to both places, so that the exponent survives a visit to another mode.
    background_settings().bg_power = state.aside.power = power_from_slider(value);
    palette_changed();
}

void background_dial_on_change(int angle) {
    if (angle == background_settings().bg_dial)
        return;
    // The angle has to be stored before background_up_from_dial reads it.
    background_settings().bg_dial = angle;
    background_up_from_dial();
    palette_changed();
}

void background_on_row_colour(int row, RgbColour colour) {
    BackgroundSettings& background = background_settings();
    (row == row_top ? background.bg_top : background.bg_bottom) = colour;
    // A uniform background keeps its two colours equal, whichever row was edited, so the other
    // row's swatch has to follow.
    if (background.bg_uniform) {
        background.bg_top = background.bg_bottom = colour;
        colour_rows_set_colour(row == row_top ? row_bottom : row_top, colour);
    }
    palette_changed();
}

/// Cancel goes back to the moment at which the row was chosen.
void background_on_row_select(int) {
    background_palette_snapshot();
}

void build() {
    const std::initializer_list<ControlEntry> controls = {
        {item_power_caption, Control::label, {.keep = &state.power_caption}},
        {item_power,
         Control::slider,
         {.keep = &state.power, .maximum = power_decades, .on_value = background_power_on_change}},
    };
    controls_build(window, controls);
    compass_dial(window, item_dial, item_dial_number, background_dial_on_change);
    // Labels and checks are numbered in the order of the modes: mode_power, which is 2, has label
    // 3 and check 13.
    for (const int mode : {mode_uniform, mode_linear, mode_power})
        toggle_add(mode_group, mode, window, item_first_mode_label + mode, item_first_mode_check + mode, std::nullopt,
                   background_mode_on_toggle);
    toggle_group_exclusive(mode_group);

    colour_picker_host(window);
    colour_picker_use_custom(false);
    colour_rows_init(window, itf_none, itf_none, itf_none);
    colour_rows_add(item_top, itf_none, std::nullopt);
    colour_rows_add(item_bottom, itf_none, std::nullopt);
    colour_rows_select(state.row);
    colour_rows_on_colour(background_on_row_colour);
    colour_rows_on_row(background_on_row_select);
}

} // namespace

void background_palette_open() {
    if (palette_state() != PaletteId::background) {
        // Without a material there is no other palette to go back to.
        const WindowCallback close_box = material_count() > 0 ? palette_on_close_box : nullptr;
        if (!palette_window_open({.id = PaletteId::background, .window = window, .close_box = close_box}))
            return;
        build();
    }
    // Set aside before the refresh, because fill() takes the slider's value from here.
    state.aside = {background_settings().bg_bottom, background_settings().bg_power};
    background_palette_refresh();
    commands_enable_normal();
    // Taken last, so Cancel returns to the direction as aligned with the dial and does not undo
    // the alignment.
    background_palette_snapshot();
}

void background_palette_close() {
    // Must be read while the rows still exist.
    state.row = colour_rows_current();
    colour_rows_close();
    palette_window_close(window);
}

void background_palette_snapshot() {
    state.snapshot = {background_settings(), state.aside};
}

void background_palette_restore() {
    // Both halves go back before fill(), which reads the one for the colours and the dial and the
    // other for the slider.
    background_settings() = state.snapshot.settings;
    state.aside = state.snapshot.aside;
    fill(stored_mode());
    palette_changed();
}

void background_palette_refresh() {
    // The turn follows from the camera and not from an edit, hence palette_adjusted. The controls
    // are filled whether or not anything turned.
    if (align_with_dial())
        palette_adjusted();
    fill(stored_mode());
}

void palette_refresh_background() {
    if (palette_state() == PaletteId::background)
        background_palette_refresh();
}

void background_up_from_dial() {
    BackgroundSettings& background = background_settings();
    // The axis is the camera's viewing direction, so the gradient tilts within the picture. At 0
    // the full turn leaves bg_side as it is; a dial at 90 turns it by 270 degrees, the same as 90
    // the other way.
    const Matrix4 turn = matrix_rotation(camera().direction, (360 - background.bg_dial) * radians_per_degree);
    background.bg_up = matrix_apply_vector(turn, background.bg_side);
}

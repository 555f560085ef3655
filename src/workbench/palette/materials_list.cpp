/*
 * Runs the list window with its two flag columns and its angle slider. A ScrollList deals with the
 * mouse and calls back into the functions here; those that change the scene ask is_editable first
 * and write straight into the material records. Choosing a row goes through
 * palette_follow_material, and the rows are then filled again from the scene. The private state
 * outlives the window, which lets hide and restore remember whether the list was open.
 */
#include "workbench/palette/materials_list.h"

#include "foundation/math/numeric.h"
#include "foundation/messages.h"
#include "render/flags.h"
#include "render/preview/reshade.h"
#include "scene/material/accessors.h"
#include "scene/material/current.h"
#include "scene/modified.h"
#include "system/machine.h"
#include "toolkit/controls/slider.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/value.h"
#include "workbench/palette/palettes.h"
#include "workbench/palette/scroll_list.h"
#include "workbench/palette/window_grow.h"
#include "workbench/view/keys.h"
#include "workbench/view/picking.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr WindowId window = WindowId::materials_list;
constexpr int item_names = 10, item_bar = 14, item_down = 15, item_up = 16, item_visible = 20, item_shadows = 30;
constexpr int item_angle_bar = 40, item_angle_caption = 50, item_angle_value = 60;
/// These items lend their text styles to the rows.
constexpr int style_seen = 10, style_highlighted = 11, style_unseen = 12;

constexpr int height_least = 117, height_most = 500;
constexpr int highlight_delay_ms = 1000;
constexpr int right_angle = 90, angle_snap = 5;

struct {
    ScrollList list;
    // Row under the held mouse, or -1; held_since_ms tells when the pointer came to it.
    int held_row = -1;
    std::int64_t held_since_ms = 0;

    bool allowed = false; ///< By the current tool.
    // Whether the list was open when it was last put away; only materials_list_hide writes it.
    bool was_open = false;

    LabelledSlider angle_slider;
    // The angle last set or read from the material. The slider's callback compares with it to drop
    // repeats.
    int angle = 0; ///< In degrees.
} state;

/// The list stays up while files are read and pictures computed, but may not change the scene under them.
bool is_editable(int material) {
    // A row of -1, which the list reports for a point beside its rows, fails the range test, so
    // callbacks can pass their row on unchecked.
    const RenderFlags& flags = render_flags();
    return material >= 0 && material < material_count() && !flags.prepass_running && !flags.job_running &&
           !CommandsSuspended::in_force();
}

void materials_list_on_press() {
    // Makes the first row held in this press count as a change, which starts the delay.
    state.held_row = -1;
}

void materials_list_on_track(int row) {
    // A change of row takes the old highlight away and restarts the clock. Going from row 3 to row
    // 4 after 900 ms therefore begins a full second anew.
    if (std::exchange(state.held_row, row) != row) {
        state.held_since_ms = sys::clock_ms();
        pick_highlight_clear();
    } else if (!pick_in_progress() && sys::clock_ms() - state.held_since_ms >= highlight_delay_ms) {
        if (const PixelBitmap* pixels = dependency_bitmap(row); pixels && is_editable(row))
            pick_highlight(row, *pixels);
    }
}

void materials_list_on_release(int row) {
    pick_highlight_clear();
    // The list has already selected the row while it was held. If the material cannot be chosen
    // now, the selection goes back to the current one.
    if (is_editable(row))
        materials_list_select(row, false);
    else
        state.list.select(material_current());
}

/// The column is marked while the flag is clear. A change shows at the next computation of the preview.
MarkColumn flag_column(int item, int flag) {
    // The flag is captured by value because the list keeps both lambdas after this function has
    // returned. The list fills itself after a toggle, so the mark needs no redrawing here.
    const auto toggle = [flag](int row) {
        if (!is_editable(row))
            return;
        material_at(row).flags ^= flag;
        scene_modified() = true;
    };
    return {.item = item, .is_set = [flag](int row) { return !(material_at(row).flags & flag); }, .toggle = toggle};
}

void materials_list_rename_answer(DialogAnswer answer, int material, const std::string& old_name) {
    // Takes down the help line of the double click, whatever the answer was.
    status_default();
    // The scene may have changed while the dialog was up.
    if (answer != DialogAnswer::accept || !is_editable(material) || material_at(material).name != old_name)
        return;
    material_at(material).name = dialog_text();
    scene_modified() = true;
    materials_list_fill();
    if (material == material_current() && state.allowed)
        palette_reopen_material(); // For its title.
}

void materials_list_on_double_click() {
    const int material = material_current();
    if (!is_editable(material))
        return;
    // Captured by copy and compared when the answer comes: after a deletion the same index may
    // belong to another material, and the name tells them apart.
    const std::string name = material_at(material).name;
    const auto answered = [=](DialogAnswer answer) { materials_list_rename_answer(answer, material, name); };
    if (message_dialog({.message = Msg::prompt_material_name,
                        .preset = name,
                        .field_length = material_name_max + 1,
                        .on_answer = answered}))
        status_help(Help::type_new_name);
}

void materials_list_on_grow(ToolWindow* grown) {
    // The rows and controls are built for the window when it opens, so a new height is applied
    // between closing and opening. Without a new size the window stays as it is.
    if (const auto size = window_grow_height(grown, height_least, height_most)) {
        materials_list_close();
        itf_set_size(window, *size);
        materials_list_open();
    }
}

void angle_slider_on_change(Widget bar) {
    // Puts the slider back to the angle that the material really has.
    if (!is_editable(material_current()))
        return angle_slider_refresh();
    // With Ctrl the whole degrees are rounded to the nearest multiple of five: 47 gives (47 + 2) /
    // 5 * 5 = 45, and 48 gives 50.
    int angle = static_cast<int>(widget_main_value(bar));
    if (evt_key_ctrl())
        angle = (angle + angle_snap / 2) / angle_snap * angle_snap;
    // Small movements can end in the same whole degree, or in the same multiple of five, and then
    // leave the material alone.
    if (std::exchange(state.angle, angle) == angle)
        return;

    itf_slider_set_text(state.angle_slider, std::to_string(angle));
    // The ends of the range, 90 on one side and 0 or 1 on the other, only add a message; the angle
    // is still set below.
    if (angle >= right_angle || angle <= 1) {
        msg_format_alert(angle >= right_angle ? Alert::smoothing_at_maximum : Alert::smoothing_off);
        status_message({.alert = true, .temporary = true});
    }
    material_smoothing_set(angle * radians_per_degree, !evt_key_alt());
}

void angle_slider_create() {
    state.angle_slider = itf_slider_create(window, item_angle_bar, item_angle_caption, item_angle_value, std::nullopt,
                                           0, right_angle, 0, angle_slider_on_change);
    angle_slider_refresh();
}

} // namespace

void materials_list_open() {
    const auto close = [](ToolWindow*) { materials_list_close(); };
    if (!itf_open(window, {.close_me = close, .close = close, .grow = materials_list_on_grow, .reopen = [](WindowId) {
                               materials_list_open();
                           }}))
        return;
    itf_on_event(window, app_key_callback);
    win_set_flags(itf_window(window), WIN_ACCEPTS_PREVIEWS, true);
    // Checked only once the window is open; materials_list_close takes the check away.
    command_check(Command::materials_list, true);

    state.list.create({.window = window,
                       .names_item = item_names,
                       .bar_item = item_bar,
                       .count = material_count,
                       .name = [](int row) { return material_at(row).name; },
                       .marks = {flag_column(item_visible, MAT_HIDDEN), flag_column(item_shadows, MAT_NO_SHADOW)},
                       .up_item = item_up,
                       .down_item = item_down,
                       .on_double_click = materials_list_on_double_click,
                       .on_press = materials_list_on_press,
                       .on_hold = materials_list_on_track,
                       .on_release = materials_list_on_release});
    // Creating the list has filled its texts already. This adds what the list does not know by
    // itself: the style of each row and the current material as the selection.
    materials_list_fill();
    angle_slider_create();
}

void materials_list_close() {
    itf_close(window);
    command_check(Command::materials_list, false);
}

void materials_list_show() {
    if (!materials_list_is_open())
        materials_list_open();
}

bool materials_list_is_open() {
    return itf_window(window) != nullptr;
}

void materials_list_hide() {
    // Only the first of several calls records was_open. A second would find the list closed and
    // lose the answer.
    if (std::exchange(state.allowed, false))
        state.was_open = materials_list_is_open();
    materials_list_close();
    command_enable(Command::materials_list, false);
}

void materials_list_restore() {
    command_enable(Command::materials_list, true);
    // Only the step from not allowed to allowed may open the list, so a repeated call does not
    // bring back one that was closed in between. At the first call was_open is still false, and
    // just the command is enabled.
    if (!std::exchange(state.allowed, true) && state.was_open)
        materials_list_show();
}

void materials_list_select(int material, bool force) {
    if (material < 0 || material >= material_count())
        return;
    // Without force, choosing the current material again leaves its palette alone, but the rows
    // are filled all the same.
    if (force || material != material_current())
        palette_follow_material(material);
    materials_list_fill();
}

void materials_list_rebuild(int material) {
    // Needed although selecting fills too: for an index out of range materials_list_select returns
    // at once.
    materials_list_fill();
    materials_list_select(material, true);
}

void materials_list_fill() {
    // Comes before the styles, because a changed number of materials makes the list build its rows
    // anew, in the plain style of the names item.
    state.list.fill();
    for (int material = 0; material < material_count(); ++material)
        materials_list_row_normal(material);
    state.list.select(material_current());
}

void materials_list_row_style(int material, RowStyle style) {
    if (style == RowStyle::highlighted)
        state.list.reveal(material);
    state.list.set_style(material, style == RowStyle::highlighted ? style_highlighted
                                   : style == RowStyle::seen      ? style_seen
                                                                  : style_unseen);
}

void materials_list_row_normal(int material) {
    if (material >= 0 && material < material_count())
        materials_list_row_style(material,
                                 material_at(material).flags & MAT_HAS_BITMAP ? RowStyle::seen : RowStyle::unseen);
}

int materials_list_hit(int x, int y) {
    const int row = win_active() == itf_window(window) ? state.list.row_at({x, y}) : -1;
    // Until the next fill the list may still have rows for materials that are gone.
    return row < material_count() ? row : -1;
}

void materials_list_autoscroll(int y) {
    state.list.autoscroll(y);
}

void angle_slider_refresh() {
    const Material* material = material_cur_record();
    // The clamp keeps the cosine in the domain of acos, which gives a NaN outside -1 to 1. A
    // cosine of 0.5 becomes 60 degrees.
    const double cosine = material ? std::clamp(material->smooth_cos, -1.0, 1.0) : smooth_cos_default;
    state.angle = to_int(std::round(std::acos(cosine) / radians_per_degree));
    itf_slider_set_value(state.angle_slider, state.angle, Notify::never);
    // A negative cosine lies beyond the slider's range: -0.5 gives 120 degrees, which state.angle
    // keeps while the text says 90.
    itf_slider_set_text(state.angle_slider, std::to_string(std::min(state.angle, right_angle)));
}

/*
 * Edits the preview size, the reflection and refraction depths, the language and the shaders
 * folder in a palette window. Opening copies the live settings into `state.working`; the controls
 * change only that copy, and `accept` leaves the tool and applies it. Language and folder are
 * different: they take effect when chosen. The window can be rebuilt during an edit, so
 * `show_window` fills the controls from the working copy and does not reload it.
 */
#include "shell/preferences/preferences_window.h"

#include "foundation/folders.h"
#include "foundation/math/numeric.h"
#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "foundation/scoped_value.h"
#include "foundation/text/strings.h"
#include "materials/library/browser.h"
#include "materials/library/preview_recompute.h"
#include "render/preview/reshade.h"
#include "scene/geometry/geometry.h"
#include "scene/modified.h"
#include "scene/shader/attach.h"
#include "scene/shader/catalogue.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/view.h"
#include "shell/preferences/preferences.h"
#include "shell/staging/zoom/zoom_tool.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/controls/popup_list.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/interface/description.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/value.h"
#include "toolkit/window/drawing.h"
#include "toolkit/window/events.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/palette_window.h"
#include "workbench/view/overlay.h"
#include "workbench/view/tools.h"

#include <algorithm>

namespace {

constexpr WindowId window = WindowId::preferences;

// The numbers by which the window's interface items are looked up; they have to agree with its
// description.
enum Item {
    item_first_label = 1,
    item_last_label = 8,
    item_pad = 10,
    item_width = 11,
    item_height = 12,
    item_first_reflex = 30, ///< A check and its label, twice.
    item_refrac = 40,
    item_refrac_caption = 41,
    item_refrac_value = 42,
    item_language = 50,
    item_shaders_folder = 60,
    item_cancel = 70,
    item_ok = 71,
};
constexpr int reflex_group = 9000;
constexpr int refrac_max = 8;

// Both limits are multiples of both steps, so clamping a snapped size cannot take it off the grid.
constexpr int pad_min = 32, pad_max = 320;
constexpr int width_step = 32, height_step = 8;
constexpr int large_preview_pixels = 46000;

struct Settings {
    PreviewSize size;
    int reflex = 1, refrac = 0;
};

// `working` is the edit in progress, `kept` a second set to swap with it. The widgets are stored
// by `build` and `build_pad` and are needed by `fill`.
struct {
    Settings working, kept;
    double aspect = 1; ///< What Shift keeps.
    Widget pad, width, height, refrac, refrac_value, language;
} state;

// Read from the preview frame and the render settings, so `accept` can compare the edit with what
// is in force.
Settings live_settings() {
    const PreviewFrame& frame = preview_frame();
    return {{frame.units_width(), frame.units_height()}, render_settings().reflex, render_settings().refrac};
}

int snapped(int pixels, int step) {
    // Division rounds down to the grid: 100 with step 32 gives 96, while 20 gives 0 and is raised
    // to 32.
    return std::clamp(pixels / step * step, pad_min, pad_max);
}

/// The pad's y axis points up, and the preview hangs from its top left corner.
PreviewSize size_on_pad() {
    // The added 10 lets a width catch the next line a little early: 150 becomes 160, but 149
    // becomes 128. For the height, the 2 does the same: y = 98 gives 224, y = 100 gives 222 and so
    // 216.
    return {snapped(to_int(widget_x_value(state.pad)) + 10, width_step),
            snapped(pad_max + 2 - to_int(widget_y_value(state.pad)), height_step)};
}

/// The longer side decides, unless the other would then leave the pad.
PreviewSize in_proportion(PreviewSize size, double aspect) {
    const auto from_width = [&](int width) {
        // Half a step turns rounding down into rounding to the nearest line: width 160 at aspect
        // 1.5 gives about 106, plus 4 is 110, which snaps to 104.
        return PreviewSize{width, snapped(to_int(width / aspect) + height_step / 2, height_step)};
    };
    const auto from_height = [&](int height) {
        return PreviewSize{snapped(to_int(height * aspect) + width_step / 2, width_step), height};
    };
    // For 320 x 160 at aspect 0.5, the height would be 640, beyond the pad. So the height is set
    // to 320 and the width follows as 160. Equal sides go by the height.
    if (size.width > size.height)
        return size.width / aspect > pad_max ? from_height(pad_max) : from_width(size.width);
    return size.height * aspect > pad_max ? from_width(pad_max) : from_height(size.height);
}

void preview_size_grid_draw(Widget pad) {
    const std::optional<StyleColours> style = itf_item_colours(window, item_pad);
    if (!style)
        return;
    const auto [outside, inside, strong_line, fine_line, frame, unused] = *style;
    const Rect box = widget_box(pad);
    const int across = box.width - 1, down = box.height - 1;
    // Scales pad pixels to the box: in a box 161 wide, a width of 160 covers 160 * 160 / 320 + 1 =
    // 81 pixels. The live preview may be larger than the pad, hence the limit.
    const Size chosen{std::min(state.working.size.width, pad_max) * across / pad_max + 1,
                      std::min(state.working.size.height, pad_max) * down / pad_max + 1};
    const auto paint = [&](Pixel colour, Rect area) {
        gfx_set_colour(colour);
        gfx_move_to(box.origin() + area.origin());
        gfx_fill_rect(area.width, area.height);
    };

    // Painted from back to front: ground, chosen area, grid, handle and frame. Another order would
    // hide the grid or the frame.
    paint(outside, rect_at({}, box.size()));
    paint(inside, rect_at({}, chosen));
    constexpr int rows = pad_max / height_step, columns = pad_max / width_step;
    // There are 40 rows to 10 columns, so every fourth row is strong; strong lines are then 32
    // pixels apart both ways.
    for (int row = 0; row <= rows; ++row)
        paint(row % (rows / columns) == 0 ? strong_line : fine_line, {0, row * down / rows, box.width, 1});
    for (int column = 0; column <= columns; ++column)
        paint(strong_line, {column * across / columns, 0, 1, box.height});

    constexpr int handle = 3;
    paint(frame, {chosen.width - handle - 1, chosen.height - handle - 1, handle, handle});
    gfx_move_to(box.origin());
    gfx_frame_rect(chosen.width, chosen.height);
}

void show_size() {
    control_set_text(state.width, std::to_string(state.working.size.width));
    control_set_text(state.height, std::to_string(state.working.size.height));
    // The pad's drawing hook reads the working size, which must therefore be stored before this
    // call.
    widget_draw(state.pad);
}

void remember_aspect() {
    state.aspect = static_cast<double>(state.working.size.width) / state.working.size.height;
}

void fill() {
    const PaletteFilling filling;
    remember_aspect();
    show_size();
    // Depth 1 selects the first option, any other depth the second. Without the silence,
    // `reflex_chosen` could replace the working depth with the number on the label.
    toggle_set(reflex_group, state.working.reflex == 1 ? 0 : 1, true, ToggleNotify::never);
    // A little way into the whole number, which is read back by truncation.
    control_set_value(state.refrac, state.working.refrac + 0.3);
    control_set_text(state.refrac_value, std::to_string(state.working.refrac));
    if (!prefs_languages().empty())
        control_set_text(state.language, prefs_languages()[prefs_language_index()].name);
}

/// Once the drag is over, tells what the values will cost.
void warn_at_release() {
    widget_set_mouse_hook([](Widget) {
        // The hook removes itself, so a drag that set it many times still ends in one alert.
        widget_set_mouse_hook(nullptr);
        // 256 x 176 is 45056 and passes, 256 x 184 is 47104 and warns. The size goes first, so
        // deep reflections are mentioned only when it is small enough.
        if (state.working.size.width * state.working.size.height > large_preview_pixels)
            status_alert(Alert::large_preview);
        else if (state.working.reflex > 1)
            status_alert(Alert::deep_reflections);
    });
}

void pad_dragged(Widget) {
    state.working.size = evt_key_shift() ? in_proportion(size_on_pad(), state.aspect) : size_on_pad();
    // Under Shift the old proportion stays. Taken again from each snapped size, it would drift as
    // the drag goes on.
    if (!evt_key_shift())
        remember_aspect();
    show_size();
    warn_at_release();
}

void refrac_moved(double value) {
    state.working.refrac = to_int(value);
    control_set_text(state.refrac_value, std::to_string(state.working.refrac));
    warn_at_release();
}

/// The depth is whatever number the option's label holds.
void reflex_chosen(int option, bool on) {
    // Option 0 has its label at item 31, option 1 at 33. An option that goes off changes nothing,
    // and a label that is no number leaves the depth as it was.
    const std::optional<Msg> label = itf_item_message(window, item_first_reflex + 2 * option + 1);
    if (on && label)
        state.working.reflex = util_str_to_int(msg_text(*label)).value_or(state.working.reflex);
}

void choose_language() {
    std::vector<std::string> names;
    for (const Language& language : prefs_languages())
        names.push_back(language.name);
    const int chosen = list_picker(window, item_language, names, {}, prefs_language_index());
    // A negative result means that nothing was picked.
    if (chosen < 0 || chosen == prefs_language_index())
        return;
    const int previous = prefs_language_index();
    // The number to load follows from the choice, so the choice is made first and taken back if
    // the catalogue does not load.
    prefs_language_by_index(chosen);
    if (!msg_load(prefs_language_number())) {
        prefs_language_by_index(previous);
        return;
    }
    // The shader names depend on the language, so they are renewed only after the catalogue has
    // loaded.
    catalogue_language_select();
    material_shader_names_update();
}

void choose_shaders_folder() {
    if (folder_ask_shaders())
        catalogue_free();
}

void apply_size(PreviewSize size) {
    // The zoom needs the old size as well, and the frame still has it only until the request
    // below.
    zoom_preview_resizing({preview_frame().units_width(), preview_frame().units_height()}, {size.width, size.height});
    overlay_before_blit();
    preview_size_request(size.width, size.height);
    preview_recompute(ToolAfter::kept);
    overlay_after_blit();
}

/// The view is shaded with the depths of the render settings: other depths change which rays each pixel follows, and
/// so what it depends on.
void apply_depths(int reflex, int refrac) {
    RenderSettings& settings = render_settings();
    if (settings.reflex == reflex && settings.refrac == refrac)
        return;
    // Stored before the re-shading below, which has to work with the new depths.
    settings.reflex = reflex;
    settings.refrac = refrac;
    // A preference, and no edit of the scene to ask about at Quit.
    const ScopedValue unchanged(scene_modified(), scene_modified());
    reshade_all_materials();
    reshade_retrack_all();
}

void accept() {
    // Copied before the tool is left, so that nothing done to `state` on the way out can alter
    // what is applied.
    const Settings accepted = state.working;
    tool_leave();
    // Depths are applied without a question; only a new size may need one.
    apply_depths(accepted.reflex, accepted.refrac);
    if (accepted.size == live_settings().size)
        return;
    // Without faces there is no shaded view to lose, so the size is applied unasked.
    if (face_total() <= 0) {
        apply_size(accepted.size);
        return;
    }
    // The answer arrives through a callback, so the size is captured by value.
    message_dialog({.message = Msg::ask_apply_preview_size, .on_answer = [size = accepted.size](DialogAnswer answer) {
                        if (answer == DialogAnswer::accept)
                            apply_size(size);
                    }});
}

void on_key(ToolWindow* active, EvtCode key) {
    if (key == EVT_ENTER)
        accept();
    else
        app_key_callback_esc(active, key);
}

void build_pad() {
    state.pad = itf_item_control(window, item_pad, WidgetType::cross_pad);
    widget_set_ranges(state.pad, 0, pad_max, 0, pad_max, Notify::never);
    // The thumb is hidden because the drawing hook marks the chosen size itself.
    widget_show_thumb(state.pad, false);
    widget_on_action(state.pad, pad_dragged);
    widget_on_postdraw(state.pad, preview_size_grid_draw);
    widget_show(state.pad, true);
}

void build() {
    for (int item = item_first_label; item <= item_last_label; ++item)
        control_build(window, {item, Control::label});
    const std::initializer_list<ControlEntry> controls = {
        {item_width, Control::figure, {.keep = &state.width}},
        {item_height, Control::figure, {.keep = &state.height}},
        {item_refrac_caption, Control::label},
        {item_refrac_value, Control::figure, {.keep = &state.refrac_value}},
        {item_refrac, Control::slider, {.keep = &state.refrac, .maximum = refrac_max, .on_value = refrac_moved}},
        {item_language, Control::list_button, {.keep = &state.language, .action = choose_language}},
        {item_shaders_folder, Control::button, {.action = choose_shaders_folder}},
        {item_cancel, Control::button, {.action = tool_leave}},
        {item_ok, Control::button, {.action = accept}},
    };
    controls_build(window, controls);
    for (const int option : {0, 1}) {
        const int check = item_first_reflex + 2 * option;
        toggle_add(reflex_group, option, window, check + 1, check, std::nullopt, reflex_chosen);
    }
    // Set once both toggles are in the group, so that choosing one releases the other.
    toggle_group_exclusive(reflex_group);
    build_pad();
}

/// Shows the working copy. A new language also comes here, so that the edit goes on.
void show_window(WindowId = window) {
    // If the palette does not open, the browser and the commands are left as they were.
    if (!palette_window_open({.id = PaletteId::preferences, .window = window, .keys = on_key}))
        return;
    browser_suspend();
    itf_set_reopen(window, show_window);
    // The controls must exist before `fill` can set them.
    build();
    fill();
    commands_enable_edit();
}

} // namespace

void preferences_window_open() {
    // Opening it again while it shows would overwrite the edit with the live settings.
    if (palette_state() == PaletteId::preferences)
        return;
    state.working = live_settings();
    show_window();
}

void preferences_window_close() {
    toggle_remove(reflex_group, TOGGLE_ALL);
    palette_window_close(window);
    commands_enable_normal();
    browser_resume();
    // Saves the live settings, not the working copy, so an abandoned size or depth is not written,
    // while a language chosen in the window is.
    preferences_write();
}

void preview_settings_keep() {
    state.kept = live_settings();
}

void preview_settings_swap() {
    // A second swap brings the first set back. The window must be open, since `fill` writes to its
    // controls.
    std::swap(state.working, state.kept);
    fill();
}

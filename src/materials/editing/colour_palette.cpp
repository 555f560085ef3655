/*
 * Keeps the controls of two alternative layouts in step with the current shading block. Opening
 * builds a window if none is up, selects the node to edit and then fills the controls from the
 * material's accessors; the callbacks carry each change back through the matching setters. The
 * window kept in the state tells which layout was built, so loading and closing follow it even if
 * the mode has changed since. Cancelling restores the snapshot and must then find the node again,
 * because the tree has been replaced.
 */
#include "materials/editing/colour_palette.h"

#include "foundation/math/numeric.h"
#include "foundation/messages.h"
#include "materials/colour/colour_picker.h"
#include "materials/colour/colour_rows.h"
#include "materials/editing/finish.h"
#include "materials/editing/place_controls.h"
#include "materials/editing/tree_view.h"
#include "materials/layers/layers_button.h"
#include "materials/panels/propagation.h"
#include "render/preview/reshade.h"
#include "render/trace/kernels.h"
#include "scene/geometry/geometry.h"
#include "scene/material/accessors.h"
#include "scene/material/current.h"
#include "scene/material/material.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/materials_list.h"
#include "workbench/palette/palette_window.h"
#include "workbench/view/tools.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int item_first_swatch = 0, item_first_label = 10;
constexpr int item_row_slider = 200, item_row_caption = 201, item_row_field = 202;
constexpr int item_finish = 500, item_shininess = 501, item_mirror_lamp = 502;

// Beyond the start of the mirror range at 1.5, so the top gives a reflection of 0.5 * 178.5, a
// grey of about 89.
constexpr double finish_max = 2;
constexpr double brightest_specular = finish_grey_per_unit;
// The slider holds the logarithm of the exponent: 0 stands for 1, 2 for 100, and the top for about
// 200.
constexpr double shininess_decades = 2.3;
/// For a highlight that is given a colour while it has no exponent.
constexpr double usual_shininess = 6;

/// A colour of the shading block and, where it has one, the number that goes with it.
struct Row {
    // The functions work on whatever block is current, so the table need not name a material.
    RgbColour (*colour)();
    bool (*set_colour)(RgbColour);
    double (*value)() = nullptr;
    bool (*set_value)(double) = nullptr;
    Msg caption{};
    double maximum = 0;
    double usual = -1; ///< The slider snaps to it; negative for none.
    bool logarithmic = false;
};

// Places in the table below. The same index numbers the swatch and label items, the rows of the
// control, and the row remembered in a node, so reordering the table affects them all.
constexpr int row_diffuse = 0, row_specular = 1;
constexpr Row rows[] = {
    {material_diffuse_get, material_diffuse_set},
    {material_specular_get, material_specular_set, material_shininess_get, material_shininess_set, Msg::shininess, 100,
     -1, true},
    {material_transparency_get, material_transparency_set, material_refraction_get, material_refraction_set,
     Msg::refraction_index, 2, 1, false},
    {material_reflection_get, material_reflection_set},
    {material_glow_get, material_glow_set, material_glow_exponent_get, material_glow_exponent_set, Msg::glow_exponent,
     100, -1, true},
};

struct {
    WindowId window = WindowId::material_simple;
    // Set by the simple layout alone; the advanced one must not use them.
    Widget finish, mirror_lamp, shininess;
} state;

// The setter reports whether the value reflects, and the lamp shows just that.
void medit_finish_on_slider(double finish) {
    control_light(state.mirror_lamp, material_finish_set(finish, brightest_specular));
}

void medit_shininess_on_slider(double decades) {
    material_shininess_set(util_pow10(decades));
}

void medit_colour_on_row_colour(int row, RgbColour colour) {
    rows[row].set_colour(colour);
    // The leaf button shows the diffuse colour, so it has to change along with it.
    if (row == row_diffuse)
        medit_tree_leaf_colour(colour);
    if (row == row_specular && material_shininess_get() == 0)
        colour_rows_set_value(row, usual_shininess);
}

void medit_colour_on_picker(RgbColour colour) {
    medit_colour_on_row_colour(row_diffuse, colour);
}

// Rows that have a colour but no number, such as the diffuse one, have no setter.
void medit_colour_on_row_value(int row, double value) {
    if (rows[row].set_value)
        rows[row].set_value(value);
}

// Remembered in the node, so that loading it again selects the same row.
void medit_colour_on_row_select(int row) {
    if (PropNode* node = material_cur_node())
        node->colour_row = row;
}

void build_simple() {
    controls_build(
        state.window,
        {
            {item_finish,
             Control::slider,
             {.keep = &state.finish, .maximum = finish_max, .on_value = medit_finish_on_slider}},
            {item_mirror_lamp, Control::lamp, {.keep = &state.mirror_lamp}},
            {item_shininess,
             Control::slider,
             {.keep = &state.shininess, .maximum = shininess_decades, .on_value = medit_shininess_on_slider}},
        });
    colour_picker_open();
    colour_picker_callback(medit_colour_on_picker);
}

void build_advanced() {
    colour_rows_init(state.window, item_row_slider, item_row_caption, item_row_field);
    for (int index = 0; const Row& row : rows) {
        // Row 2 takes items 2 and 12. Rows are added in table order, which is what lets the
        // callbacks use their row number as an index into the table.
        colour_rows_add(item_first_swatch + index, item_first_label + index, std::nullopt);
        if (row.value)
            colour_rows_set_range(index, {.caption = msg_text(row.caption),
                                          .maximum = row.maximum,
                                          .default_value = row.usual,
                                          .logarithmic = row.logarithmic});
        ++index;
    }
    colour_rows_on_colour(medit_colour_on_row_colour);
    colour_rows_on_value(medit_colour_on_row_value);
    colour_rows_on_row(medit_colour_on_row_select);
}

bool build() {
    // Closing this palette reads the window from the state, so the old one must go before that is
    // overwritten.
    palette_close();
    state.window = advanced_mode() ? WindowId::material_advanced : WindowId::material_simple;
    layers_button_layout(state.window);
    if (!palette_window_open(
            {.id = PaletteId::material_colour, .window = state.window, .close_box = {}, .keys = app_key_callback}))
        return false;
    // The picker is told its window before the simple layout opens it.
    colour_picker_host(state.window);
    colour_picker_use_custom(false);
    if (advanced_mode())
        build_advanced();
    else
        build_simple();
    layers_button_create(state.window);
    return true;
}

void load_simple() {
    const bool mirror = material_reflection_get().r > 0;
    const double finish = material_finish_get(brightest_specular);
    // The brightest highlight alone reads as pi / 2, about 1.57, which lies within the mirror
    // range. Without a reflection the slider is therefore held at 1.5.
    control_set_value(state.finish, mirror ? finish : std::min(finish, finish_mirror_start));
    control_light(state.mirror_lamp, mirror);
    // An exponent of 0 has no finite logarithm, so anything below 1 is shown at the bottom of the
    // slider.
    control_set_value(state.shininess, std::log10(std::max(1.0, material_shininess_get())));
    // Only shows the colour: a notification would write it back to the material.
    colour_picker_set(material_diffuse_get(), Notify::never);
}

void load_advanced() {
    for (int index = 0; const Row& row : rows) {
        colour_rows_set_colour(index, row.colour());
        if (row.value)
            colour_rows_set_value(index, row.value());
        ++index;
    }
    const PropNode* node = material_cur_node();
    // A node may carry a row number outside this table, so it is brought into 0 to 4. Without a
    // node the diffuse row is selected.
    colour_rows_select(node ? std::clamp<int>(node->colour_row, 0, std::size(rows) - 1) : row_diffuse);
}

} // namespace

bool medit_colour_open() {
    if (palette_state() != PaletteId::material_colour && !build())
        return false;
    // The node being edited may still be a layer, or the root of a tree that has just been replaced.
    material_node_select(medit_tree_selected());
    material_node_update();

    // The accessors read the current node, so the controls are filled only after it has been
    // selected.
    medit_colour_load();
    medit_tree_build(state.window);
    medit_place_build(state.window);
    layers_button_update();
    commands_enable_normal();
    return palette_set_title(itf_window(state.window));
}

void medit_colour_load() {
    // Must stay a named local, so that it lasts until the controls are filled.
    const PaletteFilling filling;
    if (state.window == WindowId::material_advanced)
        load_advanced();
    else
        load_simple();
}

void medit_colour_close() {
    const WidgetSuspension no_flicker(WidgetSwitch::erase);
    // Taken away first, so that closing the rows cannot change the row remembered in the node.
    colour_rows_on_row(nullptr);
    colour_rows_close();
    colour_picker_callback(nullptr);
    medit_tree_close();
    medit_place_close();
    palette_window_close(state.window);
}

void material_cancel() {
    const Material* material = material_cur_record();
    // Read before the restore, which may bring back another smoothing angle; the comparison below
    // needs both.
    const double edited_smooth_cos = material ? material->smooth_cos : smooth_cos_unset;
    material_snapshot_restore();
    // The tree is a new one, in which the selected leaf must be found again.
    material_select(material_current());
    material_node_select(medit_tree_selected());
    material_node_update();
    tool_material_follow();
    materials_list_fill();
    if (!material)
        return;

    // Only a changed smoothing angle alters the normals, so otherwise the preview's shading and
    // the normal cache are left alone.
    if (material->smooth_cos != edited_smooth_cos) {
        reshade_remap_current();
        smooth_flags_update();
        normal_cache_reset();
    }
    if (material->shader)
        shader_refresh(*material->shader);
}

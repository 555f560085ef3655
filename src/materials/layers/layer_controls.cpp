/*
 * Ties the controls of the material editor's window to the current texture layer. Building makes
 * the sliders and switches from tables that pair a control with its accessors or its flag; filling
 * then copies the layer's values into them without notifying. In the other direction, a callback
 * looks up the current layer at the moment of use, since it can change while the window is open.
 * Some settings hang together, such as the key range and its two ends, or the repeat flags and the
 * gap slider, and show_flags brings the controls back in line after such a change.
 */
#include "materials/layers/layer_controls.h"

#include "foundation/math/numeric.h"
#include "foundation/messages.h"
#include "materials/colour/colour_picker.h"
#include "materials/colour/colour_rows.h"
#include "materials/editing/finish.h"
#include "scene/material/current.h"
#include "scene/material/textures.h"
#include "toolkit/controls/dial.h"
#include "toolkit/controls/popup_list.h"
#include "toolkit/controls/slider.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/interface/description.h"
#include "toolkit/widgets/value.h"
#include "workbench/palette/controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr WindowId window = WindowId::material_editor;
constexpr int item_mirror_lamp = 22, item_no_bump = 62, item_mode_label = 88, item_angle_label = 89;
constexpr int item_dial = 90, item_dial_number = 91, item_mode = 100, item_first_mode_look = 101;
constexpr int item_repeat_label = 72, item_flip_label = 74, item_mirror_label = 23, item_key_hint = 19;

// The order is shared with swatch_items, and the rows are numbered as they are added. row_tint
// must stay last, as show_colours uses it as the upper bound.
enum ColourRow { row_key_from, row_key_to, row_tint, row_count };
constexpr int swatch_items[row_count] = {4, 5, 14};

// Indexes both the sliders and slider_table, so a new slider needs its entry at the same position.
enum SliderId { tint, finish, shininess, transparency, scale, bump, gap, slider_count };

struct {
    LabelledSlider sliders[slider_count];
    Widget mirror_lamp, no_bump, mode, mode_label, angle_label, repeat_label, flip_label, mirror_label, key_hint;
} state;

// The sliders

constexpr double white = 255;
/// The ends of the scale slider are this many times smaller and larger than the size given in the placement dialog.
constexpr double scale_reach = 3;

// With a base of 0 there is nothing to compare with, and 1 puts the scale and gap sliders in their
// middle.
double ratio_or_one(double value, double base) {
    return base != 0 ? value / base : 1;
}

// The diffuse colour is derived from the stored tint and contrast, so either can be changed again
// without losing the other.
void apply_tint(MapNode& layer) {
    material_diffuse_set(tex_colour_contrast(layer.tint, layer.contrast));
}

void set_tint_amount(MapNode& layer, double amount) {
    layer.contrast = amount;
    apply_tint(layer);
}

// The value returned by the material decides whether the mirror lamp is lit.
void set_finish(MapNode&, double value) {
    control_light(state.mirror_lamp, material_finish_set(value, white));
}

// All three channels get the same level, from 0 to 255. At the full 255 the layer is marked as
// bump only, and any lower level takes the mark away. The test uses the rounded level, so the flag
// agrees with what is stored.
void set_transparency(MapNode&, double fraction) {
    const int level = to_int(fraction * white);
    material_transparency_set({level, level, level});
    if (level < white)
        material_map_flag_clear(MAP_BUMP_ONLY);
    else
        material_map_flag_set(MAP_BUMP_ONLY);
}

// The inverse of set_scale: a size of 6 on a base of 2 is a factor of 3, which reads as 1, and a
// third of the base reads as -1. A factor that is not positive has no logarithm and shows as 0.
// Reading u is enough, as the setter multiplies both sides by one factor.
double get_scale(const MapNode&) {
    const double factor = ratio_or_one(material_map_size_get().u, material_map_base_size_get().u);
    return factor > 0 ? std::log(factor) / std::log(scale_reach) : 0;
}

// Starts from the base size rather than the current one, so that repeated calls during a drag do
// not pile up. An exponent of 0 gives the base itself, and 0.5 about 1.73 times it.
void set_scale(MapNode&, double exponent) {
    const double factor = std::pow(scale_reach, exponent);
    const MapPair base = material_map_base_size_get();
    material_map_size_set(base.u * factor, base.v * factor);
}

// The lamp on the no-bump button is lit while there is a bump to clear, in either direction.
void set_bump(MapNode&, double amount) {
    control_light(state.no_bump, amount != 0);
    material_map_bump_set(amount);
}

double get_gap(const MapNode&) {
    return ratio_or_one(material_map_gap_get().u, material_map_base_gap_get().u);
}

// Unlike the size, the gap is linear, so that 0 can close it altogether: a base of 4 gives 0 to 8.
// A base of 0 stays 0 for every factor.
void set_gap(MapNode&, double factor) {
    const MapPair base = material_map_base_gap_get();
    material_map_gap_set(base.u * factor, base.v * factor);
}

// The two functions must be inverses in the slider's own units, or showing a layer and then
// touching the slider would make its value jump.
struct SliderEntry {
    int bar_item; ///< The caption is the next item.
    double minimum, maximum;
    double (*get)(const MapNode& layer);
    void (*set)(MapNode& layer, double value);
};

// Shininess is shown in decades: 2 stands for 100 and 0 for 1, and values below 1 are raised to 1
// before the logarithm. Transparency is read from red alone, as its setter makes the channels
// equal.
constexpr SliderEntry slider_table[slider_count] = {
    {15, 0, 1, [](const MapNode& layer) { return layer.contrast; }, set_tint_amount},
    {20, 0, 2.3, [](const MapNode&) { return material_finish_get(white); }, set_finish},
    {30, 0, 2, [](const MapNode& layer) { return std::log10(std::max(1.0, layer.own.shininess)); },
     [](MapNode&, double decades) { material_shininess_set(util_pow10(decades)); }},
    {40, 0, 1, [](const MapNode& layer) { return layer.own.transparency.r / white; }, set_transparency},
    {50, -1, 1, get_scale, set_scale},
    {60, -3, 3, [](const MapNode&) { return material_map_bump_get(); }, set_bump},
    {70, 0, 2, get_gap, set_gap},
};

// The slider starts at 0 and gets its real value from layer_controls_fill. The setter is captured
// by value, so the callback does not depend on the entry, and without a layer it does nothing.
LabelledSlider build_slider(const SliderEntry& entry) {
    return itf_slider_create(window, entry.bar_item, entry.bar_item + 1, itf_none, std::nullopt, entry.minimum,
                             entry.maximum, 0, [set = entry.set](Widget bar) {
                                 if (MapNode* layer = material_cur_map())
                                     set(*layer, widget_main_value(bar));
                             });
}

void clear_bump() {
    // Going through the slider with a notification makes its callback clear the material's bump
    // and the lamp as well, so the three agree.
    itf_slider_set_value(state.sliders[bump], 0, Notify::always);
}

// The switches. A toggle's value is its flag.

constexpr int toggle_group = 2000;

struct ToggleEntry {
    int flag, label_item, check_item;
};

// The flag serves as the toggle's identity too, so a flag can appear here once.
constexpr ToggleEntry toggle_table[] = {
    {MAP_KEY_FROM, 7, 6},   {MAP_KEY_TO, 17, 8},       {MAP_KEY_RANGE, 18, 9}, {MAP_REPEAT_U, 81, 80},
    {MAP_REPEAT_V, 83, 82}, {MAP_NO_MIRROR_U, 85, 84}, {MAP_MIRROR_V, 87, 86},
};

// Must come after enable_controls, which treats the gap slider like the others; here it is made to
// follow the repeat flags. The toggles are set without notifying, so on_toggle is not entered
// again.
void show_flags() {
    for (const ToggleEntry& entry : toggle_table)
        toggle_set(toggle_group, entry.flag, material_map_flag_test(entry.flag), ToggleNotify::never);
    itf_slider_enable(state.sliders[gap], material_map_flag_test(MAP_REPEAT_U | MAP_REPEAT_V));
}

void on_toggle(int flag, bool on) {
    // When the material reports no change, the linked flags and the anchor must stay as they are:
    // mirroring the anchor without a flip would shift the image.
    if (!(on ? material_map_flag_set(flag) : material_map_flag_clear(flag)))
        return;

    // A range needs both its ends.
    if (on && flag == MAP_KEY_RANGE) {
        // Switching the range on sets both ends. Switching one end off later clears the range but
        // leaves the other end on.
        material_map_flag_set(MAP_KEY_FROM);
        material_map_flag_set(MAP_KEY_TO);
    } else if (!on && (flag == MAP_KEY_FROM || flag == MAP_KEY_TO)) {
        material_map_flag_clear(MAP_KEY_RANGE);
    }

    // The image flips about its anchor, which stays on the same texel.
    const MapPair anchor = material_map_anchor_get();
    // An anchor at 0.25 goes to 0.75, and the next flip brings it back. Only the coordinate of the
    // flipped axis is replaced.
    if (flag == MAP_NO_MIRROR_U)
        material_map_anchor_set(1 - anchor.u, std::nullopt);
    else if (flag == MAP_MIRROR_V)
        material_map_anchor_set(std::nullopt, 1 - anchor.v);
    // The linked flags may have changed other switches than the one that was clicked.
    show_flags();
}

// The mapping mode

struct Mode {
    // Plane stands in the list twice, so the projection alone does not name a mode.
    MapProjection projection;
    bool facing_only = false;

    bool operator==(const Mode&) const = default;
};

/// In the order of their names and pictures.
constexpr Mode modes[] = {
    {MapProjection::cylinder_u}, {MapProjection::cylinder_v},  {MapProjection::sphere},
    {MapProjection::flat},       {MapProjection::plane, true}, {MapProjection::plane},
};

// The facing flag counts for plane only; left set on a sphere, it would otherwise match no entry
// of the list.
int mode_of(const MapNode& layer) {
    const bool facing_only = layer.projection == MapProjection::plane && (layer.map_flags & MAP_FACING_ONLY);
    return static_cast<int>(std::ranges::find(modes, Mode{layer.projection, facing_only}) - modes);
}

void show_mode(const MapNode& layer) {
    itf_item_apply_images(window, item_first_mode_look + mode_of(layer), state.mode);
}

void choose_mode() {
    const PropRef asked_for = material_cur_map();
    if (!asked_for)
        return;
    std::vector<SimageRef> pictures;
    // The pictures are gathered in the order of modes, which lets the picker's answer be used
    // directly as an index.
    for (int mode = 0; mode < std::ssize(modes); ++mode)
        pictures.push_back(itf_widget_image(itf_item_widget(window, item_first_mode_look + mode), ImageSlot::normal));
    const int choice =
        list_picker(window, item_mode, msg_group(MessageGroup::mapping_modes), pictures, mode_of(*material_cur_map()));

    // The list's loop serves commands, which may have taken the layer away.
    const MapNode* layer = material_cur_map();
    if (!layer || layer != asked_for.get() || choice < 0 || choice >= std::ssize(modes))
        return;
    // A choice of any other mode clears the flag, so it does not linger when plane is chosen
    // later.
    if (modes[choice].facing_only)
        material_map_flag_set(MAP_FACING_ONLY);
    else
        material_map_flag_clear(MAP_FACING_ONLY);
    material_map_projection_set(modes[choice].projection);
    show_mode(*layer);
}

// The colours

void on_colour(int row, RgbColour colour) {
    MapNode* layer = material_cur_map();
    if (!layer)
        return;
    // A key colour is set one end at a time, with the other passed as absent. The tint is stored
    // in the layer itself, and the diffuse colour is then worked out from it and the contrast.
    if (row == row_key_from) {
        material_map_keys_set(colour, std::nullopt);
    } else if (row == row_key_to) {
        material_map_keys_set(std::nullopt, colour);
    } else {
        layer->tint = colour;
        apply_tint(*layer);
    }
}

// The row is remembered in the layer, from which show_colours selects it again.
void on_row(int row) {
    if (MapNode* layer = material_cur_map())
        layer->colour_row = row;
}

void build_colours() {
    colour_picker_host(window);
    colour_picker_use_custom(false);
    colour_rows_init(window, itf_none, itf_none, itf_none);
    // The order of adding gives the rows their numbers, which on_colour and on_row receive.
    for (const int item : swatch_items)
        colour_rows_add(item, itf_none, std::nullopt);
    colour_rows_on_colour(on_colour);
    colour_rows_on_row(on_row);
}

// Without a layer the rows show the neutral tint and the first is selected. A remembered row
// outside the three is brought to the nearest.
void show_colours(const MapNode* layer) {
    colour_rows_set_colour(row_key_from, layer ? layer->key_from : map_neutral_tint);
    colour_rows_set_colour(row_key_to, layer ? layer->key_to : map_neutral_tint);
    colour_rows_set_colour(row_tint, layer ? layer->tint : map_neutral_tint);
    colour_rows_select(layer ? std::clamp<int>(layer->colour_row, row_key_from, row_tint) : row_key_from);
}

// The mirror lamp is not in the list: layer_controls_fill sets it from the layer, and it goes dark
// without one.
void enable_controls(bool on) {
    for (const Widget control : {state.mode, state.mode_label, state.angle_label, state.repeat_label, state.flip_label,
                                 state.no_bump, state.mirror_label, state.key_hint})
        control_enable(control, on);
    for (const LabelledSlider& slider : state.sliders)
        itf_slider_enable(slider, on);
    toggle_enable(toggle_group, TOGGLE_ALL, on);
    compass_dial_enable(on);
    colour_rows_enable(on);
}

} // namespace

void layer_controls_build() {
    for (int slider = 0; slider < slider_count; ++slider)
        state.sliders[slider] = build_slider(slider_table[slider]);
    for (const ToggleEntry& entry : toggle_table)
        toggle_add(toggle_group, entry.flag, window, entry.label_item, entry.check_item, std::nullopt, on_toggle);
    controls_build(window, {
                               {item_mirror_lamp, Control::lamp, {.keep = &state.mirror_lamp}},
                               {item_no_bump, Control::button, {.keep = &state.no_bump, .action = clear_bump}},
                               {item_mode, Control::list_button, {.keep = &state.mode, .action = choose_mode}},
                               {item_mode_label, Control::label, {.keep = &state.mode_label}},
                               {item_angle_label, Control::label, {.keep = &state.angle_label}},
                               {item_repeat_label, Control::label, {.keep = &state.repeat_label}},
                               {item_flip_label, Control::label, {.keep = &state.flip_label}},
                               {item_mirror_label, Control::label, {.keep = &state.mirror_label}},
                               {item_key_hint, Control::label, {.keep = &state.key_hint}},
                           });
    compass_dial(window, item_dial, item_dial_number, material_map_angle_set);
    build_colours();
}

void layer_controls_close() {
    colour_rows_close();
    toggle_remove(toggle_group, TOGGLE_ALL);
    compass_dial_destroy();
}

// The order matters: rows are enabled before one is selected, then the controls are switched as a
// whole, and show_flags corrects the gap slider last. Without a layer the sliders and the mode's
// picture keep what they showed, as they are disabled anyway.
void layer_controls_fill() {
    const MapNode* layer = material_cur_map();
    // A row is selected only while it is enabled.
    if (layer)
        colour_rows_enable(true);
    show_colours(layer);
    enable_controls(layer != nullptr);
    show_flags();
    compass_dial_set(material_map_angle_get());
    control_light(state.mirror_lamp, layer && layer->own.reflection.r > 0);
    control_light(state.no_bump, layer && layer->bump != 0);
    if (!layer)
        return;
    show_mode(*layer);
    // Without the silence, the setters would write the values straight back into the layer,
    // rounded by the trip through the slider's units.
    for (int slider = 0; slider < slider_count; ++slider)
        itf_slider_set_value(state.sliders[slider], slider_table[slider].get(*layer), Notify::never);
}

// Hands both ends to the material in one call and then brings the two key rows in line; the tint
// row is left as it is.
void layer_keys_set(const MapKeys& keys) {
    material_map_keys_set(keys.from, keys.to);
    colour_rows_set_colour(row_key_from, keys.from);
    colour_rows_set_colour(row_key_to, keys.to);
}

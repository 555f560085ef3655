/*
 * Asks for the size and gaps of a layer, either for a new image or for the layer being edited.
 * Both entries fill one shared state and open the same window; the fields write into that state as
 * the user types, and accepting hands it to the tree or to the current layer. The state outlives
 * the window, which lets the dialog be reopened with its values and lets accept() close it before
 * using them. Width and height can be locked to a ratio, and the size fields count only when
 * fitting is not chosen.
 */
#include "materials/layers/placement_dialog.h"

#include "foundation/text/units.h"
#include "materials/layers/material_editor.h"
#include "render/preview/hit_records.h"
#include "render/preview/reshade.h"
#include "scene/material/accessors.h"
#include "scene/material/current.h"
#include "scene/material/placement.h"
#include "scene/material/textures.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/dialogs/kit.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/text/editing.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/palette_window.h"

#include <cmath>

namespace {

constexpr WindowId window = WindowId::map_placement;
constexpr int item_caption = 0, item_last_label = 5;
constexpr int item_lock = 10, item_fit = 20, item_typed = 30; ///< Each one's label is the next item.
constexpr int item_cancel = 70, item_ok = 71;
constexpr int item_width = 100, item_height = 101, item_gap_u = 102, item_gap_v = 103;
constexpr int field_characters = 5;

constexpr int lock_group = 9000, size_group = 8000;
enum SizeChoice { size_fitted, size_typed };

struct {
    LayerPlacement placement{.fit = true}; ///< Its two switches carry over to the next layer.
    // Stays at its last usable value while a size is zero or unreadable, so it can be divided by.
    double ratio = 1;                      ///< Of width to height.
    // For an existing layer just the name is filled in, for the caption.
    ChosenFile file;
    Size image;
    bool is_new = false;
    Widget width, height, gap_u, gap_v;
} state;

// Also turns away NaN, for which the comparison with 0 is false.
bool is_size(double value) {
    return value > 0 && std::isfinite(value);
}

void keep_ratio() {
    const LayerPlacement& placement = state.placement;
    // The quotient is tested as well, since two usable sizes can still divide to infinity or to
    // zero.
    if (is_size(placement.height) && is_size(placement.width / placement.height))
        state.ratio = placement.width / placement.height;
}

/// The field being typed in is left as it is, or a decimal point could never be entered.
void size_typed_in(const std::string& text, double& size, double& other, Widget other_field, double proportion) {
    // Unreadable text counts as 0 and is turned away, so the last good size stays in force while
    // the user is still typing. The partner's size is tested too, before either is changed.
    const double typed = scene_length_parse(text).value_or(0);
    if (!is_size(typed) || !is_size(typed * proportion))
        return;
    size = typed;
    // Unlocked, the other size stays and the ratio follows the two, ready for when the lock is
    // turned on.
    if (!state.placement.keep_aspect)
        return keep_ratio();
    // With a ratio of 2, a typed width of 30 gives a height of 30 * 0.5 = 15, and a typed height
    // of 10 gives a width of 20.
    other = typed * proportion;
    control_set_text(other_field, scene_length_format(other));
}

void on_width(const std::string& text) {
    size_typed_in(text, state.placement.width, state.placement.height, state.height, 1 / state.ratio);
}

void on_height(const std::string& text) {
    size_typed_in(text, state.placement.height, state.placement.width, state.width, state.ratio);
}

template <double LayerPlacement::*gap>
void on_gap(const std::string& text) {
    // Text that cannot be read leaves the gap as it was. Zero is a valid gap, so is_size() is not
    // asked.
    state.placement.*gap = scene_length_parse(text).value_or(state.placement.*gap);
}

void on_lock(int, bool on) {
    state.placement.keep_aspect = on;
    keep_ratio();
}

void on_size_choice(int choice, bool on) {
    // The group also reports the choice that goes off; acting on that would set the fields for the
    // wrong one.
    if (!on)
        return;
    state.placement.fit = choice == size_fitted;
    for (const Widget field : {state.width, state.height, state.gap_u, state.gap_v})
        control_enable(field, choice == size_typed);
    if (choice == size_typed && widget_list_focus_edge(state.width, ListEdge::first))
        item_select_all();
}

void add_layer() {
    // Looked up again on accepting, since the pick is not stored with the dialog's state. Without
    // a face, or if attaching fails, the material stays as it is.
    const std::optional<FaceHit> face = map_placement_face();
    const ChosenFile& file = state.file;
    if (!face || !tex_attach_to_face(file.name, file.folder.volume, file.folder.path, *face, state.placement))
        return;
    status_default();
    // It may cover a bump, a mirror or glass.
    reshade_remap_current();
    reshade_retrack_current();
    medit_follow_layers();
}

void resize_layer() {
    if (!material_cur_map())
        return;
    // Set before the placing, so that the layer is already free of its image's proportions when
    // the typed sizes are applied.
    if (!state.placement.keep_aspect)
        material_map_flag_set(MAP_FREE_ASPECT);
    tex_map_place(state.placement);
    medit_refresh();
}

void accept() {
    // Closing first brings the normal commands back and keeps the refresh that follows from
    // finding the dialog open. The state is not cleared by it, so the choice and the values below
    // still hold.
    map_placement_close();
    if (state.is_new)
        add_layer();
    else
        resize_layer();
}

void on_key(ToolWindow*, EvtCode key) {
    if (key == EVT_ENTER)
        accept();
    else if (key == EVT_ESCAPE)
        map_placement_close();
    else
        app_key_handler(key);
}

Widget build_field(int item, double value, void (*on_text)(const std::string&)) {
    const Widget field =
        control_build(window, {item, Control::number_field, {.max_length = field_characters + 1, .on_text = on_text}});
    control_set_text(field, scene_length_format(value));
    return field;
}

void build() {
    const Widget caption = control_build(window, {item_caption});
    if (const auto format = itf_item_message(window, item_caption))
        control_set_text(caption, msg_format(*format, state.file.name, state.image.width, state.image.height));
    for (int item = item_caption + 1; item <= item_last_label; ++item)
        control_build(window, {item});

    const LayerPlacement& placement = state.placement;
    state.width = build_field(item_width, placement.width, on_width);
    state.height = build_field(item_height, placement.height, on_height);
    state.gap_u = build_field(item_gap_u, placement.gap_u, on_gap<&LayerPlacement::gap_u>);
    state.gap_v = build_field(item_gap_v, placement.gap_v, on_gap<&LayerPlacement::gap_v>);
    controls_build(window, {
                               {item_cancel, Control::button, {.action = map_placement_close}},
                               {item_ok, Control::button, {.action = accept}},
                           });

    // The toggles come after the fields, because setting the size choice enables or greys them
    // through on_size_choice().
    toggle_add(lock_group, 0, window, item_lock + 1, item_lock, std::nullopt, on_lock);
    toggle_add(size_group, size_fitted, window, item_fit + 1, item_fit, std::nullopt, on_size_choice);
    toggle_add(size_group, size_typed, window, item_typed + 1, item_typed, std::nullopt, on_size_choice);
    toggle_group_exclusive(size_group);
    // The lock needs no notice, as keep_ratio() has already run; the size choice does, or the
    // fields would not match it on opening.
    toggle_set(lock_group, 0, placement.keep_aspect, ToggleNotify::never);
    toggle_set(size_group, placement.fit ? size_fitted : size_typed, true, ToggleNotify::always);
}

/// Opens it with the values as they stand.
void map_placement_dialog() {
    const auto close = [](ToolWindow*) { map_placement_close(); };
    // Opens only over the material editor. Reopening comes back through this function and builds
    // the fields from the state, so typed values are kept.
    if (palette_state() != PaletteId::material_editor ||
        !dialog_open_window(
            window, {.close_me = close, .close = close, .reopen = [](WindowId) { map_placement_dialog(); }}, on_key))
        return;
    keep_ratio();
    build();
    commands_enable_all(false);
}

void open_for(const ChosenFile& file, Size image, MapPair size, MapPair gap, bool is_new) {
    if (map_placement_is_open())
        return;
    state.file = file;
    state.image = image;
    state.is_new = is_new;
    // The two switches are read from the old placement before it is overwritten, while sizes and
    // gaps are those of this layer.
    state.placement = {size.u, size.v, gap.u, gap.v, state.placement.keep_aspect, state.placement.fit};
    map_placement_dialog();
}

} // namespace

void map_placement_new(const ChosenFile& file, Size image) {
    // One unit of length for each pixel to begin with: an image of 640 by 480 starts at that size,
    // with a ratio of 4 to 3.
    open_for(file, image, {double(image.width), double(image.height)}, {}, true);
}

void map_placement_edit() {
    if (const TexEntry* image = material_cur_tex())
        open_for({.name = image->name}, {image->width, image->height}, material_map_size_get(), material_map_gap_get(),
                 false);
}

void map_placement_close() {
    // The keyboard goes back to the palette that opened the dialog.
    if (!dialog_close_window(window))
        return;
    toggle_remove(lock_group, TOGGLE_ALL);
    toggle_remove(size_group, TOGGLE_ALL);
    commands_enable_normal();
}

bool map_placement_is_open() {
    return itf_window(window) != nullptr;
}

std::optional<FaceHit> map_placement_face() {
    const Material* material = material_cur_record();
    const std::optional<FaceHit> face = material ? picked_hit(material->pick) : std::nullopt;
    // A pick can be left on a surface of another material, and such a face does not count. The
    // record is read only once picked_hit() has given a face.
    return face && hit_record_get(material->pick).material == material_current() ? face : std::nullopt;
}

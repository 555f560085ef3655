/*
 * Shows the material's layers as rows and changes its property tree when one is dragged, deleted
 * or added. Rows index the result of medit_tree_layers(), and the material itself stores the
 * selected row. Moving and deleting both end in restacked(), which asks for re-shading and goes on
 * to medit_follow_layers(), so the list and the edited layer follow the changed tree. A new layer
 * needs a picked face first, then a readable image, and is handed to the placement dialog, which
 * attaches it.
 */
#include "materials/layers/layer_list.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "imagefiles/mif.h"
#include "materials/editing/tree_view.h"
#include "materials/layers/material_editor.h"
#include "materials/layers/placement_dialog.h"
#include "render/preview/hit_records.h"
#include "render/preview/reshade.h"
#include "scene/material/current.h"
#include "scene/material/textures.h"
#include "scene/stage/view.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/dialogs/status_bar.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/palettes.h"
#include "workbench/palette/scroll_list.h"

#include <algorithm>
#include <climits>

namespace {

constexpr WindowId window = WindowId::material_editor;
constexpr int item_new = 1, item_delete = 2, item_names = 11, item_bar = 12;

struct {
    ScrollList list;
    Widget delete_button;
} state;

int layer_count() {
    return static_cast<int>(medit_tree_layers().size());
}

/// The rows, from the first on, that are the user's chain at the root.
int movable_count() {
    // The walk down the child links ends at the first node that is not a layer, so the shader's
    // own images are not counted.
    int count = 0;
    for (const PropNode* node = material_cur_tree(); node && prop_is_layer(*node); node = node->child.get())
        count += node->as<MapNode>()->tex != nullptr;
    return count;
}

void select_layer(int row) {
    if (Material* material = material_cur_record())
        material->layer_sel = row;
    medit_follow_layers();
}

/// Another order may uncover or hide a bump, a mirror or glass.
void restacked(int selected_row) {
    reshade_remap_current();
    reshade_retrack_current();
    palette_changed();
    select_layer(selected_row);
}

// A drop below the user's chain lands on its last row: with three movable layers, row 5 becomes
// row 2. With none, the count of 0 makes the first test return before the tree is touched.
void move_layer(int from, int to) {
    to = std::min(to, movable_count() - 1);
    if (from >= movable_count() || to == from)
        return;
    // Taken before the unlinking, so both rows still mean the places the user saw.
    const std::vector<MapNode*> layers = medit_tree_layers();
    PropTree& root = material_cur_record()->tree;
    PropTree moved = prop_node_unlink(root, layers[from]);
    // Upwards, the layer takes over the link that holds the target; downwards, it goes into the
    // target's child link. With A, B, C, row 2 to 0 gives C, A, B, and row 0 to 2 gives B, C, A.
    prop_node_insert(to < from ? *prop_node_owner(root, layers[to]) : layers[to]->child, std::move(moved));
    restacked(to);
}

void delete_layer(const MapNode& layer) {
    Material& material = *material_cur_record();
    // Without one of its images the tree is no longer the shader's.
    if (!prop_is_layer(layer)) {
        material.shader.reset();
        material.picker.reset();
        material.shader_file.clear();
        material.shader_title.clear();
    }
    prop_node_unlink(material.tree, &layer);
    // Follows the unlinking, so that the flags are worked out from what remains in the tree.
    material_flags_update(material);
    restacked(0);
}

void ask_delete() {
    const PropRef asked_for = material_cur_map();
    if (!asked_for || map_placement_is_open())
        return;
    // Nothing brings the layer back, so Enter keeps it, as it may have been meant for the field behind.
    message_dialog({.message = Msg::ask_delete_layer,
                    .enter = DialogAnswer::refuse,
                    .on_answer = [asked_for](DialogAnswer answer) {
                        // The answer arrives through a callback, so the current layer is looked up
                        // again and must still be the one the question was about.
                        const MapNode* layer = material_cur_map();
                        if (answer == DialogAnswer::accept && layer && layer == asked_for.get())
                            delete_layer(*layer);
                    }});
}

/// Calls `visit(column, row)` for the pixels of the preview that are in a bitmap.
template <class Visit>
void each_pixel(const PixelBitmap& bitmap, Visit visit) {
    const PreviewFrame& frame = preview_frame();
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            if (bitmap.test(row * frame.width + column))
                visit(column, row);
}

/// Of the pixels that see a material directly, the hit of the one nearest to the middle of all that depend on it.
int central_hit(int material) {
    const PixelBitmap* bitmap = dependency_bitmap(material);
    if (!bitmap)
        return hit_none;
    // The first pass finds the box around all dependent pixels. Columns 10 to 20 and rows 4 to 8
    // give the middle (15, 6), from which pixel (12, 7) is 3 + 1 = 4 away.
    Point first{INT_MAX, INT_MAX}, last{0, 0};
    each_pixel(*bitmap, [&](int column, int row) {
        first = {std::min(first.x, column), std::min(first.y, row)};
        last = {std::max(last.x, column), std::max(last.y, row)};
    });

    int nearest = hit_none, least_distance = INT_MAX;
    each_pixel(*bitmap, [&](int column, int row) {
        const int distance = std::abs(column - (first.x + last.x) / 2) + std::abs(row - (first.y + last.y) / 2);
        // The bitmap also holds pixels that depend on the material indirectly; their own hit names
        // another material and is passed over. At equal distances the pixel met first stays.
        const int hit = distance < least_distance ? pixel_hit_index(column, row) : hit_none;
        if (hit != hit_none && hit_record_get(hit).material == material) {
            nearest = hit;
            least_distance = distance;
        }
    });
    return nearest;
}

/// Nothing, after an error message, when the file is of no use.
std::optional<Size> image_size(const ChosenFile& file) {
    // The later calls get the bare file name, so the folder has to be entered before them.
    const CurrentFolderGuard guard;
    if (!folder_change(file.folder.path))
        err_show(Error::folder_not_entered, file.folder.volume, file.folder.path);
    else if (!File::open(file.name))
        err_show(Error::image_not_found, file.name);
    else if (const auto size = mif_get_size(file.name))
        return size;
    else
        err_show(Error::image_unreadable, file.name);
    return std::nullopt;
}

} // namespace

void layer_list_build() {
    state.list.create({.window = window,
                       .names_item = item_names,
                       .bar_item = item_bar,
                       .count = layer_count,
                       .name = [](int row) { return medit_tree_layers()[row]->tex->name; },
                       .on_select = select_layer,
                       .on_double_click = map_placement_edit,
                       .on_move = move_layer,
                       .may_drag = [](int row) { return row == state.list.selected() && row < movable_count(); },
                       .edge_row_pause_ms = drag_rest_scroll_ms});
    controls_build(window, {
                               {item_new, Control::button, {.action = medit_new_layer}},
                               {item_delete, Control::button, {.keep = &state.delete_button, .action = ask_delete}},
                           });
}

void layer_list_fill() {
    const bool has_layer = material_cur_map() != nullptr;
    state.list.fill();
    state.list.select(has_layer ? material_cur_record()->layer_sel : -1);
    control_enable(state.delete_button, has_layer);
}

void medit_new_layer() {
    if (map_placement_is_open())
        return;
    // A pick that already lies on this material is kept, so the layer goes to that face; otherwise
    // the central pixel stands in for it.
    if (Material* material = material_cur_record(); material && !map_placement_face())
        material->pick = central_hit(material_current());
    if (!map_placement_face())
        return err_show(Error::material_not_in_view);

    status_help(Help::choose_layer_image);
    commands_enable_edit();
    const std::optional<ChosenFile> file = file_ask_image(Msg::title_choose_image);
    const std::optional<Size> size = file ? image_size(*file) : std::nullopt;
    // Comes before the test of the size, so that a cancelled or unreadable choice restores the
    // commands too, and before the placement dialog, which turns them off again.
    commands_enable_normal();
    status_default();
    if (size)
        map_placement_new(*file, *size);
}

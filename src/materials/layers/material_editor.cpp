/*
 * Runs the palette as a whole: opens and closes it, keeps its list, thumbnail and controls on one
 * layer, and holds the copy that Cancel returns to. Changes of selection or order pass through
 * medit_follow_layers(), which makes the material's selected layer the edited node before anything
 * is filled from it. The placement dialog depends on the layer shown here, so it is closed
 * whenever that layer changes or the palette goes.
 */
#include "materials/layers/material_editor.h"

#include "materials/editing/tree_view.h"
#include "materials/layers/layer_controls.h"
#include "materials/layers/layer_list.h"
#include "materials/layers/layer_thumbnail.h"
#include "materials/layers/placement_dialog.h"
#include "render/preview/hit_records.h"
#include "render/preview/reshade.h"
#include "scene/material/accessors.h"
#include "scene/material/current.h"
#include "scene/material/placement.h"
#include "scene/stage/view.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/palette_window.h"
#include "workbench/view/markers.h"
#include "workbench/view/picking.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

#include <utility>

namespace {

constexpr WindowId window = WindowId::material_editor;

// The layer is kept with its values so that medit_restore() can refuse to write them into a
// different one.
struct Snapshot {
    PropRef layer;
    MapParameters parameters;
};

struct {
    PropRef shown;
    Snapshot snapshot;
} state;

void edit_selected_node() {
    material_node_select(medit_tree_selected());
    material_node_update();
}

/// Back to the material's own palette, which then also opens when the material is next chosen.
void leave() {
    // Cleared here and not in medit_close(), so a palette closed by another route still counts as
    // the material's preferred one.
    if (Material* material = material_cur_record())
        material->editor_seen = false;
    medit_close();
    tool_leave();
    // That palette's Cancel must not take the layers away again.
    palette_snapshot();
}

// The application's keys come first; Escape leaves the palette only if they did not use it.
void on_key(ToolWindow*, EvtCode key) {
    if (!app_key_handler(key) && key == EVT_ESCAPE)
        leave();
}

void show_view_cursor(ToolWindow* view) {
    win_set_cursor(evt_key_ctrl() && view->client.contains(evt_mouse_last()) ? Cursor::four_arrows : Cursor::arrow);
}

void mark_origin() {
    const ViewPixel pixel = view_point_to_pixel(material_map_origin_get());
    // An origin outside the view is still marked, at the clamped pixel, and the alert tells that
    // the mark is not its true place.
    if (pixel.clamped)
        status_alert(Alert::origin_outside_view);
    marker_start(MarkerStyle::plus);
    marker_move(view_image_to_window(pixel.column, pixel.row));
}

bool medit_build() {
    if (!palette_window_open({.id = PaletteId::material_editor,
                              .window = window,
                              .close_box = [](ToolWindow*) { leave(); },
                              .keys = on_key}))
        return false;
    layer_list_build();
    layer_controls_build();
    win_on_idle(itf_window(window), layer_thumbnail_follow_mouse);
    win_on_idle(preview_window(), show_view_cursor);
    command_check(Command::material_editor, true);
    return true;
}

} // namespace

bool medit_open() {
    if (palette_state() != PaletteId::material_editor && !medit_build())
        return false;
    medit_follow_layers();
    pick_callbacks_set();
    // An open placement dialog has turned the commands off, and they must stay off until it
    // closes.
    if (!map_placement_is_open())
        commands_enable_normal();
    if (Material* material = material_cur_record())
        material->editor_seen = true;
    return true;
}

void medit_close() {
    map_placement_close();
    const WidgetSuspension no_flicker(WidgetSwitch::erase);
    layer_controls_close();
    win_on_idle(preview_window(), nullptr);
    win_set_cursor(Cursor::arrow);
    marker_stop();
    palette_window_close(window);
    command_check(Command::material_editor, false);
    pick_callbacks_set();
    state = {};
    // A layer left as the node being edited would bring this palette straight back.
    edit_selected_node();
}

void medit_refresh() {
    MapNode* layer = material_cur_map();
    // The dialog's values were meant for the layer that was shown.
    if (std::exchange(state.shown, layer).get() != layer)
        map_placement_close();

    const PaletteFilling filling;
    layer_controls_fill();
    layer_thumbnail_fill();
    if (layer)
        mark_origin();
    else
        marker_stop();
}

void medit_follow_layers() {
    // The order matters: the list, the controls and the snapshot all read the current layer, which
    // this call sets. The snapshot comes last, so Cancel returns to the layer as it was when it
    // was chosen.
    edit_selected_node();
    layer_list_fill();
    medit_refresh();
    medit_snapshot();
}

void medit_snapshot() {
    MapNode* layer = material_cur_map();
    // Copies just the MapParameters part of the layer, the same part that medit_restore() writes
    // back.
    state.snapshot = layer ? Snapshot{layer, *layer} : Snapshot{};
}

void medit_restore() {
    MapNode* layer = material_cur_map();
    if (!layer || layer != state.snapshot.layer.get())
        return;
    reshade_remap_current();
    reshade_retrack_current();
    static_cast<MapParameters&>(*layer) = state.snapshot.parameters;
    // The restored parameters may call for other material flags than the ones being undone.
    material_flags_update(*material_cur_record());
    medit_refresh();
    palette_changed();
}

void medit_anchor_pick(const HitRecord& hit, int column, int row) {
    MapNode* layer = material_cur_map();
    if (!layer)
        return;
    marker_move(view_image_to_window(column, row));
    // Orients the layer to the face first, then puts its origin at the picked point.
    tex_map_orient_to_face({.face = hit.polygon, .point = hit.hit_point}, *layer);
    material_map_origin_set(hit.hit_point);
}

/*
 * Remembers which palette is open and passes open, close, snapshot and restore on to its entry in
 * the installed table. Edits come in through palette_changed, which marks the scene and lets the
 * open palette decide what is computed again. When a material or node is chosen, its palette is
 * reopened first and the snapshot taken after that, since the snapshot routine is the one of the
 * palette then open.
 */
#include "workbench/palette/palettes.h"

#include "foundation/message_ids.h"
#include "foundation/messages.h"
#include "foundation/scoped_value.h"
#include "render/preview/reshade.h"
#include "scene/material/current.h"
#include "scene/material/material.h"
#include "scene/modified.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/window/window.h"
#include "workbench/hooks.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/materials_list.h"
#include "workbench/palette/tree_nodes.h"
#include "workbench/view/tools.h"

#include <algorithm>
#include <utility>

namespace {

struct {
    std::span<const PaletteRoutines> table;
    PaletteId open = PaletteId::none;
    void (*diverted_cancel)() = nullptr;
    GiveBack give_back = nullptr;
    bool advanced = false;
    bool shader_dropping = false;
} state;

// An id without an entry gives a record of null pointers, so callers test the routine they want
// and not the lookup.
PaletteRoutines routines_of(PaletteId id) {
    const auto found = std::ranges::find(state.table, id, &PaletteRoutines::id);
    return found != state.table.end() ? *found : PaletteRoutines{};
}

/// The shader's panel, or the palette of the node being edited.
void open_surface_palette() {
    // A node kind without a palette gives PaletteId::none; unless the table has an entry for that,
    // nothing opens and the present palette stays.
    const Material* material = material_cur_record();
    if (material && material->shader && !state.advanced)
        palette_open(PaletteId::shader_panel);
    else if (const PropNode* node = material_cur_node())
        palette_open(palette_for_node_kind(node->kind));
}

} // namespace

void palettes_install(std::span<const PaletteRoutines> table) {
    state.table = table;
}

PaletteId& palette_state() {
    return state.open;
}

void palette_open(PaletteId id) {
    if (const auto open = routines_of(id).open)
        open();
}

void palette_close() {
    // Runs while the palette still has its window. The pointer is taken out before the call, so it
    // cannot run a second time.
    if (const auto give_back = std::exchange(state.give_back, nullptr))
        give_back();
    if (const auto close = routines_of(state.open).close)
        close();
    // palette_window_close has often done this already; here it also covers an id that has no
    // close routine.
    state.open = PaletteId::none;
}

GiveBack palette_lend(GiveBack give_back) {
    return std::exchange(state.give_back, give_back);
}

void palette_snapshot() {
    if (const auto snapshot = routines_of(state.open).snapshot)
        snapshot();
    else
        material_snapshot_take();
}

void palette_cancel() {
    if (state.diverted_cancel)
        state.diverted_cancel();
    else if (const auto restore = routines_of(state.open).restore)
        restore();
}

void palette_cancel_divert(void (*restore)()) {
    state.diverted_cancel = restore;
}

bool& palette_filling() {
    static bool filling = false;
    return filling;
}

void palette_changed() {
    if (palette_filling())
        return;
    // Also when no pixel shows the edit.
    scene_modified() = true;
    // The default also serves when no palette is open: the edit then counts as one of the current
    // material.
    switch (state.open) {
    case PaletteId::background: reshade_add_bitmap(&background_bitmap()); break;
    case PaletteId::lights:
    case PaletteId::preferences:
    case PaletteId::viewpoints: reshade_all_materials(); break;
    case PaletteId::atmosphere: reshade_all(); break;
    default: reshade_current_material();
    }
}

void palette_adjusted() {
    // Holds the modified mark at its present value, so what palette_changed writes into it is
    // undone at the end of the scope.
    const ScopedValue kept(scene_modified(), scene_modified());
    palette_changed();
}

PaletteId palette_for_node_kind(PropKind kind) {
    switch (kind) {
    case PropKind::leaf: return PaletteId::material_colour;
    case PropKind::magicmap: return PaletteId::material_editor;
    default: return PaletteId::none;
    }
}

bool palette_reopen_material() {
    // While faces are being assigned, choosing a material only says which one they will get.
    if (state.open == PaletteId::material_assign) {
        material_snapshot_take();
        return true;
    }
    if (!tool_select(ViewTool::material))
        return false;

    const Material* material = material_cur_record();
    // A material with editor_seen gets the editor even while a shader is being dropped; the drop
    // closes the palette only for the others.
    if (material && material->editor_seen)
        palette_open(PaletteId::material_editor);
    else if (state.shader_dropping)
        palette_close();
    else
        open_surface_palette();
    return true;
}

void palette_follow_material(int material) {
    const int previous = material_current();
    // Raised while the old material is still the current one.
    workbench_hooks().on_material_leaving();
    material_select(material);
    material_node_select(medit_tree_selected());
    material_node_update();
    palette_reopen_material();
    // Choosing the same material again, as a forced selection does, keeps the old snapshot, so
    // Cancel still goes back to the values before the edits.
    if (material != previous)
        palette_snapshot();
    angle_slider_refresh();
    material_menu_check();
}

void palette_follow_node(bool take_snapshot) {
    material_node_update();
    palette_reopen_material();
    if (take_snapshot)
        palette_snapshot();
}

bool& palette_shader_dropping() {
    return state.shader_dropping;
}

bool palette_set_title(ToolWindow* window) {
    const Material* material = material_cur_record();
    if (!win_is_open(window) || !material)
        return false;
    // A material "Gold" with the shader title "Marble" gives "Gold:Marble"; without a shader title
    // it is just "Gold".
    win_set_title(window, material->name + (material->shader_title.empty() ? "" : ":" + material->shader_title));
    return true;
}

bool advanced_mode() {
    return state.advanced;
}

void advanced_mode_toggle() {
    state.advanced = !state.advanced;
    msg_format(state.advanced ? Msg::advanced_mode_on : Msg::advanced_mode_off);
    status_message({.beep = true, .temporary = true});
    // The mode has already changed, so the choice made after closing follows the new one. Closing
    // first also removes the old palette when the new choice has none to open.
    if (state.open == PaletteId::material_colour || state.open == PaletteId::shader_panel) {
        palette_close();
        open_surface_palette();
    } else if (state.open == PaletteId::material_editor) {
        // It lists the shader's own images in advanced mode only.
        palette_open(state.open);
    }
}

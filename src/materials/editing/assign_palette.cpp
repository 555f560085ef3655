/*
 * Runs a face-painting tool through callbacks that share one state record: holding the mouse adds
 * the face under it, may grow the region, and redraws the chequers, the count and the Assign
 * button. Assigning takes two steps. The button puts up a modeless question and gives the mouse
 * back to ordinary picking; the answer arrives later in affect_sl, which resumes painting and then
 * reassigns the faces. Each reassignment is recorded so that cancelling can undo it, until a
 * material is deleted or the palette closes.
 */
#include "materials/editing/assign_palette.h"

#include "foundation/errors.h"
#include "materials/editing/face_selection.h"
#include "materials/editing/reassign.h"
#include "scene/material/current.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/window/events.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/controls.h"
#include "workbench/palette/materials_list.h"
#include "workbench/palette/palette_window.h"
#include "workbench/view/overlay.h"
#include "workbench/view/picking.h"
#include "workbench/view/preview_window.h"

#include <utility>

namespace {

constexpr WindowId window = WindowId::material_assign;
constexpr int item_count_caption = 10, item_count = 11, item_assign = 30, item_new = 40, item_delete = 50;
constexpr int mode_group = 4000;

/// The label of a mode is the item of twice its number, and its radio button the next.
enum class Mode { one_face, smooth_region, connected_region };
constexpr int mode_count = 3;

/// How far a region's neighbouring normals may differ: about 8 and 37 degrees, and any angle.
constexpr double smooth_cosine = 0.99, blunt_cosine = 0.8, any_cosine = 0;

struct {
    // Kept when the palette closes, which then opens again in the mode last used.
    Mode mode = Mode::one_face;
    FaceSelection selection;
    int last_face = -1; ///< A drag that stays on one face does nothing more.
    // True while the question is up, so that closing the palette can take it down too.
    bool asking = false;
    /// The assignments since the palette opened, to take back in the reverse order.
    std::vector<Reassignment> given;
    Widget count, assign;
} state;

void medit_assign_show_selection() {
    state.selection.show();
}

/// A selection is a modal edit: it holds indices of faces, which nothing may replace under it.
void show_state() {
    control_set_text(state.count, std::to_string(state.selection.faces().size()));
    control_enable(state.assign, !state.selection.empty());
    if (state.selection.empty())
        commands_enable_normal();
    else
        commands_enable_edit();
}

// The button that goes off is ignored: the one that goes on sets the mode.
void medit_assign_on_mode(int value, bool on) {
    if (on)
        state.mode = static_cast<Mode>(value);
}

/// Alt picks through glass, but it also narrows a connected region, which must work on opaque faces too.
std::optional<int> face_under_mouse() {
    const Pick pick = pick_hit_at_window(widget_mouse_position());
    // The hit record of the pixel itself is used only when the ordinary pick finds nothing and Alt
    // is down.
    const bool opaque = pick.index == pick_nothing && evt_key_alt();
    const auto hit = picked_hit(opaque ? pixel_hit_index(pick.column, pick.row) : pick.index);
    return hit ? std::optional(hit->face) : std::nullopt;
}

void medit_assign_on_pick(Widget) {
    const std::optional<int> face = face_under_mouse();
    // The face is remembered even if the selection then refuses it. With faces 4, 4, 7, 4 under
    // the mouse, only the second 4 is skipped.
    if (!face || std::exchange(state.last_face, *face) == *face)
        return;
    // A face that is refused, being selected already or of another material, grows nothing. One
    // that is taken grows the region from every face not yet examined, including those added
    // singly before the mode changed.
    if (state.selection.add(*face)) {
        if (state.mode == Mode::smooth_region)
            state.selection.grow(smooth_cosine);
        else if (state.mode == Mode::connected_region)
            state.selection.grow(evt_key_alt() ? blunt_cosine : any_cosine);
    }
    medit_assign_show_selection();
    show_state();
}

void mouse_selects_faces() {
    pick_callbacks_clear();
    pick_callbacks_replace({.press = [](Widget) { state.last_face = -1; }, .hold = medit_assign_on_pick});
}

/// Unlike the usual pick, one on the background does not leave the tool.
void medit_assign_on_release(Widget) {
    if (const auto material = pick_pressed_material())
        materials_list_select(*material, true);
    pick_highlight_clear();
}

// The caller must have made sure of a selection and of a current material: the source is read from
// the first selected face.
void assign_selection() {
    int target = material_current();
    const int source = state.selection.material();
    if (target == source)
        return status_alert(Alert::faces_have_material);
    // Only a target that has a database is restricted: its number must then equal that of the
    // faces' present material.
    const int database = material_database(target);
    if (database >= 0 && database != material_database(source))
        return err_show(Error::material_of_other_database);

    // The faces are a view into the selection, so they must be handed over before it is cleared.
    state.given.push_back(material_reassign(state.selection.faces(), target));
    medit_assign_clear();
    materials_list_rebuild(state.given.back().target);
}

// The question is modeless, so by now the palette may have closed, the selection may be empty or
// the material gone. All three are tested again. Painting resumes whatever the answer was.
void affect_sl(DialogAnswer answer) {
    state.asking = false;
    if (palette_state() != PaletteId::material_assign)
        return;
    mouse_selects_faces();
    if (answer == DialogAnswer::accept && !state.selection.empty() && material_cur_record())
        assign_selection();
}

void medit_assign_affect() {
    if (state.selection.empty()) {
        msg_format_help(Help::select_faces_first);
        return status_message(status_as_alert);
    }
    if (!message_dialog({.message = Msg::ask_assign_faces, .on_answer = affect_sl, .modeless = true}))
        return;
    state.asking = true;
    pick_callbacks_set();
    // Has to follow the restoring of the usual callbacks, since it replaces one of them.
    widget_on_release(preview_widget(), medit_assign_on_release);
}

void medit_assign_new_material() {
    if (!material_table_has_room(1))
        return err_show(Error::scene_full);
    if (material_count() == 0) {
        msg_format_help(Help::no_scene_for_material);
        return status_message(status_as_alert);
    }
    Material& material = material_table_grow(1).front();
    // Black would hide the faces that it is given.
    material.tree = prop_leaf_plain_grey();
    // The count already includes the new material: after four others it is named with 5, and its
    // index, selected below, is 4.
    material.name = (msg_text(Msg::material_stem) + std::to_string(material_count())).substr(0, material_name_max);
    materials_list_rebuild(material_count() - 1);
    show_state();
}

void medit_assign_delete_material() {
    const Material* material = material_cur_record();
    if (!material)
        return;
    // Only a material without faces can go, so no face is left pointing at it.
    if (material->face_count > 0) {
        err_format(Error::material_has_faces);
        return status_message(status_as_alert);
    }
    // Deleting renumbers the materials, which assignments were told by.
    state.given.clear();
    material_delete(material_current());
    materials_list_rebuild(0);
    show_state();
}

} // namespace

void medit_assign_open() {
    if (!palette_window_open({.id = PaletteId::material_assign, .window = window}))
        return;
    for (int mode = 0; mode < mode_count; ++mode)
        toggle_add(mode_group, mode, window, 2 * mode, 2 * mode + 1, std::nullopt, medit_assign_on_mode);
    toggle_group_exclusive(mode_group);
    toggle_enable(mode_group, TOGGLE_ALL, true);
    // Lights the button of the kept mode without calling back.
    toggle_set(mode_group, static_cast<int>(state.mode), true, ToggleNotify::never);
    controls_build(window, {
                               {item_count_caption, Control::label},
                               {item_assign, Control::button, {.keep = &state.assign, .action = medit_assign_affect}},
                               {item_new, Control::button, {.action = medit_assign_new_material}},
                               {item_delete, Control::button, {.action = medit_assign_delete_material}},
                           });
    state.count = itf_item_control(window, item_count, WidgetType::label, "");
    widget_show(state.count, true);
    // Writes to the count label and the Assign button, so both must exist by now.
    show_state();

    mouse_selects_faces();
    // The highlight of a material leaves the bare image behind.
    pick_on_end(medit_assign_show_selection);
    status_help(Help::click_faces);
}

void medit_assign_clear() {
    if (state.selection.empty())
        return;
    // A fresh selection also starts its flood fill from the beginning again.
    state.selection = {};
    state.last_face = -1;
    // The chequers were drawn over the view, so the plain rows are put back.
    view_blit_rows();
    show_state();
}

void medit_assign_cancel() {
    medit_assign_clear();
    if (state.given.empty())
        return;
    const Reassignment& first = state.given.front();
    // Worked out before the loop, which destroys the record that it is read from.
    const int current = first.join ? first.join->from : first.target;
    for (; !state.given.empty(); state.given.pop_back())
        material_reassign_undo(state.given.back());
    materials_list_rebuild(current);
    show_state();
}

void medit_assign_close() {
    // The flag is cleared before the dialog is asked to close, so a call that comes back here does
    // not ask twice.
    if (std::exchange(state.asking, false))
        itf_request_close(WindowId::message_dialog);
    // Forgets the record without undoing anything: the faces keep their new materials. Cancelling
    // must therefore come before closing.
    state.given.clear();
    medit_assign_clear();
    pick_on_end(nullptr);
    pick_callbacks_clear();
    pick_callbacks_set();
    toggle_remove(mode_group, TOGGLE_ALL);
    palette_window_close(window);
    status_default();
}

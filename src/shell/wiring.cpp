/*
 * Fills the hook tables of the foundation, toolkit, scene, render and workbench layers, then hands
 * over the palette table and the interface's option keywords. Control later comes back through
 * these entries: a lower layer calls its hook, and the function set here passes the call on to the
 * shell, the workbench or the material windows. Most entries are plain forwards; the few functions
 * with logic of their own choose a receiver by the open palette or by flags.
 */
#include "shell/wiring.h"

#include "cadimport/commands.h"
#include "foundation/errors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "materials/colour/colour_picker.h"
#include "materials/editing/assign_palette.h"
#include "materials/editing/colour_palette.h"
#include "materials/editing/place_controls.h"
#include "materials/editing/tree_view.h"
#include "materials/layers/material_editor.h"
#include "materials/panels/shader_panel.h"
#include "platform/dialogs.h"
#include "render/hooks.h"
#include "render/preview/hit_records.h"
#include "render/preview/reshade.h"
#include "scene/files/option_keywords.h"
#include "scene/geometry/databases.h"
#include "scene/hooks.h"
#include "scene/shader/catalogue.h"
#include "shell/app/commands.h"
#include "shell/app/document.h"
#include "shell/preferences/preferences.h"
#include "shell/preferences/preferences_window.h"
#include "shell/rendering/job.h"
#include "shell/rendering/render_dialog.h"
#include "shell/staging/atmosphere_palette.h"
#include "shell/staging/background_palette.h"
#include "shell/staging/lights/lights_palette.h"
#include "shell/staging/viewpoints/viewpoints_palette.h"
#include "toolkit/dialogs/error_window.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/hooks.h"
#include "toolkit/interface/loader.h"
#include "toolkit/interface/positions.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"
#include "toolkit/window/fonts.h"
#include "workbench/hooks.h"
#include "workbench/menus/hidden_menus.h"
#include "workbench/palette/materials_list.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/keys.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

namespace {

// Each row names a palette and then its open, close, snapshot and restore routines, with null
// where there is none. Rows without a snapshot can still have a restore: material_cancel serves
// three of them, among them the row for no open palette. The lambdas are there because a plain
// function pointer carries no default arguments and must match the result type, while a call
// inside a lambda is free of both. The table has static storage, so a pointer to it stays good
// after installation.
constexpr PaletteRoutines palette_table[] = {
    // The scene's palettes
    {PaletteId::lights, lights_palette_open, lights_palette_close, lights_palette_snapshot, lights_palette_restore},
    {PaletteId::background, background_palette_open, background_palette_close, background_palette_snapshot,
     background_palette_restore},
    {PaletteId::atmosphere, atmosphere_palette_open, atmosphere_palette_close, atmosphere_palette_snapshot,
     atmosphere_palette_restore},
    {PaletteId::viewpoints, viewpoint_window_open, viewpoint_window_close, viewpoint_window_snapshot,
     viewpoint_window_restore},

    // The material palettes, and the Cancel of the current material while no palette is open
    {PaletteId::none, nullptr, nullptr, nullptr, material_cancel},
    {PaletteId::material_colour, [] { medit_colour_open(); }, medit_colour_close, nullptr, material_cancel},
    {PaletteId::material_editor, [] { medit_open(); }, medit_close, medit_snapshot, medit_restore},
    {PaletteId::material_assign, medit_assign_open, medit_assign_close, nullptr, medit_assign_cancel},
    {PaletteId::shader_panel, shader_panel_open_current, shader_panel_close, nullptr, material_cancel},

    // Dialogs
    {PaletteId::preferences, preferences_window_open, preferences_window_close, preview_settings_keep,
     preview_settings_swap},
    {PaletteId::render_dialog, render_dialog_open, render_dialog_close, render_dialog_snapshot, render_dialog_cancel},
};

// Brings everything that shows text into line with the catalogue just loaded. The dialog language
// and the menus are changed first and the hidden menus are then rebuilt from scratch. Reopening
// the windows comes last, so that they open with all of this in place, and is left out unless a
// catalogue was replaced.
void texts_follow_catalogue(bool replaced) {
    platform::set_dialog_language(msg_text(Msg::dialog_language));
    menu_file_read(msg_language());
    hidden_menus_reset();
    hidden_menus_build();
    hidden_menus_reshow();
    status_clear();
    if (replaced)
        itf_reopen_all();
}

/// Ctrl and the button on the view: moves the anchor of the layer being edited, or the origin of the textures.
void ctrl_picked(const HitRecord& hit, int column, int row) {
    // An open material editor takes the pick, with the pixel as well as the hit. Otherwise only
    // the hit counts, and the palette's background is refreshed only if medit_place_origin reports
    // true.
    if (palette_state() == PaletteId::material_editor)
        medit_anchor_pick(hit, column, row);
    else if (medit_place_origin(hit))
        palette_refresh_background();
}

// The overloads of wire differ in the type of the hook table, so the argument alone decides which
// one runs.
void wire(FoundationHooks& hooks) {
    hooks.on_catalogue_loaded = texts_follow_catalogue;
    error_sink_install(&error_window_sink());
}

void wire(ToolkitHooks& hooks) {
    hooks.on_command = [](Command command) { do_command(command); };
    hooks.on_key_unused = [](EvtCode key) { app_key_handler(key); };
    hooks.on_file_dropped = scene_open_dropped;
}

/// Asks the preview for the work that an edit of the scene needs.
void scene_changed(int what) {
    // The argument is a set of flags and one edit may carry several. The reshading gets them all,
    // whereas the palette hears of the edit only when CHANGED_LOOK is among them.
    reshade_follow_edit(what);
    if (what & CHANGED_LOOK)
        palette_changed();
}

void wire(SceneHooks& hooks) {
    // Goes through scene_changed rather than straight to the reshading, since the open palette may
    // have to follow the edit too.
    hooks.on_scene_changed = scene_changed;
    hooks.on_scene_named = preview_window_title;
    hooks.on_shader_doc_freed = shader_panel_close_doc;
}

/// The option keywords that set the interface: the windows' places, the fonts, the language, the picker's mode.
void add_interface_keywords() {
    // Static, so that the entries remain in place after this function returns. Each keyword's
    // handler takes its values as typed parameters, and the lambdas adapt those to calls of
    // another shape, such as the assignment through itfnum().
    static const OptionKeyword entries[] = {
        option_keyword("itf",
                       [](int id, int x, int y, int width, int height, int open) {
                           // The values 3, 10, 20, 300, 200, 1 store for window 3 a place at (10,
                           // 20), a size of 300 by 200, and the open state. Any last value but 0
                           // counts as open.
                           itf_saved_set(static_cast<WindowId>(id), {x, y, width, height}, open != 0);
                       }),
        option_keyword("itfnum", [](int number) { itfnum() = number; }),
        option_keyword("def_langue", prefs_language_by_index),
        option_keyword("langue", prefs_language_by_name),
        option_keyword("picker_mode", [](int kind) { colour_picker_mode(kind); }),
        option_keyword("win_big_font", font_set_big),
        option_keyword("win_small_font", font_set_small),
    };
    option_keywords_extend(entries);
}

void wire(RenderHooks& hooks) {
    // Turns the renderer's yes or no into a row style, so the render layer need not know how the
    // materials list marks its rows.
    hooks.on_material_seen = [](int material, bool seen) {
        materials_list_row_style(material, seen ? RowStyle::seen : RowStyle::unseen);
    };
    hooks.on_rows_shown = view_show_rows;
    hooks.on_frame_resized = preview_window_follow_frame;
}

void wire(WorkbenchHooks& hooks) {
    hooks.on_material_leaving = medit_tree_close;
    hooks.on_ctrl_pick = ctrl_picked;
}

} // namespace

void wiring_install() {
    // A further hook table needs both an overload of wire and a call here; without the call its
    // hooks are not set by this function.
    wire(foundation_hooks());
    wire(toolkit_hooks());
    wire(scene_hooks());
    wire(render_hooks());
    wire(workbench_hooks());
    palettes_install(palette_table);
    add_interface_keywords();
}

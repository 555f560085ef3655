#include "shell/app/document.h"

#include "cadimport/commands.h"
#include "cadimport/dxf/dialog.h"
#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/file_types.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "materials/library/preview_recompute.h"
#include "render/preview/reshade.h"
#include "render/trace/kernels.h"
#include "render/trace/octree.h"
#include "scene/files/option_reader.h"
#include "scene/files/option_writer.h"
#include "scene/files/scene_load.h"
#include "scene/files/versions.h"
#include "scene/geometry/databases.h"
#include "scene/geometry/geometry.h"
#include "scene/material/material.h"
#include "scene/material/textures.h"
#include "scene/modified.h"
#include "scene/stage/camera.h"
#include "scene/stage/environment.h"
#include "scene/stage/lights.h"
#include "scene/stage/render_settings.h"
#include "scene/stage/viewpoints.h"
#include "shell/app/clipboard.h"
#include "shell/staging/zoom/zoom_tool.h"
#include "toolkit/dialogs/dialogs.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/cursors.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/materials_list.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/picking.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

namespace {

/// Where Open starts after New: the folder of the scene that was open.
std::string last_scene_folder;

/// Memory that has run out is no fault of the file, and nothing can go on without it.
bool ends_the_program(const FatalError& error) {
    using enum Error;
    return error.number == swap_write_failed || error.number == out_of_memory || error.number == swap_file_failed;
}

/// True when a CAD file was among them. A DXF file then still waits in its dialog, behind the palette. `settle` runs
/// before the view is made anew, told whether a CAD file was among them.
bool load_and_show_pushed(const std::function<void(bool imported)>& settle = {}) {
    // Reading serves events: no palette or pick may reach the scene while it grows.
    tool_save();
    pick_callbacks_clear();
    bool imported = false;
    {
        const CommandsSuspended suspended;
        imported = scene_load_pushed_given().value_or(false);
    }
    if (settle)
        settle(imported);
    preview_recompute(ToolAfter::dropped);
    tool_reset();
    commands_enable_normal();
    return imported;
}

/// The first database that the option file names which the scene holds already.
std::optional<std::string> database_loaded_again(const Folder& folder, const std::string& name) {
    const CurrentFolderGuard guard;
    if (!folder_change(folder.path))
        return std::nullopt;
    for (const std::string& named : opt_databases_named(name))
        for (const DatabaseRecord& record : databases())
            if (file_is_same(named, path_join(record.folder, record.name)) ||
                file_is_same(named, path_join(record.saved_folder, record.saved_name)))
                return named;
    return std::nullopt;
}

void open_file(const Folder& folder, const std::string& name) {
    if (const std::optional<std::string> loaded = database_loaded_again(folder, name)) {
        err_show(Error::database_already_open, path_name(*loaded));
        return;
    }
    // An option file whose model failed to load must not be the one that Save replaces.
    if (db_count() == 0)
        scene_opt_name().clear();
    // Pictures land beside the scene, and under its name, whatever a file that fails to open said.
    const Folder document = folder_get(FolderKind::document);
    const RenderSettings settings = render_settings();
    const int databases_before = db_count();
    folder_set_document(folder);
    opt_push(name);
    load_and_show_pushed([&](bool imported) {
        if (imported || db_count() > databases_before)
            return;
        folder_set_document(document);
        if (databases_before > 0)
            render_settings() = settings;
    });
    dxf_dialog_to_front();
}

/// Asks before a save replaces a file that another program has saved since this one read or wrote it. The save
/// dialog's own question does not tell that.
bool may_replace(const std::vector<std::string>& paths) {
    std::string changed;
    for (const std::string& path : paths)
        if (file_version_changed(path))
            changed += (changed.empty() ? "'" : ", '") + path_name(path) + "'";
    return changed.empty() || dialog_confirm(Msg::ask_replace_changed_file, changed);
}

bool save_with(const std::function<bool()>& write) {
    const BusySection section;
    const BusyCursor cursor;
    const CommandsSuspended suspended;
    msg_format(Msg::saving_scene);
    status_message({.alert = true});
    const bool saved = write();
    status_default();
    if (saved)
        status_alert(Alert::scene_saved);
    return saved;
}

} // namespace

void scene_reset() {
    scene_render_caches_free();
    octree_free_all();
    normal_cache_reset();

    materials_reset();
    materials_list_fill();
    clipboard_forget_images();
    tex_free_all();
    if (db_count() > 0)
        last_scene_folder = databases().front().folder;
    databases_reset();
    app_stores_create();
    scene_opt_name().clear();

    zoom_undo();
    camera_reset();
    viewpoints_reset();
    viewpoints_name_defaults();
    lights_reset();
    ambient_colour_reset();
    background_reset();
    atmosphere_reset();
    fog_boxes_free();
    render_settings_reset();
    shading_switches_reset();

    folder_document_reset();
    preview_window_title("");
    scene_modified() = false;
}

std::optional<bool> scene_load_pushed_given(CadImport import_cad) {
    const bool empty_before = db_count() == 0;
    try {
        return scene_load_pushed(import_cad ? import_cad : cad_import_named);
    } catch (const FatalError& error) {
        if (ends_the_program(error))
            throw;
        // Half a scene would be taken for the whole; a scene that was there before keeps what it had. The palette
        // goes first, as in scene_clear.
        if (empty_before) {
            palette_close();
            scene_reset();
        }
        err_show(error);
        return std::nullopt;
    }
}

void scene_clear() {
    // The palette goes first: closing it may still look at the scene.
    palette_close();
    scene_reset();
    preview_recompute(ToolAfter::dropped);
    tool_reset();
}

void scene_offer_save(SaveOccasion occasion, std::function<void()> proceed) {
    if (!scene_modified() || db_count() == 0) {
        proceed();
        return;
    }
    const auto answered = [proceed](QuestionAnswer answer) {
        if (answer == QuestionAnswer::discard || (answer == QuestionAnswer::save && scene_save()))
            proceed();
    };
    if (question_dialog(
            {.message = Msg::ask_save_scene, .quitting = occasion == SaveOccasion::quitting, .on_answer = answered}))
        win_beep();
}

void scene_new_command() {
    scene_offer_save(SaveOccasion::replacing, scene_clear);
}

bool scene_replace_confirm() {
    if (!scene_accepts_more()) {
        status_alert(Alert::cannot_add_to_scene);
        return false;
    }
    bool confirmed = db_count() == 0;
    if (!confirmed)
        message_dialog({.message = Msg::ask_add_to_scene,
                        .on_answer = [&](DialogAnswer answer) { confirmed = answer == DialogAnswer::accept; },
                        .wait = true});
    return confirmed;
}

void scene_open_command() {
    if (!scene_replace_confirm())
        return;
    // With a scene open, the dialog starts in its folder, and proposes nothing: what is opened is added to it.
    const std::string folder = db_count() == 0 ? last_scene_folder : databases().front().folder;
    if (const auto file =
            file_ask_open(Msg::title_open, db_count() == 0 ? OpenType::options : OpenType::merged_options, {}, folder))
        open_file(file->folder, file->name);
}

void scene_open_dropped(const std::string& path) {
    const std::string folder = path_folder(path), name = path_name(path);
    if (command_is_enabled(Command::open) && file_is_openable(name) && scene_replace_confirm() &&
        folder_change(folder)) {
        file_dialog_scene_opened(folder);
        open_file({folder}, name);
    }
}

void scene_open_pushed() {
    // A model that comes straight from a CAD program has yet to be framed.
    if (load_and_show_pushed() && db_count() > 0)
        tool_select(ViewTool::viewpoints);
    dxf_dialog_to_front();
}

bool scene_save() {
    if (db_multi())
        return scene_save_as();
    return may_replace(scene_files_written()) && save_with(scene_write_files);
}

bool scene_save_as() {
    const auto file = db_count() > 0
                          ? file_ask_save(Msg::title_save_as, databases().front().name, databases().front().folder)
                          : std::nullopt;
    return file && may_replace(scene_files_written_as(file->folder.path, file->name)) &&
           save_with([&] { return scene_write_files_as(file->folder.path, file->name); });
}

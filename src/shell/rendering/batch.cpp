#include "shell/rendering/batch.h"

#include "cadimport/commands.h"
#include "foundation/errors.h"
#include "foundation/files/file_types.h"
#include "foundation/files/path.h"
#include "foundation/message_ids.h"
#include "foundation/scoped_value.h"
#include "render/flags.h"
#include "scene/files/option_reader.h"
#include "scene/files/option_writer.h"
#include "scene/files/scene_load.h"
#include "shell/app/document.h"
#include "shell/rendering/job.h"
#include "shell/rendering/render_dialog.h"
#include "toolkit/dialogs/error_window.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/menu/menus.h"
#include "workbench/view/picking.h"
#include "workbench/view/tools.h"

#include <optional>
#include <string>
#include <utility>

namespace {

struct {
    /// The first drawing of the scene being loaded that was not imported, and why.
    std::optional<std::pair<std::string, UnattendedImport>> drawing_left;
} batch;

/// No dialog may wait for an answer while the batch goes on without it.
void import_for_batch(int /*still_pending*/, const std::string& name) {
    const UnattendedImport result = cad_import_unattended(name);
    if (result != UnattendedImport::imported && !batch.drawing_left)
        batch.drawing_left = {name, result};
}

/// The scene gets no preview, so no tool may work on it. False when a file was damaged or a drawing could not be
/// imported, which has been reported.
bool job_file_load(const Folder& folder, const std::string& name) {
    scene_clear();
    tool_save();
    pick_callbacks_clear();
    const CommandsSuspended suspended;
    folder_set_document(folder);
    opt_push(name);
    batch.drawing_left.reset();
    if (!scene_load_pushed_given(import_for_batch))
        return false;
    if (!batch.drawing_left)
        return true;
    const auto& [drawing, result] = *batch.drawing_left;
    err_show(result == UnattendedImport::would_replace ? Error::scene_left_out_replacing
                                                       : Error::scene_left_out_drawing,
             name, drawing);
    return false;
}

/// Nobody is expected to watch an unattended batch: its errors go away by themselves, and a damaged scene is passed
/// over for the next one.
void batch_render(const Folder& folder, const std::vector<std::string>& batch_files, bool unattended) {
    for (const std::string& name : batch_files) {
        const ScopedValue running(err_window_unattended(), unattended);
        if (!job_file_load(folder, name))
            continue;
        render_wait() = &name == &batch_files.back();
        render_to_file(RenderJob::marked_viewpoints);
        if (render_flags().render_stop)
            break;
    }
    scene_clear();
}

std::vector<std::string> job_folder_collect(const Folder& folder) {
    std::vector<std::string> names;
    const auto collect = [&](const std::string& path) {
        if (file_is_scene(path) && names.size() < BATCH_FILES_MAX)
            names.push_back(path_name(path));
    };
    folder_walk(folder.path, collect, Walk::flat);
    return names;
}

bool job_file_rewrite(const ChosenFile& file, const RenderSettings& settings) {
    const ScopedValue in_force(render_settings(), settings);
    return folder_change(file.folder.path) && opt_rewrite_render(file.name);
}

} // namespace

void job_render_option_file() {
    if (!render_may_start())
        return;
    if (const auto file = file_ask_open(Msg::title_render_file, OpenType::options))
        scene_offer_save(SaveOccasion::replacing, [file] { batch_render(file->folder, {file->name}, false); });
}

void job_render_folder() {
    const auto folder =
        render_may_start() ? file_ask_folder(Msg::title_render_folder, FolderPurpose::render_batch) : std::nullopt;
    if (!folder)
        return;
    const std::vector<std::string> names = job_folder_collect(*folder);
    if (names.empty())
        err_show(Error::no_option_file_in_folder);
    else
        scene_offer_save(SaveOccasion::replacing, [folder, names] { batch_render(*folder, names, true); });
}

void render_settings_file_edit() {
    const auto file = file_ask_open(Msg::title_edit_render_settings, OpenType::options);
    if (!file || !folder_change(file->folder.path))
        return;
    RenderSettings stored = render_settings_default();
    const bool read = file_is_scene(file->name) && opt_read_render_settings(file->name, stored);
    render_dialog_edit(read ? stored : render_settings(), file->name, [file](const RenderSettings& accepted) {
        if (!job_file_rewrite(*file, accepted))
            err_show(Error::option_file_not_saved);
    });
}

/*
 * Copies the shaders found in and below a chosen folder into the library, then gives them
 * categories in the catalogue. catalogue_import drives it: the folder walk hands each path to
 * catalogue_import_file, while the key handler of the progress window talks to the walk through
 * the shared state. The catalogue must be loaded before the walk, and is written and freed after
 * it.
 */
#include "materials/library/import.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/message_ids.h"
#include "materials/library/browser.h"
#include "materials/library/windows/thumbnails.h"
#include "scene/shader/catalogue.h"
#include "scene/shader/custom_picker.h"
#include "scene/shader/shader_files.h"
#include "toolkit/controls/item_controls.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/interface/windows.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"
#include "workbench/palette/controls.h"
#include "workbench/view/keys.h"

namespace {

constexpr WindowId window = WindowId::shader_import;
constexpr int item_icon = 10, item_file_name = 30, item_count = 40;
constexpr Point default_icon_place{20, 20};

struct Import {
    int imported_count = 0;
    // Ends no walk by itself: catalogue_import_file reads it and passes over the files that
    // remain.
    bool stop_requested = false;
    Widget file_name, count;
} state;

void catalogue_import_key(ToolWindow*, EvtCode key) {
    if (!app_key_handler(key) && key == EVT_ESCAPE)
        state.stop_requested = true;
}

bool progress_window_open() {
    // When the window is reopened, this function runs again, so that the state holds the new
    // controls and not the old ones.
    if (!itf_open(window, {.reopen = [](WindowId) { progress_window_open(); }}))
        return false;
    itf_on_event(window, catalogue_import_key);
    state.file_name = itf_item_control(window, item_file_name, WidgetType::label, " ");
    state.count = itf_item_control(window, item_count, WidgetType::label, " ");
    widget_show(state.file_name, true);
    widget_show(state.count, true);
    return true;
}

void progress_show(const std::string& folder, const std::string& name) {
    browser_draw_icon(itf_window(window), itf_item_position(window, item_icon).value_or(default_icon_place), folder,
                      name);
    // Counts the shader now being copied: after 4 imports it shows (5).
    control_set_text(state.count, text_format("(%d)", state.imported_count + 1));
    control_set_text(state.file_name, name);
}

bool copy_into(const std::string& library, const std::string& folder, const std::string& name) {
    // A name that is not plain is never copied, and is reported like a copy that failed.
    const bool copied = shader_name_is_plain(name) && file_copy(path_join(folder, name), path_join(library, name));
    if (!copied)
        err_show(Error::file_not_created, name);
    return copied;
}

void catalogue_import_file(const std::string& library, const std::string& path) {
    const std::string folder = path_folder(path), name = path_name(path);
    if (state.stop_requested || !shader_has_extension(name) || catalogue_find(name))
        return;
    // Lets Esc arrive between files. The present file is past the check above and is still copied.
    evt_step();
    progress_show(folder, name);
    if (!copy_into(library, folder, name))
        return;
    // A part that fails is reported, but the shader still counts as imported.
    for (const std::string& part : shader_parts_in(folder, name))
        copy_into(library, folder, part);
    // A picker is of no use without its background.
    if (const std::string picture = path_replace_ext(name, custom_picker_picture_suffix);
        file_exists(path_join(folder, path_replace_ext(name, ".cpk"))) && file_exists(path_join(folder, picture)))
        copy_into(library, folder, picture);
    ++state.imported_count;
}

/// The library's own catalogue would only double every category.
bool merge_catalogue_of(const std::string& source, const std::string& library) {
    const CurrentFolderGuard guard;
    // The order matters: the catalogue is read only after the move to the source folder, and the
    // guard then brings back the folder that was current.
    return !file_is_same(source, library) && folder_change(source) && catalogue_read();
}

void catalogue_import(bool add_language) {
    // Lasts to the end of the function, so a browser that was open returns only after the
    // catalogue is freed, and browser_open ensures it anew.
    const BrowserSuspended browser;
    const auto source = file_ask_folder(Msg::title_import_shaders, FolderPurpose::shader_import);
    if (!source || !folder_shaders())
        return;
    const std::string library = folder_current();
    catalogue_ensure();
    // Clears a stop left by an earlier import. It must come before the window opens, which stores
    // its controls here.
    state = {};
    if (!progress_window_open())
        return;

    const BusyCursor busy;
    const CommandsSuspended commands;
    folder_walk(
        source->path, [&](const std::string& path) { catalogue_import_file(library, path); }, Walk::recursive);
    itf_close(window);

    // With nothing imported, the source's catalogue is not even read. With 3 imported, a new
    // category is made only if that catalogue could not be merged.
    const bool needs_category = state.imported_count > 0 && !merge_catalogue_of(source->path, library);
    if (add_language)
        catalogue_language_add(msg_language());
    if (needs_category)
        catalogue_add_category(msg_text(Msg::new_category), CategoryFill::uncatalogued);
    catalogue_write();
    catalogue_free();
}

} // namespace

void catalogue_write() {
    // Ctrl is read at the moment of writing, not when the command was given.
    if (!evt_key_ctrl())
        catalogue_save();
}

void catalogue_import_command() {
    catalogue_import(false);
}

void catalogue_import_with_language() {
    catalogue_import(true);
}

#include "shell/app/app.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/config.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/memory.h"
#include "foundation/message_ids.h"
#include "imagefiles/mif.h"
#include "imagefiles/preview_codec.h"
#include "imagefiles/size_index.h"
#include "imagefiles/thumbnails.h"
#include "materials/colour/colour_picker.h"
#include "materials/library/browser.h"
#include "platform/desktop.h"
#include "render/flags.h"
#include "render/preview/frame_buffers.h"
#include "render/preview/reshade.h"
#include "render/preview/shade_slice.h"
#include "scene/files/option_reader.h"
#include "scene/geometry/databases.h"
#include "scene/material/textures.h"
#include "scene/stage/viewpoints.h"
#include "shell/app/clipboard.h"
#include "shell/app/document.h"
#include "shell/app/flags.h"
#include "shell/app/main_loop.h"
#include "shell/preferences/preferences.h"
#include "shell/staging/zoom/vignette.h"
#include "shell/wiring.h"
#include "toolkit/controls/toggles.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/dialogs/status_bar.h"
#include "toolkit/interface/loader.h"
#include "toolkit/interface/positions.h"
#include "toolkit/interface/simage.h"
#include "toolkit/menu/menus.h"
#include "toolkit/widgets/draw.h"
#include "toolkit/widgets/keyboard.h"
#include "toolkit/widgets/text/editing.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"
#include "toolkit/window/session.h"
#include "toolkit/window/window.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/overlay.h"
#include "workbench/view/preview_window.h"

#include <cstdio>
#include <cstdlib>

namespace {

/// The progress window's display, which also tells long work that the program is to end.
class AppProgress final : public ProgressWindowDisplay {
public:
    bool ending() override { return app_flags().quit_requested; }
};

/// Time for the window manager to give the main window its size, by which the other windows are placed.
constexpr int main_window_settling_ms = 1000;
constexpr int caret_blink_ms = 500;
constexpr Pixel accent_colour = 0x2F6FB5;

struct {
    bool started = false; ///< Only then are there preferences worth writing.
} state;

/// Makes room for the error window when memory has run out.
void caches_free() {
    gfx_scratch_free();
    thumb_free_all();
    prw_buffer_free();
    simage_drop_pixels();
    reshade_bitmaps_free();
}

void out_of_memory(OutOfMemoryCode code) {
    if (code == OOM_FIRST_PAGE_OUT)
        status_memory_colour(MemoryState::swapping);
    else if (code == OOM_LOW_DISK)
        status_memory_colour(MemoryState::disk_low);
    else
        caches_free(); // The memory manager raises the error of the code.
}

void app_init() {
    itf_saved_reset();
    mif_init();
    toggle_init();
    widget_init();
    cfg_read();
    win_load_pictures(folder_get(FolderKind::resource).path);
    mem_init(out_of_memory);
    scene_reset();
}

/// The scene of the command line, else the start-up command file. The main loop opens it, once the interface is up.
void request_first_scene(std::string path) {
    if (path.empty()) {
        path = path_join(folder_get(FolderKind::program).path, path_cmd());
        if (!file_exists(path))
            return;
    } else {
        file_dialog_scene_opened(path_folder(path));
    }
    folder_set_document({path_folder(path)});
    opt_push(path_name(path));
    app_flags().scene_open_request = true;
}

void app_interface_start() {
    widget_set_xor_colour(0xFFFFFF);
    item_caret_setup(0, 0xFFFFFF, accent_colour, 0, caret_blink_ms);
    widget_set_key_mark_colour(accent_colour);
    item_caret_enable();
    menu_bar_rebuild();
    preview_window_create();
    status_open_at_start();
    status_default();
}

void app_init2() {
    viewpoints_name_defaults();
    frame_buffers_create(win_display_scale());
    preview_window_place();
    itf_load_default();
    img_etoc_read();
    app_interface_start();
    indiq_reset();
    simage_preload();
}

void start(const Launch& launch) {
    const BusyCursor busy;
    // Before anything changes the current folder.
    const std::string scene = launch.scene.size() > 1 ? path_absolute(launch.scene) : "";
    file_dialog_start_in(folder_current());

    commands_enable_all(false);
    app_init();
    languages_and_preferences_read();
    evt_delay(main_window_settling_ms);
    request_first_scene(scene);
    app_init2();
    state.started = true;
}

/// What the user would miss at the next start.
void save_user_files() {
    picker_palette_save();
    if (state.started)
        preferences_write();
}

void app_exit() {
    browser_suspend(); // Writes the catalogue, and keeps a closing palette from bringing the browser back.
    palette_close();
    zoom_vignette_remove();
    clipboard_reset();
    scene_reset();
    frame_buffers_free();
    itf_unload();
    mem_shutdown();
    win_exit();
}

void report_fatal(const FatalError& error) {
    // The error window serves events, and the scene may be half built.
    app_flags().quit_requested = true;
    commands_enable_all(false);
    std::fprintf(stderr, "Lumivex: %s\n", error.what());
    err_report_fatal(error);
}

/// False when the step ended in a fatal error, which has then been reported.
template <class Step>
bool survive(Step step) {
    try {
        step();
        return true;
    } catch (const FatalError& error) {
        report_fatal(error);
    } catch (const std::bad_alloc&) {
        caches_free();
        report_fatal(FatalError({Error::out_of_memory, err_format(Error::out_of_memory)}));
    }
    return false;
}

} // namespace

int app_main(const Launch& launch) {
    folder_init(launch.program_folder);
    wiring_install();
    launch.on_wired();
    if (const auto failure = win_init()) {
        report_fatal(FatalError({std::nullopt, win_driver_error() + ' ' + *failure}));
        return EXIT_FAILURE;
    }
    static AppProgress progress;
    progress_display_install(&progress);
    // While a scene is loaded, logging out is refused and Quit runs instead.
    platform::set_session_guard([] { return db_count() > 0; });

    bool sound = survive([&] {
        start(launch);
        main_loop();
    });
    win_busy_cursor(true);
    sound &= survive(save_user_files);
    sound &= survive(app_exit);
    return sound ? EXIT_SUCCESS : EXIT_FAILURE;
}

void app_quit() {
    RenderFlags& flags = render_flags();
    if (flags.job_running)
        flags.render_stop = true;
    else if (CommandsSuspended::in_force())
        win_beep();
    else if (!app_flags().quit_requested)
        scene_offer_save(SaveOccasion::quitting, [] { app_flags().quit_requested = true; });
}

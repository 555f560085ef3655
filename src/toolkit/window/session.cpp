/*
 * Brings the platform's desktop up and down together with the toolkit state that depends on it.
 * win_init opens the desktop first and installs nothing when that fails; win_exit clears the
 * toolkit's state and closes the desktop last.
 */
#include "toolkit/window/session.h"

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/dialogs/progress.h"
#include "toolkit/menu/menus.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/fonts.h"
#include "toolkit/window/internal.h"

std::optional<std::string> win_init() {
    if (auto failure = platform::desktop_open("Initializing..."))
        return failure;
    font_table_reset();
    win_set_cursor(Cursor::arrow);
    progress_display_install(&progress_window_display());
    folder_questions_install(&file_dialog_questions());
    return std::nullopt;
}

void win_load_pictures(const std::string& resource_folder) {
    platform::set_main_icon(resource_folder + "/icon.png");
    cursors_set_folder(resource_folder + "/cursors");
}

void win_exit() {
    // Goes first, while the desktop is still open, because it destroys the platform's windows.
    // Unlike win_close it activates no other window, so no deactivate callback runs.
    win_table_clear();
    gfx_main_mode() = false;
    evt_reset();
    cursors_reset();
    menus_reset();
    platform::desktop_close();
}

std::string win_driver_error() {
    platform::beep(platform::Sound::warning);
    platform::message_box(platform::Severity::warning, "Debug Info :", "Windows Graphic Driver Error detected!");
    return "Graphic Driver Error !";
}

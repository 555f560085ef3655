/*
 * Opens and closes a palette's window and keeps palette_state in step with it. The previous
 * palette is closed before the new id is stored, because its close routine is looked up through
 * that state.
 */
#include "workbench/palette/palette_window.h"

#include "workbench/view/tools.h"

void palette_on_close_box(ToolWindow*) {
    tool_leave();
}

bool palette_window_open(const PaletteWindow& palette) {
    palette_close();
    if (!itf_open(palette.window, {.paint = palette.paint,
                                   .close_me = [](ToolWindow*) { palette_close(); },
                                   .close = palette.close_box,
                                   .reopen = [id = palette.id](WindowId) { palette_open(id); }}))
        return false;
    itf_on_event(palette.window, palette.keys);
    palette_state() = palette.id;
    return true;
}

void palette_window_close(WindowId window) {
    itf_close(window);
    palette_state() = PaletteId::none;
}

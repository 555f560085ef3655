/*
 * Runs the first pre-pass, resets the tool and then turns over until quit is requested. A turn
 * polls the mouse and runs the timers, and then takes one branch: wait while held, open a
 * requested scene, shade one slice, or wait for an event.
 */
#include "shell/app/main_loop.h"

#include "render/preview/reshade.h"
#include "render/preview/shade_slice.h"
#include "shell/app/document.h"
#include "shell/app/flags.h"
#include "toolkit/widgets/mouse.h"
#include "toolkit/widgets/timers.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"
#include "toolkit/window/window.h"
#include "workbench/menus/command_sets.h"
#include "workbench/view/frame_outline.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

#include <utility>

void main_loop() {
    prepass_run_with_commands(win_display_scale());
    tool_reset();

    AppFlags& flags = app_flags();
    for (;;) {
        widget_poll_mouse();
        timers_run();
        frame_outline_follow();
        preview_window_title_follow();
        if (flags.quit_requested)
            return;
        if (flags.main_loop_hold) {
            evt_wait();
        } else if (std::exchange(flags.scene_open_request, false)) {
            scene_open_pushed();
        } else if (work_sets().reshade_pending) {
            util_busy_cursor_normal();
            preview_shade_slice();
        } else {
            util_busy_cursor_deferred();
            evt_wait();
        }
    }
}

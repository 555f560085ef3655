/*
 * Wraps the pre-pass in paired steps: the browser, the preview widget and a kept tool are put
 * aside before it and brought back after it.
 */
#include "materials/library/preview_recompute.h"

#include "materials/library/browser.h"
#include "render/preview/prepass.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/window.h"
#include "workbench/menus/command_sets.h"
#include "workbench/palette/palettes.h"
#include "workbench/view/preview_window.h"
#include "workbench/view/tools.h"

void preview_recompute(ToolAfter tool) {
    // The call already under way does the restoring, so nothing is put aside a second time here.
    if (prepass_under_way())
        return prepass_run(win_display_scale());
    util_busy_cursor_normal();
    browser_suspend();
    widget_enable(preview_widget(), false);
    if (tool == ToolAfter::kept)
        tool_save();
    else
        palette_close();

    prepass_run_with_commands(win_display_scale());

    // Matches tool_save above; a dropped tool has nothing to restore.
    if (tool == ToolAfter::kept)
        tool_restore();
    browser_resume();
    palette_snapshot();
    widget_enable(preview_widget(), true);
}

/*
 * Flips the shading switches and brings the preview only partly up to date. While a job runs, ray
 * tracing and transparency are passed to it as a pointer to the member to flip; otherwise `toggle`
 * changes the setting and re-shades at most one material.
 */
#include "shell/app/switches.h"

#include "foundation/message_ids.h"
#include "foundation/scoped_value.h"
#include "render/flags.h"
#include "render/preview/reshade.h"
#include "scene/material/current.h"
#include "scene/material/material.h"
#include "scene/modified.h"
#include "scene/stage/render_settings.h"
#include "shell/rendering/job.h"
#include "system/machine.h"
#include "toolkit/dialogs/status_bar.h"
#include "workbench/menus/command_sets.h"

#include <utility>

namespace {

constexpr int reminder_pause_ms = 5000;

std::int64_t last_toggle_ms = 0;

/// `shown_by` holds the MAT_* flags of the materials whose own pixels the switch changes.
void toggle(bool& setting, int shown_by) {
    // The flip and the menu checks come before the test for a running pre-pass, so the setting
    // changes even then.
    setting = !setting;
    commands_check_render_toggles();
    if (render_flags().prepass_running)
        return;

    if (shown_by)
        reshade_retrack_all();
    const std::int64_t now = sys::clock_ms();
    // The pause counts from the last toggle, not the last alert: after toggles at 10000 and 14000
    // ms, one at 20000 alerts.
    if (now - std::exchange(last_toggle_ms, now) > reminder_pause_ms)
        status_alert(Alert::switch_changed);

    // Switching off re-shades nothing here.
    if (const Material* material = material_cur_record(); setting && material && (material->flags & shown_by)) {
        // The switches are not saved, so there is nothing to ask about at Quit.
        const ScopedValue unchanged(scene_modified(), false);
        reshade_current_material();
    }
}

} // namespace

void switch_toggle_raytracing() {
    if (render_flags().job_running)
        job_toggle_request(&ShadingSwitches::switch_raytracing);
    else
        toggle(shading_switches().switch_raytracing, MAT_TRANSPARENT | MAT_REFLECTIVE);
}

void switch_toggle_transparency() {
    if (render_flags().job_running)
        job_toggle_request(&ShadingSwitches::switch_transparency);
    else
        toggle(shading_switches().switch_transparency, MAT_TRANSPARENT);
}

void switch_toggle_shadows() {
    toggle(shading_switches().switch_shadows, 0);
}

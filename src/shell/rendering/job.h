// shell/rendering/job.h: rendering the scene to image files.
//
// A job runs inside the command that started it and serves events as it goes. Meanwhile the shading switches are those
// of the render settings, and only the commands that leave the scene alone are enabled. `render_stop` ends it; it is
// still set afterwards when the user stopped the job, dismissed its last picture, or a picture failed.
#pragma once

#include "scene/stage/render_settings.h"

struct ToolWindow;

enum class RenderJob {
    current_view,
    resume_current_view, ///< Completes the output file, if there is one.
    marked_viewpoints,   ///< One numbered picture each.
};

/// With `render_wait`, the picture of the current view, or of the table's last viewpoint, stays until it is dismissed.
void render_to_file(RenderJob job);

/// False, with a beep, while a question waits for its answer, which might replace the scene under the renderer.
bool render_may_start();

/// Inverts ray tracing or transparency in the running job, from its next row on.
void job_toggle_request(bool ShadingSwitches::*which);

/// Null while no picture is rendered or shown.
ToolWindow* job_window();

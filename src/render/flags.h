// render/flags.h: the flags through which commands and tools steer the renderer's loops.
//
// They are set from above, often by an event that is served in the middle of the loop that reads them.
#pragma once

struct RenderFlags {
    /// The preview window shows something else: rows are shaded and stored, but not drawn.
    bool view_blit_suspended = false;
    /// A render to a file is under way, or waits for the user with its picture.
    bool job_running = false;
    /// The render to a file is to stop.
    bool render_stop = false;
    /// Set during a pre-pass and until the first has run; commands then schedule no re-shading.
    bool prepass_running = true;
};

inline RenderFlags& render_flags() {
    static RenderFlags flags;
    return flags;
}
